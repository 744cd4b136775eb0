/*
 * Each frame copies the live particles into a shared buffer, moves the older ones closer to the
 * target and writes them back. No instance relies on what the buffer held before.
 */
#include "gameplay/effects/TargetParticles.h"

#include "platform/core/SceneNode.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

using platform::Vec3;

std::array<platform::Particle, TargetParticles::kMaxParticles> TargetParticles::Particles;

void TargetParticles::Awake() {
    if (!_effect) SetEnabled(false);
}

// After the effect's own update of the frame, so the pull has the last word on the positions.
void TargetParticles::LateUpdate() {
    platform::ParticleEffect* effect = _effect.Get();
    platform::SceneNode* target = _target.Get();
    if (!effect || !target || !effect->IsPlaying()) return;
    const size_t count = effect->GetParticles(Particles);
    _count = static_cast<int>(count);
    const Vec3 goal = target->Position();  // particles live in world space
    for (size_t i = 0; i < count; ++i) {
        platform::Particle& p = Particles[i];
        // Getting past this also keeps the divisor below positive, since a live particle's
        // lifetime is at least its age.
        if (p.age <= _delay) continue;
        // With lifetime 1.1 and delay 0.1, k is 0.5 at age 0.6 and 0 at the end, which puts the
        // particle on the goal.
        const float k = (p.lifetime - p.age) / (p.lifetime - _delay);
        p.position = goal - (goal - p.position) * k;
    }
    effect->SetParticles(Particles, count);
}

void TargetParticles::VisitFields(platform::FieldVisitor& v) {
    v.Field("_effect", _effect);
    v.Field("_delay", _delay);
    v.Field("_target", _target);
}

SQUAD_REGISTER_COMPONENT(TargetParticles);
SQUAD_REGISTER_OPERATION(TargetParticles, "SetTarget", &TargetParticles::SetTarget);

}  // namespace gameplay
