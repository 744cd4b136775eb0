#pragma once
// Makes a danger zone's glow breathe: the renderer's alpha swings between `_minAlpha` and
// `_maxAlpha` `_pulsesPerSecond` times a second, in game time (still under a pause).
#include "platform/core/Component.h"
#include "platform/render/MeshRenderer.h"

namespace gameplay {

class DangerPulse : public platform::Component {
public:
    platform::Ref<platform::MeshRenderer> _renderer;
    float _minAlpha = 0.12f;
    float _maxAlpha = 0.32f;
    float _pulsesPerSecond = 1.2f;

    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    float _phase = 0;  // radians
};

}  // namespace gameplay
