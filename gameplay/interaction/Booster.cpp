#include "gameplay/interaction/Booster.h"

#include "framework/config/Errors.h"
#include "gameplay/interaction/Ballistics.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

namespace {
// The player marker belongs to the game flow module, above this one: it is found by its
// registered type name.
bool CarriesPlayerMarker(const platform::SceneNode& node) {
    for (const auto& c : node.Components())
        if (c->TypeName() == "SinglePlayer") return true;
    return false;
}
}  // namespace

void Booster::OnTriggerEnter(platform::Collider& other) {
    platform::SceneNode& node = other.Node();
    if (!CarriesPlayerMarker(node)) return;
    platform::Rigidbody* body = node.GetComponent<platform::Rigidbody>();
    if (!body)
        throw framework::NullReferenceError("у " + node.Name() + " отсутсвтует риджетбоди, без него бустер работать не может");
    Jump(*body);
}

void Booster::Jump(platform::Rigidbody& rb) {
    platform::SceneNode* target = _target.Get();
    if (!target) return;
    const platform::Vec3 v = CalculateVelocity(rb.Node().Position(), target->Position(), _angle);
    if (!IsNaN(v)) rb.SetVelocity(v);
}

void Booster::VisitFields(platform::FieldVisitor& v) {
    v.Field("_target", _target);
    v.Field("_angle", _angle);
}

SQUAD_REGISTER_COMPONENT(Booster);

}  // namespace gameplay
