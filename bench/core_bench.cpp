// One engine frame with 10,000 components that have an empty Update, beside a plain loop of
// 10,000 virtual calls (the floor). Goal: the frame within 2x of the plain loop.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace {

constexpr int kCount = 10000;

class EmptyA : public platform::Component {
public:
    void Update() override { benchmark::ClobberMemory(); }
};
class EmptyB : public platform::Component {
public:
    void Update() override { benchmark::ClobberMemory(); }
};

struct IUpdatable {
    virtual ~IUpdatable() = default;
    virtual void Update() = 0;
};
// Two implementations in alternation, so the compiler cannot turn the floor's calls into
// inlined direct calls: both sides then pay a real virtual call per object.
struct PlainA : IUpdatable {
    void Update() override { benchmark::ClobberMemory(); }
};
struct PlainB : IUpdatable {
    void Update() override { benchmark::ClobberMemory(); }
};

void BM_Baseline_PlainVirtualLoop10k(benchmark::State& state) {
    std::vector<std::unique_ptr<IUpdatable>> items;
    for (int i = 0; i < kCount; ++i) {
        if (i % 2) items.push_back(std::make_unique<PlainA>());
        else items.push_back(std::make_unique<PlainB>());
    }
    for (auto _ : state)
        for (auto& item : items) item->Update();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Baseline_PlainVirtualLoop10k);

void BM_EngineFrame10kUpdates(benchmark::State& state) {
    platform::Engine engine;
    engine.SetAutoPhysics(false);  // no FixedUpdate passes: one frame is one Update and one LateUpdate pass
    for (int i = 0; i < kCount / 100; ++i) {
        platform::SceneNode* node = platform::SceneNode::Create("N");
        for (int k = 0; k < 100; ++k) {
            if (k % 2) node->AddComponent<EmptyA>();
            else node->AddComponent<EmptyB>();
        }
    }
    engine.Step(0.016f);
    for (auto _ : state) engine.Step(0.016f);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_EngineFrame10kUpdates);

}  // namespace

BENCHMARK_MAIN();
