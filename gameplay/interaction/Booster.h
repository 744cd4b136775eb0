#pragma once
// A pad that launches the player's body in a ballistic arc onto `_target`: a collider entering
// its trigger whose node is the player's (it carries the SinglePlayer marker) gets the launch
// velocity toward the target at `_angle` degrees.
#include "platform/core/Component.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/Rigidbody.h"

namespace gameplay {

class Booster : public platform::Component {
public:
    // Throws framework::NullReferenceError "у <name> отсутсвтует риджетбоди, без него
    // бустер работать не может" when the player's node has no rigid body.
    void OnTriggerEnter(platform::Collider& other) override;
    // Sets the body's velocity to the launch toward the target; a target the arc cannot reach
    // leaves it unchanged.
    void Jump(platform::Rigidbody& rb);
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::SceneNode> _target;
    float _angle = 45;  // degrees above the horizontal
};

}  // namespace gameplay
