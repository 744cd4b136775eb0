/*
 * Produces a repeatable shake for a virtual camera from a clock that runs only when `Advance` is
 * called. `Channel` adds three sines of that clock, each shifted by a phase hashed from the seed,
 * and the two offset methods scale channels 0 to 2 for position and 3 to 5 for rotation. Reading
 * an offset changes nothing, so both belong to the same moment between two calls of `Advance`.
 */
#include "platform/camera/CameraNoise.h"

#include <cmath>

#include "platform/reflect/FieldVisitor.h"

namespace platform {

namespace {

// Incommensurate multiples keep the sum from repeating visibly.
constexpr float kOctaves[3] = {1.0f, 2.137f, 3.711f};
constexpr float kWeights[3] = {0.6f, 0.3f, 0.1f};

// A small integer hash (xorshift-multiply) turned into a phase in [0, 2π).
float Phase(uint32_t seed, int channel, int octave) {
    // For channels 0 to 5 and octaves 0 to 2, channel * 7 + octave never repeats (channel 3,
    // octave 2 gives 23), so no two sines share a hash input.
    uint32_t h = seed * 0x9E3779B1u + static_cast<uint32_t>(channel * 7 + octave) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFFu) / 65536.0f * 6.2831853f;
}

}  // namespace

void CameraNoise::VisitFields(FieldVisitor& v) {
    v.Field("AmplitudeGain", AmplitudeGain);
    v.Field("FrequencyGain", FrequencyGain);
    v.Field("PositionAmplitude", PositionAmplitude);
    v.Field("RotationAmplitude", RotationAmplitude);
    v.Field("Frequency", Frequency);
    v.Field("Seed", Seed);
}

void CameraNoise::Advance(float dt) { time_ += static_cast<double>(dt) * Frequency * FrequencyGain; }

float CameraNoise::Channel(int channel) const {
    float sum = 0;
    for (int o = 0; o < 3; ++o) {
        double angle = time_ * 6.283185307179586 * kOctaves[o] + Phase(Seed, channel, o);
        sum += kWeights[o] * static_cast<float>(std::sin(angle));
    }
    // The weights add up to 1, which keeps the sum within [-1, 1]; change them together.
    return sum;
}

Vec3 CameraNoise::PositionOffset() const {
    if (AmplitudeGain == 0.0f) return {};
    return Vec3{PositionAmplitude.x * Channel(0), PositionAmplitude.y * Channel(1), PositionAmplitude.z * Channel(2)} *
           AmplitudeGain;
}

Vec3 CameraNoise::RotationOffset() const {
    if (AmplitudeGain == 0.0f) return {};
    return Vec3{RotationAmplitude.x * Channel(3), RotationAmplitude.y * Channel(4), RotationAmplitude.z * Channel(5)} *
           AmplitudeGain;
}

}  // namespace platform
