#pragma once
// Lays `count` evenly spaced marks between the two boards of a bar, splitting it into count + 1
// zones.
#include <vector>

#include "platform/core/Component.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class FillingBarZones : public platform::Component {
public:
    // Replaces the marks; returns the share of one zone, 1 ÷ (count + 1).
    float SetLines(int count);

    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::SceneNode> LeftBoard;
    platform::Ref<platform::SceneNode> RightBoard;
    platform::Ref<platform::SceneNode> prefabLine;
    std::vector<platform::Ref<platform::SceneNode>> inGame;
};

}  // namespace gameplay
