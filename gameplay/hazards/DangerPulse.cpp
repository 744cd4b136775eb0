/*
 * Advances a phase each frame and maps its sine to the renderer's alpha.
 */
#include "gameplay/hazards/DangerPulse.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void DangerPulse::Update() {
    platform::MeshRenderer* renderer = _renderer.Get();
    if (!renderer) return;
    const float twoPi = 2 * platform::kPi;
    // Wrapping at one full turn keeps the phase small, so float steps stay precise however long it
    // runs.
    _phase = std::fmod(_phase + platform::Time::DeltaTime() * _pulsesPerSecond * twoPi, twoPi);
    // Shifts the sine from -1..1 to 0..1: phase 0 gives 0.5, which is alpha 0.22 with the default
    // limits.
    float t = 0.5f + 0.5f * std::sin(_phase);
    renderer->SetAlpha(_minAlpha + (_maxAlpha - _minAlpha) * t);
}

void DangerPulse::VisitFields(platform::FieldVisitor& v) {
    v.Field("_renderer", _renderer);
    v.Field("_minAlpha", _minAlpha);
    v.Field("_maxAlpha", _maxAlpha);
    v.Field("_pulsesPerSecond", _pulsesPerSecond);
}

SQUAD_REGISTER_COMPONENT(DangerPulse);

}  // namespace gameplay
