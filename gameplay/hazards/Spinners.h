#pragma once
// The spinning hazards: they turn a node about its own vertical axis every frame while active.
// Their harm comes from damage volumes on the spinning parts (authored content).
#include "platform/core/Component.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

// The saw: spins its visual.
class Buzzsaw : public platform::Component {
public:
    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::SceneNode> _visualHolderTrans;
    float _rotationSpeed = 25.0f;  // degrees per second
    bool _isActive = true;
};

// The spinning gate: spins the node holding its elements.
class SpinningEntranceTrap : public platform::Component {
public:
    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::SceneNode> _elementsHolderTrans;
    float _rotationSpeed = 100.0f;  // degrees per second
    bool _isActive = true;
};

}  // namespace gameplay
