/*
 * Simulates particle bursts, switches laser beams on and off, holds the scene's look for the
 * current engine and names fields and enum values for reflection. In a ParticleEffect, Play and
 * Update both create particles through Emit, and Update also moves, ages and removes them by the
 * frame's delta time. Random values come from a seed kept in the effect, so a run can be repeated.
 * A LaserBeamEffect drives the lines and particle effects it refers to, while its Update widens
 * the beam and counts down a delayed hide.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/LaserBeamEffect.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderSettings.h"

namespace platform {

void Material::VisitFields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("transparent", transparent);
    v.Field("gloss", gloss);
    v.Field("emission", emission);
    v.Field("rim", rim);
    v.Field("pattern", pattern);
    v.Field("patternColor", patternColor);
    v.Field("patternScale", patternScale);
}

void MeshRenderer::VisitFields(FieldVisitor& v) {
    v.Field("shape", shape);
    v.Field("center", center);
    v.Field("size", size);
    v.Field("material", material);
    v.Field("castShadows", castShadows);
}

// ---- particles ----

namespace {
// Steps the caller's seed, then keeps its upper 24 bits. A float holds 24 bits exactly, so the
// largest result is 16777215 / 16777216 and 1 is never returned.
float Random01(uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return float(seed >> 8) / float(1u << 24);
}
}  // namespace

void ParticleEffect::Awake() {
    // Seeded before Play, because the burst below already draws from the seed; deriving it from
    // the instance id gives effects with different ids their own sequences.
    seed_ = uint32_t(InstanceId() * 2654435761u);
    awakeOrigin_ = Node().Position();
    if (playOnAwake) Play();
}

// Restarts the emission clock and adds a burst to whatever is still alive; earlier particles are
// not cleared.
void ParticleEffect::Play() {
    emitting_ = true;
    elapsed_ = 0;
    emitCarry_ = 0;
    Emit(burstCount);
}

void ParticleEffect::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

// The random draws happen in a fixed order, ten per particle and one more with a palette. Adding
// or moving a draw changes every later particle of the same seed.
void ParticleEffect::Emit(int count) {
    Vec3 origin = Node().Position();
    Vec3 axis = direction.Normalized();
    if (axis == Vec3{}) axis = Vec3::Up();
    // The helper must not be nearly parallel to the axis, or the cross product would shrink
    // towards zero and give no usable sideways direction.
    Vec3 helper = std::fabs(axis.y) > 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    Vec3 side = Vec3::Cross(helper, axis).Normalized(), other = Vec3::Cross(axis, side);
    float cone = std::clamp(spread, 0.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        float theta = Random01(seed_) * 2 * kPi, lift = Random01(seed_);
        // `lift` 0 leaves sideways, 1 along the axis; spread narrows the sideways part.
        float across = (1 - lift) * cone;
        // With spread 0.5 and lift 0.2 this is 0.7 along the axis and 0.4 sideways, about 30
        // degrees off. The axis part is never negative, so nothing flies backwards.
        Vec3 dir = axis * (lift + (1 - cone)) + (side * std::cos(theta) + other * std::sin(theta)) * across;
        Particle p;
        p.position = origin + Vec3{(Random01(seed_) - 0.5f) * emitBox.x, (Random01(seed_) - 0.5f) * emitBox.y,
                                   (Random01(seed_) - 0.5f) * emitBox.z};
        // Speed varies from half to one and a half times `startSpeed`; lifetime and size vary from
        // 0.7 to 1.3 of their settings.
        p.velocity = dir.Normalized() * startSpeed * (0.5f + Random01(seed_));
        p.lifetime = startLifetime * (0.7f + 0.6f * Random01(seed_));
        // The draw scales to an index: 0.5 with three colours gives 1.5, so entry 1. The modulo
        // keeps the index inside the palette whatever the product rounds to.
        p.color = palette.empty() ? startColor : palette[size_t(Random01(seed_) * float(palette.size())) % palette.size()];
        p.size = 0.7f + 0.6f * Random01(seed_);
        p.spin = (Random01(seed_) - 0.5f) * 16;
        p.phase = Random01(seed_) * 2 * kPi;
        particles_.push_back(p);
    }
}

void ParticleEffect::Update() {
    // Runs once, before any movement: a burst made at the origin for a node since moved to x = 5
    // is shifted by 5.
    if (!placed_) {
        placed_ = true;
        Vec3 moved = Node().Position() - awakeOrigin_;
        for (Particle& p : particles_) p.position += moved;
    }
    float dt = Time::DeltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        // Clamped at 0 because a long frame could make `drag * dt` exceed 1 and turn the velocity
        // round. With drag 1.5 and a step of 0.1 s the factor is 0.85.
        p.velocity *= std::max(0.0f, 1 - drag * dt);
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!emitting_) {
        // Reached only when emission is already off, so the node goes at the earliest one update
        // after the last emission. A looping effect keeps its node even after Stop.
        if (destroyWhenDone && particles_.empty() && !loop) Node().Destroy();
        return;
    }
    elapsed_ += dt;
    if (rate > 0) {
        // The fraction carries over so low rates still emit: rate 25 at 0.1 s gives 2.5, so two
        // particles now and, with the 0.5 left, three next time. They first move in the next
        // update.
        emitCarry_ += rate * dt;
        int n = int(emitCarry_);
        emitCarry_ -= float(n);
        Emit(n);
    }
    if (elapsed_ >= duration) {
        if (loop) {
            elapsed_ = 0;
            // Only a purely burst-driven loop repeats its burst; with a rate set, the burst comes
            // from Play alone.
            if (rate <= 0) Emit(burstCount);
        } else {
            emitting_ = false;
        }
    }
}

// Settings only: live particles, clocks and the seed are not visited, so a visitor sees nothing of
// a running burst.
void ParticleEffect::VisitFields(FieldVisitor& v) {
    v.Field("duration", duration);
    v.Field("loop", loop);
    v.Field("playOnAwake", playOnAwake);
    v.Field("burstCount", burstCount);
    v.Field("rate", rate);
    v.Field("startSpeed", startSpeed);
    v.Field("startLifetime", startLifetime);
    v.Field("startSize", startSize);
    v.Field("gravity", gravity);
    v.Field("startColor", startColor);
    v.Field("palette", palette);
    v.Field("endSize", endSize);
    v.Field("drag", drag);
    v.Field("emitBox", emitBox);
    v.Field("direction", direction);
    v.Field("spread", spread);
    v.Field("look", look);
    v.Field("additive", additive);
    v.Field("destroyWhenDone", destroyWhenDone);
}

// ---- lines and beams ----

void LineRenderer::SetPosition(size_t index, Vec3 p) {
    // Writing past the end grows the line: index 3 on a one-point line makes four points, with 1
    // and 2 default-valued until set.
    if (index >= positions.size()) positions.resize(index + 1);
    positions[index] = p;
}

void LineRenderer::VisitFields(FieldVisitor& v) {
    v.Field("positions", positions);
    v.Field("width", width);
    v.Field("color", color);
}

void LaserBeamEffect::SetLinesVisible(bool visible) {
    linesVisible_ = visible;
    for (auto& l : lines)
        if (LineRenderer* line = l.Get()) line->SetEnabled(visible);
}

void LaserBeamEffect::SwitchOn() {
    on_ = true;
    // Cancels a hide still pending from SwitchOff, which would otherwise blank the lines of a beam
    // that is on again.
    hideIn_ = -1;
    SetLinesVisible(true);
    for (auto& p : particles)
        if (ParticleEffect* e = p.Get()) e->Play();
}

// Particles vanish at once and the width factor drops to 0, so the next SwitchOn grows from
// nothing; only hiding the lines can be delayed.
void LaserBeamEffect::SwitchOff(float hideDelay) {
    on_ = false;
    widthFactor_ = 0;
    for (auto& p : particles)
        if (ParticleEffect* e = p.Get()) e->Stop(true);
    if (hideDelay <= 0) SetLinesVisible(false);
    else hideIn_ = hideDelay;
}

void LaserBeamEffect::Update() {
    float dt = Time::DeltaTime();
    if (on_) widthFactor_ = std::min(1.0f, widthFactor_ + growSpeed * dt);
    // A negative `hideIn_` means no hide is pending, which is why it returns to -1 after firing.
    if (hideIn_ >= 0) {
        hideIn_ -= dt;
        if (hideIn_ <= 0) {
            hideIn_ = -1;
            SetLinesVisible(false);
        }
    }
}

void LaserBeamEffect::VisitFields(FieldVisitor& v) {
    v.Field("lines", lines);
    v.Field("particles", particles);
    v.Field("growSpeed", growSpeed);
}

namespace {
struct RenderLook final : EngineService {
    explicit RenderLook(Engine&) {}
    RenderSettingsState state;
};
}  // namespace

RenderSettingsState& RenderSettings::Current() { return Engine::Current().Service<RenderLook>().state; }

// Assigns into the existing state, so references obtained from Current() stay valid and see the
// defaults.
void RenderSettings::Reset() { Current() = RenderSettingsState(); }

// A new enumerator needs its own entry here to have a registered name.
SQUAD_REGISTER_ENUM(PrimitiveShape, {PrimitiveShape::Cube, "Cube"}, {PrimitiveShape::Sphere, "Sphere"},
                    {PrimitiveShape::Capsule, "Capsule"}, {PrimitiveShape::Cylinder, "Cylinder"},
                    {PrimitiveShape::Plane, "Plane"}, {PrimitiveShape::Quad, "Quad"},
                    {PrimitiveShape::SawBlade, "SawBlade"}, {PrimitiveShape::Pyramid, "Pyramid"},
                    {PrimitiveShape::Cone, "Cone"}, {PrimitiveShape::Mesh, "Mesh"},
                    {PrimitiveShape::Disc, "Disc"});
SQUAD_REGISTER_ENUM(MaterialPattern, {MaterialPattern::None, "None"}, {MaterialPattern::Checker, "Checker"},
                    {MaterialPattern::Stripes, "Stripes"});
SQUAD_REGISTER_ENUM(ParticleLook, {ParticleLook::Disc, "Disc"}, {ParticleLook::Square, "Square"},
                    {ParticleLook::Confetti, "Confetti"});
SQUAD_REGISTER_TYPE(Material);
SQUAD_REGISTER_COMPONENT(MeshRenderer);
SQUAD_REGISTER_COMPONENT(ParticleEffect);
SQUAD_REGISTER_COMPONENT(LineRenderer);
SQUAD_REGISTER_COMPONENT(LaserBeamEffect);

}  // namespace platform
