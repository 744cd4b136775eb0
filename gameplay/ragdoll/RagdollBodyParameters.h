#pragma once
// Per-bone physical parameters of a ragdoll (Configs/RagdollBodyParameters.json): mass, drag,
// gravity use, surface and the four joint limits of each bone type listed. A new asset lists
// every bone but the two feet, each with the defaults below.
#include <optional>
#include <vector>

#include "framework/config/ObjectConfig.h"
#include "gameplay/ragdoll/BoneType.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsMaterial.h"

namespace gameplay {

struct LimitSettings {
    float limit = 0;
    float bounciness = 0;
    float contactDistance = 0;

    platform::SoftJointLimit Get() const { return {limit, bounciness, contactDistance}; }
    void VisitFields(platform::FieldVisitor& v);
};

struct RagdollBoneParameters {
    BoneType type = BoneType::Pelvis;
    float mass = 3.125f;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    std::optional<platform::PhysicsMaterial> physicsMaterial;  // none: the collider keeps its own
    LimitSettings lowTwist, highTwist, swing1, swing2;

    void VisitFields(platform::FieldVisitor& v);
};

class RagdollBodyParameters final : public framework::ObjectConfig<RagdollBodyParameters> {
public:
    RagdollBodyParameters();
    std::vector<RagdollBoneParameters> data;
    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace gameplay
