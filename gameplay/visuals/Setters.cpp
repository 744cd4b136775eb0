/*
 * Reset fills a component's list from its node's subtree, and SetMaterial walks that list and
 * gives each entry the one material. The list is a visited field, so SetMaterial uses what was
 * gathered or authored and does no search of its own. A renderer or collider added to the subtree
 * later is passed over until the list is updated.
 */
#include "gameplay/visuals/Setters.h"

#include "platform/core/SceneNode.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void MaterialSetter::SetMaterial() {
    // An entry that resolves to nothing is skipped, and the rest still get the material.
    for (const auto& ref : _renderers)
        if (platform::MeshRenderer* r = ref.Get()) r->material = _material;
}

void MaterialSetter::Reset() {
    // Emptied first, so that a second Reset replaces the list instead of holding each renderer
    // twice.
    _renderers.clear();
    for (platform::MeshRenderer* r : Node().GetComponentsInChildren<platform::MeshRenderer>(true)) _renderers.push_back(r);
}

void MaterialSetter::VisitFields(platform::FieldVisitor& v) {
    v.Field("_material", _material);
    v.Field("_renderers", _renderers);
}

void PhysicsMaterialSetter::SetMaterial() {
    for (const auto& ref : _colliders)
        if (platform::Collider* c = ref.Get()) c->SetMaterial(_material);
}

void PhysicsMaterialSetter::Reset() {
    _colliders.clear();
    for (platform::Collider* c : Node().GetComponentsInChildren<platform::Collider>(true)) _colliders.push_back(c);
}

void PhysicsMaterialSetter::VisitFields(platform::FieldVisitor& v) {
    v.Field("_material", _material);
    v.Field("_colliders", _colliders);
}

SQUAD_REGISTER_COMPONENT(MaterialSetter);
SQUAD_REGISTER_COMPONENT(PhysicsMaterialSetter);
SQUAD_REGISTER_OPERATION(MaterialSetter, "SetMaterial", &MaterialSetter::SetMaterial);
SQUAD_REGISTER_OPERATION(PhysicsMaterialSetter, "SetMaterial", &PhysicsMaterialSetter::SetMaterial);

}  // namespace gameplay
