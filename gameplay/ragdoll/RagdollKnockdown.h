#pragma once
// Knocks a ragdoll figure over when a unit of the squad walks into the trigger on this node: the
// whole skeleton becomes simulated and its bodies get a push along the unit's way (and a little
// up). Once only. When first started it applies the configured bone parameters, if asked to.
#include "gameplay/ragdoll/RagdollHandler.h"
#include "platform/core/Component.h"

namespace gameplay {

class RagdollKnockdown : public platform::Component {
public:
    platform::Ref<RagdollHandler> _handler;
    float _push = 3;           // m/s given to every bone, away from the unit
    float _lift = 1.5f;        // m/s up
    bool _applyParameters = true;  // Configs/RagdollBodyParameters at the first start

    bool IsKnockedDown() const { return _knockedDown; }
    // Knocks the figure over as if hit from `from` (world position).
    void KnockDown(platform::Vec3 from);

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    bool _knockedDown = false;
};

}  // namespace gameplay
