#pragma once
// A simple particle effect: a burst (or a stream while looping) of small coloured particles that
// fly out from the node, slow down and fade. Particles are simulated deterministically in game
// time so headless runs and tests see the same state; the window runtime draws them.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace platform {

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    Color color = Color::White();
    float size = 1;    // factor on the effect's startSize
    float spin = 0;    // radians per second (confetti)
    float phase = 0;   // radians at birth
};

// How the renderer draws each particle: a soft round blob, a plain square, or a tumbling strip of
// paper (confetti).
enum class ParticleLook { Disc, Square, Confetti };

class ParticleEffect : public Component {
public:
    float duration = 1;        // seconds of emission
    bool loop = false;
    bool playOnAwake = true;
    int burstCount = 20;       // particles emitted at Play()
    float rate = 0;            // particles per second while emitting
    float startSpeed = 3;
    float startLifetime = 0.8f;
    float startSize = 0.15f;
    float gravity = 4;         // downwards acceleration of particles
    Color startColor{1, 0.6f, 0.1f, 1};
    std::vector<Color> palette;  // when set, each particle takes one of these instead of startColor
    float endSize = 0.5f;        // size at the end of its life, as a factor of its start size
    float drag = 1.5f;           // fraction of the speed lost per second
    Vec3 emitBox{0, 0, 0};       // particles start anywhere in this box around the node
    Vec3 direction{0, 1, 0};     // the mean direction of flight
    float spread = 1;            // 0 all along `direction` .. 1 anywhere in its half sphere
    ParticleLook look = ParticleLook::Disc;
    bool additive = false;       // adds its light (sparks, glows) instead of covering
    bool destroyWhenDone = false;  // a one-shot destroys its node once its last particle is gone

    void Play();
    // Stops emitting; existing particles live out their lifetime unless `clear` is set.
    void Stop(bool clear = false);
    bool IsEmitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Copies up to out.size() live particles into `out` and returns how many; SetParticles writes
    // the first `count` back (their number stays: the rest of `particles` is ignored).
    size_t GetParticles(std::span<Particle> out) const {
        const size_t n = std::min(out.size(), particles_.size());
        std::copy_n(particles_.begin(), n, out.begin());
        return n;
    }
    void SetParticles(std::span<const Particle> particles, size_t count) {
        const size_t n = std::min({count, particles.size(), particles_.size()});
        std::copy_n(particles.begin(), n, particles_.begin());
    }

    void Awake() override;
    void Update() override;
    void VisitFields(FieldVisitor& v) override;

private:
    void Emit(int count);
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float elapsed_ = 0;
    float emitCarry_ = 0;
    uint32_t seed_ = 12345;
    // Where the burst of Awake came out: a copy placed after it was made (a template copy moved to
    // its spot) carries that burst along to its place in the first update.
    Vec3 awakeOrigin_;
    bool placed_ = false;
};

}  // namespace platform
