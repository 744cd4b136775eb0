#pragma once
// A ragdoll bone as the handler lists it: it points at the bone's BonePhysics.
#include "gameplay/ragdoll/BonePhysics.h"
#include "platform/core/Component.h"

namespace gameplay {

class Bone : public platform::Component {
public:
    BonePhysics* Physics() const { return _physics.Get(); }
    void SetPhysics(BonePhysics* physics) { _physics = physics; }
    // The editor's reset: the BonePhysics on this node or below.
    void Reset();

    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Ref<BonePhysics> _physics;
};

}  // namespace gameplay
