#pragma once
// Removal helpers for level content.
//   DestroyObject          on request (an editor-wired Invoke): its own node, or Target
//   DestroyObjectOverTime  its own node, `_time` seconds of game time after it first started
#include "framework/routines/ExtendedComponent.h"
#include "platform/core/Component.h"
#include "platform/core/SceneNode.h"

namespace gameplay {

class DestroyObject : public platform::Component {
public:
    void Invoke();
    void VisitFields(platform::FieldVisitor& v) override;

    bool DestroySelfObject = true;
    platform::Ref<platform::SceneNode> Target;
};

class DestroyObjectOverTime : public framework::ExtendedComponent<> {
public:
    void Start() override;
    void VisitFields(platform::FieldVisitor& v) override;

    float _time = 0;  // seconds
};

}  // namespace gameplay
