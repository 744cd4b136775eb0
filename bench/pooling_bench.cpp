// A burst effect (the unit-destruction burst: two particle effects) taken from a pool and given
// back, beside creating it from its template and destroying it (the baseline, same run). Both
// sides run an engine frame every 64 effects, so the baseline's deferred destruction is paid and
// the pooled copies' frames are counted too. The pooled side restarts the effect as a game does:
// activate; on return stop, clear and deactivate. The effect's own emission (the particles of its
// burst) is the same work either way and is left out of both sides: the template does not play on
// awake and the pooled side does not play it, so the rows compare the cost of the object's life.
// Goals: the pooled rows at least 10x faster than the baseline ("x_faster"), and no allocation
// once warm ("allocs_per_effect" 0, counted outside the engine's frames).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "AllocationCounter.h"
#include "framework/pooling/ObjectPool.h"
#include "framework/pooling/PoolHandler.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleEffect.h"

namespace {

constexpr int kFrameEvery = 64;

const char* const kBurst = R"({"name": "DestroyFX", "components": [
  { "type": "ParticleEffect", "playOnAwake": false, "burstCount": 16, "startSpeed": 3.2, "startLifetime": 0.45, "startSize": 0.26,
    "endSize": 0.3, "gravity": 5, "drag": 3, "emitBox": [0.3, 0.4, 0.3], "palette": ["#3D7BFF", "#8FB4FF", "#2A5FD6"] },
  { "type": "ParticleEffect", "playOnAwake": false, "burstCount": 6, "startSpeed": 5, "startLifetime": 0.3, "startSize": 0.12,
    "endSize": 0.2, "gravity": 0, "drag": 4, "startColor": "#FFFFFFE0", "additive": true }]})";

double g_baselineNs = 0;

struct World {
    platform::Engine engine;
    platform::SceneNode* holder = nullptr;
    std::shared_ptr<const platform::Template> burst = platform::Template::FromJson(kBurst, "Prefabs/DestroyFX");
    World() {
        engine.SetAutoPhysics(false);
        engine.SetActiveScene(engine.CreateScene("Game"));
        holder = platform::SceneNode::Create("FX");
    }
};

void Deactivate(platform::ParticleEffect& fx) { fx.Node().SetActive(false); }

void Take(platform::ParticleEffect& fx) {
    fx.Node().SetActive(true);
    benchmark::DoNotOptimize(fx.IsPlaying());
}

void GiveBack(platform::ParticleEffect& fx) {
    fx.Stop(true);
    fx.Node().SetActive(false);
}

template <class Body>
void Measure(benchmark::State& state, World& world, bool baseline, Body&& body) {
    for (int i = 0; i < 4 * kFrameEvery; ++i) body();  // warm: the pool and the engine's lists at size
    world.engine.Step(0.016f);
    int n = 0;
    uint64_t frameAllocations = 0;  // the engine's own, not the effects'
    const uint64_t allocationsBefore = bench::Allocations();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        body();
        if (++n == kFrameEvery) {
            n = 0;
            const uint64_t beforeFrame = bench::Allocations();
            world.engine.Step(0.016f);
            frameAllocations += bench::Allocations() - beforeFrame;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double iterations = static_cast<double>(state.iterations());
    state.counters["allocs_per_effect"] = static_cast<double>(bench::Allocations() - allocationsBefore - frameAllocations) / iterations;
    const double ns = seconds * 1e9 / iterations;
    if (baseline) g_baselineNs = ns;
    else if (g_baselineNs > 0) state.counters["x_faster"] = g_baselineNs / ns;
    state.SetItemsProcessed(state.iterations());
}

void BM_Baseline_CreateAndDestroyBurstFromTemplate(benchmark::State& state) {
    World world;
    Measure(state, world, true, [&] {
        platform::SceneNode* copy = platform::Instantiate(*world.burst, world.holder);
        benchmark::DoNotOptimize(copy);
        copy->Destroy();
    });
}
BENCHMARK(BM_Baseline_CreateAndDestroyBurstFromTemplate);

void BM_PooledBurstTakeAndReturn(benchmark::State& state) {
    World world;
    framework::ObjectPool<platform::ParticleEffect> pool;
    pool.Initialize(world.holder, 8, world.burst, Deactivate);
    Measure(state, world, false, [&] {
        platform::ParticleEffect& fx = pool.Get();
        Take(fx);
        GiveBack(fx);
        pool.Return(&fx);
    });
}
BENCHMARK(BM_PooledBurstTakeAndReturn);

// The same through the keyed registry, which records where each copy came from.
void BM_PooledBurstTakeAndReturnByKey(benchmark::State& state) {
    World world;
    framework::PoolHandler::AddPool<platform::ParticleEffect>(world.burst, "DestroyFX", 8, world.holder);
    Measure(state, world, false, [&] {
        auto& fx = framework::PoolHandler::Get<platform::ParticleEffect>("DestroyFX");
        Take(fx);
        GiveBack(fx);
        framework::PoolHandler::Return(&fx);
    });
}
BENCHMARK(BM_PooledBurstTakeAndReturnByKey);

}  // namespace

BENCHMARK_MAIN();
