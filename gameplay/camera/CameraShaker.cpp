#include "gameplay/camera/CameraShaker.h"

#include "flow/events/CameraEM.h"
#include "flow/events/GameStatesEM.h"
#include "framework/events/EventManager.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

using framework::Action;
using framework::EventManager;

void CameraShaker::Awake() {
    _camera = GetComponent<platform::VirtualCamera>();
    _eventDisposal.Add(EventManager::Add(flow::GameStatesEM::EndGame, Action<>(this, &CameraShaker::StopShake)));
    _eventDisposal.Add(EventManager::Add(flow::CameraEM::StopShake, Action<>(this, &CameraShaker::StopShake)));
    _eventDisposal.Add(EventManager::Add(flow::CameraEM::StartShake, Action<>(this, &CameraShaker::StartShake)));
}

void CameraShaker::SetGain(float gain) {
    if (platform::VirtualCamera* camera = _camera.Get()) camera->Noise().AmplitudeGain = gain;
}

void CameraShaker::StartShake() {
    if (_hasShake) {
        SetGain(0);
        StopRoutine(_shakeRoutine);
        _hasShake = false;
    }
    // A routine cannot start on an inactive host; the shake then simply does not happen.
    if (!IsActiveAndEnabled()) return;
    _hasShake = true;
    _shakeRoutine = StartRoutine(Shake());
}

platform::Routine CameraShaker::Shake() {
    if (_shakingUntilStoped) {
        // The handle stays held after this routine ends, so a later stop still zeroes the gain.
        SetGain(_amplitude);
        co_return;
    }
    const auto& keys = _amplitudeByRealTime.Keys();
    const float maxTime = keys.empty() ? 0.0f : keys.back().time;
    float t = 0;
    while (t < maxTime) {
        co_await platform::Wait::NextFrame();
        SetGain(_amplitudeByRealTime.Evaluate(t));
        t += platform::Time::UnscaledDeltaTime();
    }
    SetGain(0);
    _hasShake = false;
    _shakeRoutine = platform::RoutineHandle();
}

void CameraShaker::StopShake() {
    if (!_hasShake) return;
    SetGain(0);
    StopRoutine(_shakeRoutine);
    _hasShake = false;
}

void CameraShaker::OnDisable() {
    // The gain is left as it is: only a stop zeroes it.
    StopAllRoutines();
}

void CameraShaker::OnDestroy() { _eventDisposal.Dispose(); }

void CameraShaker::VisitFields(platform::FieldVisitor& v) {
    v.Field("_shakingUntilStoped", _shakingUntilStoped);
    v.Field("_amplitude", _amplitude);
    v.Field("_amplitudeByRealTime", _amplitudeByRealTime);
}

SQUAD_REGISTER_COMPONENT(CameraShaker);

}  // namespace gameplay
