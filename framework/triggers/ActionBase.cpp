/*
 * Gives actions their default Fire, a way to fire a reference that may be empty, and random draws
 * from one generator held as a service of the current engine.
 */
#include "framework/triggers/ActionBase.h"

#include <random>

#include "framework/triggers/ActionRandom.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace framework {

void ActionBase::Fire() { platform::Log::Info("Override ActionBase!", this); }

void FireIfSet(const platform::Ref<ActionBase>& action) {
    if (ActionBase* a = action.Get()) a->Fire();
}

namespace {
struct ActionRandomState final : platform::EngineService {
    explicit ActionRandomState(platform::Engine&) {}
    std::mt19937 engine{20250101u};
};
std::mt19937& Generator() { return platform::Engine::Current().Service<ActionRandomState>().engine; }
}  // namespace

void ActionRandom::Seed(uint32_t seed) { Generator().seed(seed); }

int ActionRandom::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

float ActionRandom::Range(float min, float max) {
    if (max <= min) return min;
    // Both ends included: draw over [min, max] on the float grid.
    float t = std::uniform_int_distribution<uint32_t>(0, 1u << 24)(Generator()) / float(1u << 24);
    // t moves in steps of 1/2^24, which a float holds exactly: a draw of 2^23 gives 0.5, so
    // Range(2, 4) returns 3.
    return min + (max - min) * t;
}

}  // namespace framework
