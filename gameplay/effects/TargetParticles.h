#pragma once
// Draws the particles of an effect to a target: once a particle is older than `_delay`, its
// distance to the target shrinks with its remaining lifetime, so it ends its life on the target.
#include <array>

#include "platform/core/Component.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/render/ParticleEffect.h"

namespace gameplay {

class TargetParticles : public platform::Component {
public:
    static constexpr size_t kMaxParticles = 1000;

    void SetTarget(platform::SceneNode* target) { _target = target; }

    void Awake() override;
    void LateUpdate() override;
    void VisitFields(platform::FieldVisitor& v) override;

    // Shared by every instance: they run one after another on the main thread.
    static std::array<platform::Particle, kMaxParticles> Particles;
    platform::Ref<platform::ParticleEffect> _effect;
    float _delay = 0.1f;
    platform::Ref<platform::SceneNode> _target;
    int _count = 0;
};

}  // namespace gameplay
