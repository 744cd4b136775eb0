#pragma once
// A polyline drawn through world-space points (a two-point line for beams and guides).
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace platform {

class LineRenderer : public Component {
public:
    std::vector<Vec3> positions{{0, 0, 0}, {0, 0, 1}};
    float width = 0.1f;
    Color color = Color::Red();

    size_t PositionCount() const { return positions.size(); }
    void SetPositionCount(size_t count) { positions.resize(count); }
    void SetPosition(size_t index, Vec3 p);  // grows the list when needed
    Vec3 GetPosition(size_t index) const { return index < positions.size() ? positions[index] : Vec3{}; }
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace platform
