#pragma once
// The physics side of one ragdoll bone: its body, joint and collider, the handler it belongs to
// and its bone type. The body's movement constraints as authored are taken when it first starts,
// so the handler can give them back after freezing rotations.
#include <cstdint>

#include "gameplay/ragdoll/BoneType.h"
#include "gameplay/ragdoll/RagdollBodyParameters.h"
#include "platform/core/Component.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace gameplay {

class RagdollHandler;

class BonePhysics : public platform::Component {
public:
    platform::Ref<RagdollHandler> mainHandler;
    BoneType ragdollType = BoneType::Pelvis;
    platform::Ref<platform::Rigidbody> attachedRigidbody;
    platform::Ref<platform::CharacterJoint> attachedJoint;

    platform::Collider* Collider() const { return _collider.Get(); }
    // The authored constraints (taken at the first start; before that, the body's current ones).
    uint32_t Constraints() const;

    // Mass, drag, angular drag and gravity use to the body, the material to the collider, the four
    // limits to the joint; each part only when present. Null changes nothing.
    void SetParameters(const RagdollBoneParameters* parameters);
    // The editor's reset: the handler among the parents, the body, joint and collider on this node.
    void Reset();

    void Start() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Ref<platform::Collider> _collider;
    uint32_t constraints = 0;
    bool _started = false;
};

}  // namespace gameplay
