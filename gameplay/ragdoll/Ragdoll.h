#pragma once
// A flat ragdoll: one switch makes a set of bodies simulated and their colliders live (or
// kinematic and off) and raises the matching callback list. Made inactive when created.
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/CallbackList.h"

namespace gameplay {

class Ragdoll : public platform::Component {
public:
    float _mass = 0;  // total, shared evenly by the bodies
    std::vector<platform::Ref<platform::Rigidbody>> _rbs;
    platform::Ref<platform::Rigidbody> _centerBody;
    std::vector<platform::Ref<platform::Collider>> _colliders;
    platform::CallbackList _onEnableRagdoll;
    platform::CallbackList _onDisableRagdoll;

    platform::Rigidbody* CenterBody() const { return _centerBody.Get(); }
    void SetIsRagdollActive(bool active);

    void Awake() override;
    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace gameplay
