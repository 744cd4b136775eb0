// Content fields and registration of the physics components, so scenes and templates can build them.
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

// Fields are read before the component is first enabled (content builds inactive prototypes),
// so writing the members directly is enough: the world reads them when the component registers.
void Collider::VisitFields(FieldVisitor& v) {
    v.Field("isTrigger", isTrigger_);
    v.Field("center", center_);
}

void BoxCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v.Field("size", size_);
}

void SphereCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v.Field("radius", radius_);
}

void CapsuleCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v.Field("radius", radius_);
    v.Field("height", height_);
    v.Field("direction", direction_);
}

void Rigidbody::VisitFields(FieldVisitor& v) {
    v.Field("mass", mass_);
    v.Field("drag", drag_);
    v.Field("angularDrag", angularDrag_);
    v.Field("useGravity", useGravity_);
    v.Field("isKinematic", isKinematic_);
    v.Field("constraints", constraints_);
}

SQUAD_REGISTER_COMPONENT(BoxCollider);
SQUAD_REGISTER_COMPONENT(SphereCollider);
SQUAD_REGISTER_COMPONENT(CapsuleCollider);
SQUAD_REGISTER_COMPONENT(Rigidbody);

}  // namespace platform
