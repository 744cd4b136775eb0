#pragma once
// The noise stage of a virtual camera: a deterministic shake added on top of the computed
// position and rotation. Each of the six channels (position x/y/z along the camera's own axes,
// rotation about x/y/z) is a sum of three sines with fixed, unrelated frequencies and phases
// taken from `Seed`, so the same seed and the same frame times give the same shake on every run.
// At AmplitudeGain 0 (the default) the stage adds nothing.
#include <cstdint>

#include "platform/math/Vector.h"

namespace platform {

class FieldVisitor;

class CameraNoise {
public:
    float AmplitudeGain = 0.0f;                  // scales both amplitudes; what shakers animate
    float FrequencyGain = 1.0f;                  // scales how fast the noise runs
    Vec3 PositionAmplitude{0.1f, 0.1f, 0.0f};    // world units at gain 1, camera axes
    Vec3 RotationAmplitude{1.0f, 1.0f, 0.5f};    // degrees at gain 1
    float Frequency = 1.0f;                      // base cycles per second at gain 1
    uint32_t Seed = 1;

    // Moves the noise on by `dt` seconds (times Frequency and FrequencyGain).
    void Advance(float dt);
    // Offsets at the current noise time; zero when AmplitudeGain is 0.
    Vec3 PositionOffset() const;
    Vec3 RotationOffset() const;  // Euler degrees
    double NoiseTime() const { return time_; }

    void VisitFields(FieldVisitor& v);

private:
    float Channel(int channel) const;  // in [-1, 1]
    double time_ = 0;
};

}  // namespace platform
