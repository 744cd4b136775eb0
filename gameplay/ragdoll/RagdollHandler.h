#pragma once
// Switches the bodies of a jointed skeleton between animated (kinematic) and simulated, wholly or
// per bone type, and applies per-bone parameters. Every operation walks `bones` in order and skips
// bones without a body.
#include <vector>

#include "gameplay/ragdoll/Bone.h"
#include "gameplay/ragdoll/RagdollBodyParameters.h"
#include "platform/core/Component.h"

namespace gameplay {

class RagdollHandler : public platform::Component {
public:
    std::vector<platform::Ref<Bone>> bones;  // setting

    // Every bone simulated with its authored constraints.
    void ActivateAll();
    // Every bone kinematic (animated) with its authored constraints.
    void DeactivateAll();
    // The bones of the listed types simulated, all others kinematic; constraints untouched.
    void ActivateAny(const std::vector<BoneType>& elements);
    // Every bone simulated; the listed ones with their authored constraints, all others with their
    // rotation frozen (position free).
    void ActivateAnyRotate(const std::vector<BoneType>& elements);
    // Stores `parameters` and gives each bone the first entry of its type (none: unchanged).
    void SetParameters(const RagdollBodyParameters* parameters);
    const RagdollBodyParameters* Parameters() const { return _parameters; }

    void VisitFields(platform::FieldVisitor& v) override;

private:
    template <class F> void ForEachBody(F&& f);
    const RagdollBodyParameters* _parameters = nullptr;
};

}  // namespace gameplay
