/*
 * Turns a player's entry into the trigger into a new velocity for its rigid body. OnTriggerEnter
 * ignores nodes without SinglePlayer and finds the body; Jump computes the launch and applies it.
 */
#include "gameplay/interaction/Booster.h"

#include "framework/config/Errors.h"
#include "gameplay/interaction/Ballistics.h"
#include "gameplay/session/SinglePlayer.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void Booster::OnTriggerEnter(platform::Collider& other) {
    platform::SceneNode& node = other.Node();
    if (!node.GetComponent<SinglePlayer>()) return;
    platform::Rigidbody* body = node.GetComponent<platform::Rigidbody>();
    if (!body)
        throw framework::NullReferenceError("у " + node.Name() + " отсутсвтует риджетбоди, без него бустер работать не может");
    Jump(*body);
}

void Booster::Jump(platform::Rigidbody& rb) {
    platform::SceneNode* target = _target.Get();
    if (!target) return;
    const platform::Vec3 v = CalculateVelocity(rb.Node().Position(), target->Position(), _angle);
    // The velocity is replaced, not added to, so the speed on entry does not change the launch. A
    // result that is not a number is held back, because it would spread into the body's motion.
    if (!IsNaN(v)) rb.SetVelocity(v);
}

void Booster::VisitFields(platform::FieldVisitor& v) {
    v.Field("_target", _target);
    v.Field("_angle", _angle);
}

SQUAD_REGISTER_COMPONENT(Booster);

}  // namespace gameplay
