// One frame of 5,000 running tweens (local position, eased, endless yoyo), beside a plain loop
// doing the same easing arithmetic and node writes over an array. The gap between the two is what
// the tween system itself costs per frame: handles, loop bookkeeping, clocks and callbacks.
// A third case times an engine frame without tweens, the floor both others stand on.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace {

constexpr int kTweens = 5000;
constexpr float kFrame = 1.0f / 60.0f;

std::vector<SceneNode*> MakeNodes() {
    std::vector<SceneNode*> nodes;
    SceneNode* root = SceneNode::Create("Root");
    for (int i = 0; i < kTweens; ++i) nodes.push_back(SceneNode::Create("N", root));
    return nodes;
}

void BM_TweenSystemFrame(benchmark::State& state) {
    Engine engine;
    std::vector<SceneNode*> nodes = MakeNodes();
    for (int i = 0; i < kTweens; ++i)
        Tweens::LocalMove(*nodes[i], {1, static_cast<float>(i % 7), 0}, 0.5f + 0.001f * static_cast<float>(i % 100))
            .SetEase(Ease::InOutQuad)
            .SetLoops(-1, LoopType::Yoyo);
    for (auto _ : state) engine.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenSystemFrame);

// Baseline: the same per-tween arithmetic (advance, wrap, yoyo, ease, lerp, write) in a plain loop.
void BM_PlainEasingLoopFrame(benchmark::State& state) {
    Engine engine;
    std::vector<SceneNode*> nodes = MakeNodes();
    struct Plain {
        Vec3 from, to;
        float duration, position;
        int loops;
    };
    std::vector<Plain> items;
    for (int i = 0; i < kTweens; ++i)
        items.push_back({{}, {1, static_cast<float>(i % 7), 0}, 0.5f + 0.001f * static_cast<float>(i % 100), 0, 0});
    for (auto _ : state) {
        engine.Step(kFrame);
        for (int i = 0; i < kTweens; ++i) {
            Plain& p = items[i];
            p.position += kFrame;
            while (p.position >= p.duration) {
                p.position -= p.duration;
                ++p.loops;
            }
            float t = p.position / p.duration;
            if (p.loops % 2) t = 1 - t;
            float e = EvaluateEase(Ease::InOutQuad, t);
            nodes[i]->SetLocalPosition(p.from + (p.to - p.from) * e);
        }
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_PlainEasingLoopFrame);

void BM_EmptyEngineFrame(benchmark::State& state) {
    Engine engine;
    std::vector<SceneNode*> nodes = MakeNodes();
    for (auto _ : state) engine.Step(kFrame);
}
BENCHMARK(BM_EmptyEngineFrame);

}  // namespace

BENCHMARK_MAIN();
