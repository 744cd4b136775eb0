#include "gameplay/hazards/LaserVisual.h"

#include "gameplay/squad/Health.h"
#include "gameplay/squad/PlayerUnit.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

using platform::Vec3;

platform::SceneNode& LaserVisual::StartNode() { return _startPoint ? *_startPoint : Node(); }

void LaserVisual::Awake() {
    _activeTimer = Timer(_activeTime);
    _notActiveTimer = Timer(_notActiveTime);
    SetEnableLaser(true);
    if (_endPoint) ChangePoints(_endPoint->Position());
}

void LaserVisual::SetEnableLaser(bool isEnable) {
    if (isEnable) {
        if (_laserScript) _laserScript->SwitchOn();
        // The beam starts where it is tested from: at the start emitter, which need not sit at
        // the laser's own node (the shipped lasers hold it 0.9 above, at unit height).
        if (_laser) _laser->SetPosition(0, StartNode().Position());
    } else if (_laserScript) {
        _laserScript->SwitchOff(0);
    }
    _isLaserEnabled = isEnable;
}

void LaserVisual::ChangePoints(Vec3 targetPosition) {
    if (_endPoint) _endPoint->SetPosition(targetPosition);
    if (_laser) {
        _laser->SetPosition(0, StartNode().Position());
        _laser->SetPosition(1, targetPosition);
    }
}

void LaserVisual::UpdateVisual() {
    if (_endPoint) ChangePoints(_endPoint->Position());
}

void LaserVisual::Update() {
    const float dt = platform::Time::DeltaTime();
    if (_isLaserEnabled) {
        _notActiveTimer.Reload();
        _activeTimer.Update(dt);
        BeamTest();  // also in the frame in which the on-phase ends
        if (_activeTimer.IsFinish()) {
            SetEnableLaser(false);
            _activeTimer.Reload();
        }
    } else {
        _activeTimer.Reload();
        _notActiveTimer.Update(dt);
        if (_notActiveTimer.IsFinish()) {
            SetEnableLaser(true);
            _notActiveTimer.Reload();
        }
    }
}

void LaserVisual::BeamTest() {
    if (!_endPoint) return;
    const Vec3 start = StartNode().Position();
    const Vec3 end = _endPoint->Position();
    const Vec3 direction = (end - start).Normalized();
    const float maxDistance = Vec3::Distance(start, end);
    // The editor draws the tested beam as a red debug line; there is no scene view at run time.
    static const uint32_t kUnitsMask = platform::Layers::GetMask({"Units"});
    if (direction == Vec3::Zero()) return;
    auto hit = platform::Physics::Raycast(start, direction, maxDistance, kUnitsMask);
    if (!hit || !hit->node) return;  // only the first hit counts: units behind it are shielded
    if (PlayerUnit* unit = hit->node->GetComponent<PlayerUnit>())
        if (Health* health = unit->Health()) health->DealDamage(1);
}

void LaserVisual::VisitFields(platform::FieldVisitor& v) {
    v.Field("_startPoint", _startPoint);
    v.Field("_endPoint", _endPoint);
    v.Field("_laser", _laser);
    v.Field("_laserScript", _laserScript);
    v.Field("_activeTime", _activeTime);
    v.Field("_notActiveTime", _notActiveTime);
}

SQUAD_REGISTER_COMPONENT(LaserVisual);

}  // namespace gameplay
