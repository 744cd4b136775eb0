/*
 * Switches a skeleton's rigidbodies between kinematic and simulated through one shared walk over
 * `bones`, which passes the bones that have a body to a small callback. ActivateAll, DeactivateAll
 * and ActivateAnyRotate rewrite both the kinematic flag and the constraints, so their result does
 * not depend on earlier calls. ActivateAny rewrites the flag alone and builds on whatever
 * constraints are in place.
 */
#include "gameplay/ragdoll/RagdollHandler.h"

#include <algorithm>

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

namespace {

bool Listed(const std::vector<BoneType>& elements, BoneType type) {
    return std::find(elements.begin(), elements.end(), type) != elements.end();
}

}  // namespace

// The body can stay in this source file because the template is private and its callers are all
// here.
template <class F>
void RagdollHandler::ForEachBody(F&& f) {
    for (const auto& bone : bones) {
        BonePhysics* physics = bone ? bone->Physics() : nullptr;
        platform::Rigidbody* body = physics ? physics->attachedRigidbody.Get() : nullptr;
        if (body) f(*physics, *body);
    }
}

void RagdollHandler::ActivateAll() {
    ForEachBody([](BonePhysics& bone, platform::Rigidbody& body) {
        body.SetIsKinematic(false);
        body.SetConstraints(bone.Constraints());
    });
}

void RagdollHandler::DeactivateAll() {
    ForEachBody([](BonePhysics& bone, platform::Rigidbody& body) {
        body.SetIsKinematic(true);
        body.SetConstraints(bone.Constraints());
    });
}

// A rotation freeze left by ActivateAnyRotate survives this call; ActivateAll or DeactivateAll
// restores the authored constraints. An empty list makes every body kinematic.
void RagdollHandler::ActivateAny(const std::vector<BoneType>& elements) {
    ForEachBody([&](BonePhysics& bone, platform::Rigidbody& body) { body.SetIsKinematic(!Listed(elements, bone.ragdollType)); });
}

void RagdollHandler::ActivateAnyRotate(const std::vector<BoneType>& elements) {
    ForEachBody([&](BonePhysics& bone, platform::Rigidbody& body) {
        body.SetIsKinematic(false);
        // The freeze replaces the authored constraints instead of adding to them.
        body.SetConstraints(Listed(elements, bone.ragdollType) ? bone.Constraints() : uint32_t(platform::kFreezeRotation));
    });
}

void RagdollHandler::SetParameters(const RagdollBodyParameters* parameters) {
    // Stored before the null check: null clears Parameters(), while the bones keep what they were
    // last given.
    _parameters = parameters;
    if (!parameters) return;
    ForEachBody([&](BonePhysics& bone, platform::Rigidbody&) {
        auto it = std::find_if(parameters->data.begin(), parameters->data.end(),
                               [&](const RagdollBoneParameters& p) { return p.type == bone.ragdollType; });
        // The bone receives a pointer into `data`, not a copy made here. Bones without a body are
        // not reached by the walk and get no parameters.
        if (it != parameters->data.end()) bone.SetParameters(&*it);
    });
}

void RagdollHandler::VisitFields(platform::FieldVisitor& v) { v.Field("bones", bones); }

SQUAD_REGISTER_COMPONENT(RagdollHandler);

}  // namespace gameplay
