#pragma once
// A scale-based progress bar: `bar` is scaled along x to points ÷ maxPoints of the scale it had
// when the component first started; the background shows only while points > 0.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector.h"

namespace ui {

class Progressbar : public platform::Component {
public:
    platform::Ref<platform::SceneNode> bar;
    platform::Ref<platform::SceneNode> barBg;
    platform::Vec3 initBarScale{1, 1, 1};
    float maxPoints = 0;
    float curPoints = 0;

    // Nothing when `maxPoints` is the one stored; else stores it and shows `curPoints`
    // (-1: full).
    void SetupProgressbar(float maxPoints, float curPoints);
    // Shows `points`: the bar is hidden at 0 and -1; an empty fraction shows a tenth of the bar;
    // a non-positive scale leaves the bar as it is.
    void UpdateProgressbar(float points);

    void Start() override;
    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace ui
