/*
 * Links a listed bone to its physics part, found by a search in Reset or set directly.
 */
#include "gameplay/ragdoll/Bone.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void Bone::Reset() { _physics = GetComponentInChildren<BonePhysics>(true); }

// The field's key differs from the member's name.
void Bone::VisitFields(platform::FieldVisitor& v) { v.Field("Physics", _physics); }

SQUAD_REGISTER_COMPONENT(Bone);

}  // namespace gameplay
