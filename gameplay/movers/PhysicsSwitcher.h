#pragma once
// Switches a body between simulated and kinematic and its collider between solid and trigger,
// can switch the simulation off by itself after a delay, and turns the node with a tween.
#include "gameplay/path/Timer.h"
#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"

namespace gameplay {

class PhysicsSwitcher : public platform::Component {
public:
    void SetPhysicsEnabled(bool enabled);
    void SetIsSolid(bool solid);
    void SetAutodisableEnabled(bool enabled);
    static void DisableCollidersCollisions(platform::Collider* col1, platform::Collider* col2);
    // Starts a turn of the node unless one is still running (the new angles are then dropped).
    void SetRotationEuler(platform::Vec3 rotEuler);
    // Turns toward a point on the enabled axes, ignoring the height difference.
    void RotateToPosition(platform::Vec3 pos);
    void DisableRotateTween();
    platform::Vec3 GetInitRotationEuler() const { return initRotationEuler; }
    platform::Vec3 GetRotationEuler() const;  // degrees, each in [0, 360)
    platform::Rigidbody* GetRigidbody() const { return rb.Get(); }
    platform::Collider* GetCollider() const { return col.Get(); }
    bool GetIsPhysicsEnabled() const { return isPhysicsEnabled; }
    bool GetIsSolid() const { return isSolid; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::Rigidbody> rb;
    platform::Ref<platform::Collider> col;
    bool isDebugEnabled = false;
    platform::Ref<platform::SceneNode> debugHolderTrans;
    platform::Ref<platform::MeshRenderer> debugSprRenderer;  // the marker, coloured by the physics state
    bool isPhysicsEnabled = true;
    bool isSolid = true;
    bool isAutodisableAtStart = false;
    float autodisableTime = 1;
    float rotateDuration = 0.7f;
    bool isRotateX = false, isRotateY = true, isRotateZ = false;
    platform::Vec3 initRotationEuler;
    float initAngularDrag = 0;
    bool isNeedAutodisable = false;
    Timer autodisableTimer;
    platform::Tween rbRotateTween;

private:
    void StopBody();
};

}  // namespace gameplay
