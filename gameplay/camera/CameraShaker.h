#pragma once
// Shakes the virtual camera on its own node through the camera's noise amplitude gain: along
// `_amplitudeByRealTime` (gain over seconds of real time since the shake began, so a paused game
// still shakes) or, with `_shakingUntilStoped`, at `_amplitude` until a stop event. Answers the
// flow's camera events: CameraEM.StartShake starts a shake, CameraEM.StopShake and
// GameStatesEM.EndGame stop it and zero the gain.
#include "framework/events/EventDisposal.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace gameplay {

class CameraShaker : public platform::Component {
public:
    // Settings.
    bool _shakingUntilStoped = false;
    float _amplitude = 0;
    platform::AnimationCurve _amplitudeByRealTime;

    // A shake in progress is cut (gain 0) and a new one starts from the curve's beginning.
    void StartShake();

    // The shaken camera (taken from the node when created), or null.
    platform::VirtualCamera* Camera() const { return _camera.Get(); }
    // Whether a shake handle is held: a curve shake running, or a constant shake not yet stopped.
    bool HasShake() const { return _hasShake; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Routine Shake();
    void StopShake();
    void SetGain(float gain);

    platform::Ref<platform::VirtualCamera> _camera;
    platform::RoutineHandle _shakeRoutine;
    bool _hasShake = false;
    framework::EventDisposal _eventDisposal;
};

}  // namespace gameplay
