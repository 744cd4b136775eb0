#pragma once
// The timed laser: on for `_activeTime`, off for `_notActiveTime`, starting on. While on, every
// frame it casts a ray from its start to its end against the layer "Units" and takes one hit point
// from the first unit hit; units behind that one are shielded. The look is the engine's
// LaserBeamEffect (lines and particles that grow when switched on and hide after a delay when
// switched off) beside a two-point LineRenderer holding the beam's ends.
#include "gameplay/path/Timer.h"
#include "platform/core/Component.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/render/LaserBeamEffect.h"
#include "platform/render/LineRenderer.h"

namespace gameplay {

class LaserVisual : public platform::Component {
public:
    // Switches the beam effect on (and puts line point 0 at the start: `_startPoint`, or the
    // laser's node when none) or off (delay 0).
    void SetEnableLaser(bool isEnable);
    // Moves the end point to `targetPosition` and redraws the line from the start to it.
    void ChangePoints(platform::Vec3 targetPosition);
    // ChangePoints with the end point's current position.
    void UpdateVisual();
    bool IsLaserEnabled() const { return _isLaserEnabled; }

    void Awake() override;
    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::SceneNode> _startPoint;  // none: the laser's own node
    platform::Ref<platform::SceneNode> _endPoint;
    platform::Ref<platform::LineRenderer> _laser;
    platform::Ref<platform::LaserBeamEffect> _laserScript;
    float _activeTime = 2.0f;     // seconds on
    float _notActiveTime = 2.0f;  // seconds off

private:
    platform::SceneNode& StartNode();
    void BeamTest();

    Timer _activeTimer;
    Timer _notActiveTimer;
    bool _isLaserEnabled = false;
};

}  // namespace gameplay
