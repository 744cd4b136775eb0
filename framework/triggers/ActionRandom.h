#pragma once
// The random source of the random actions (chance, sample, position), one per engine, so a test
// or a scripted run seeds it and gets the same draws every time. Unseeded it starts from a fixed
// seed (runs of the game are deterministic, like the rest of the engine's headless runs).
#include <cstdint>

namespace framework {

class ActionRandom {
public:
    static void Seed(uint32_t seed);
    // Uniform integer in [min, max) (min when the range is empty).
    static int Range(int min, int max);
    // Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
};

}  // namespace framework
