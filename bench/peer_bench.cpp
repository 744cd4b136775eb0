// The peer scene, rebuilt on this engine, so its frame cost can be set beside the peer engine's
// figures in one run (bench/run runs the peer when its server build is installed).
//
// Scene (the same counts and sizes as the peer's): N kinematic capsule units (radius 0.4, total
// height 1.8, upright, on the layer "Units", never touching each other) spread along a closed
// 10-point path around the origin (radius 25 + 6 / − 4 alternately, y = 1), each moved toward its
// next waypoint at 3 m/s by setting its position every physics step; 100 static 2 × 2 × 2 trigger
// boxes evenly along the path that count unit entries; 20 ray casts per physics step across the
// path (12 m long, nearest hit on "Units", triggers ignored). One 0.02 s physics step per frame.
//
// BM_PeerScene/N runs exactly the peer's 3000 frames, so `trigger_entries` and `ray_hits` are the
// counts the peer prints for the same run (`trigger_events`, `ray_hits`); `allocs_per_frame` counts
// heap allocations per frame after the first, which builds the world (goal 0 in steady state). BM_PeerSceneScaling/N measures the settled
// scene from 50 to 5,000 units at the peer's density; bench/run fits the exponent of cost against N
// (goal ≤ 1.05).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace platform;

constexpr int kPathPoints = 10;
constexpr int kTriggers = 100;
constexpr int kRays = 20;
constexpr float kStep = 0.02f;
constexpr float kSpeed = 3.0f;
constexpr int kPeerFrames = 3000;

// The peer's seeded generator (PCG32, seed 12345, default stream), for the same start jitter.
class Pcg32 {
public:
    explicit Pcg32(uint64_t seed) {
        state_ = 0;
        Next();
        state_ += seed;
        Next();
    }
    uint32_t Next() {
        const uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + kInc;
        const auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<uint32_t>(old >> 59u);
        return (shifted >> rot) | (shifted << ((32u - rot) & 31u));
    }
    float Range(float from, float to) { return float(double(Next()) / double(0xFFFFFFFFu) * (to - from) + from); }

private:
    static constexpr uint64_t kInc = (1442695040888963407ULL << 1u) | 1u;
    uint64_t state_;
};

struct Path {
    std::array<Vec3, kPathPoints> points;
    std::array<float, kPathPoints> lengths;
    float perimeter = 0;

    // `scale` multiplies the size of the loop (1: the peer's).
    explicit Path(double scale) {
        for (int i = 0; i < kPathPoints; ++i) {
            const double a = 2 * 3.14159265358979323846 * i / kPathPoints;
            const double r = (25.0 + (i % 2 == 0 ? 6.0 : -4.0)) * scale;
            points[size_t(i)] = {float(std::cos(a) * r), 1.0f, float(std::sin(a) * r)};
        }
        for (int i = 0; i < kPathPoints; ++i) {
            lengths[size_t(i)] = Vec3::Distance(points[size_t(i)], points[size_t((i + 1) % kPathPoints)]);
            perimeter += lengths[size_t(i)];
        }
    }
    // The point at arc length s along the closed path, and the index of its segment.
    Vec3 At(float s, int& segment) const {
        int i = 0;
        while (s > lengths[size_t(i)]) {
            s -= lengths[size_t(i)];
            i = (i + 1) % kPathPoints;
        }
        segment = i;
        const Vec3 a = points[size_t(i)], b = points[size_t((i + 1) % kPathPoints)];
        return Vec3::LerpUnclamped(a, b, s / lengths[size_t(i)]);
    }
};

struct Counts {
    int64_t triggerEntries = 0;
    int64_t rayHits = 0;
};

// Walks its node toward the next waypoint at kSpeed, looping, by setting its position.
class PeerUnit : public Component {
public:
    const Path* path = nullptr;
    int next = 0;
    void FixedUpdate() override {
        const Vec3 target = path->points[size_t(next)];
        const Vec3 pos = Node().Position();
        const Vec3 to = target - pos;
        const float step = kSpeed * kStep;
        const float d = to.Magnitude();
        if (d <= step) {
            next = (next + 1) % kPathPoints;
            Node().SetPosition(target);
            return;
        }
        const Vec3 v = d > 0.0001f ? to / d * kSpeed : Vec3::Zero();
        Node().SetPosition(pos + v * kStep);
    }
};

// Casts one ray across the path every physics step.
class PeerRay : public Component {
public:
    Counts* counts = nullptr;
    Vec3 target;
    void FixedUpdate() override {
        const Vec3 from = Node().Position();
        const Vec3 d = target - from;
        if (Physics::Raycast(from, d, d.Magnitude(), Layers::MaskOf(Layers::kUnits), QueryTriggerInteraction::Ignore))
            ++counts->rayHits;
    }
};

class PeerTrigger : public Component {
public:
    Counts* counts = nullptr;
    void OnTriggerEnter(Collider&) override { ++counts->triggerEntries; }
};

struct PeerScene {
    Engine engine;
    Path path;
    Counts counts;

    // `scale` grows the loop and the numbers of triggers and rays with it (1: the peer's scene).
    PeerScene(int units, double scale) : path(scale) {
        const int triggers = int(std::lround(kTriggers * scale)), rays = int(std::lround(kRays * scale));
        engine.CreateScene("Peer");
        Pcg32 random(12345);
        for (int i = 0; i < units; ++i) {
            int segment = 0;
            const Vec3 p = path.At(path.perimeter * float(i) / float(units), segment);
            SceneNode* n = SceneNode::Create("Unit");
            n->SetLayer(Layers::kUnits);
            const float jx = random.Range(-1, 1), jz = random.Range(-1, 1);
            n->SetPosition(p + Vec3{jx, 0, jz});
            auto* capsule = n->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.4f);
            capsule->SetHeight(1.8f);
            n->AddComponent<Rigidbody>()->SetIsKinematic(true);
            auto* unit = n->AddComponent<PeerUnit>();
            unit->path = &path;
            unit->next = (segment + 1) % kPathPoints;
        }
        for (int i = 0; i < triggers; ++i) {
            int segment = 0;
            SceneNode* n = SceneNode::Create("Trigger");
            n->SetPosition(path.At(path.perimeter * float(i) / float(triggers), segment));
            auto* box = n->AddComponent<BoxCollider>();
            box->SetSize({2, 2, 2});
            box->SetIsTrigger(true);
            n->AddComponent<PeerTrigger>()->counts = &counts;
        }
        for (int i = 0; i < rays; ++i) {
            int segment = 0;
            const Vec3 p = path.At(path.perimeter * (float(i) + 0.5f) / float(rays), segment);
            const Vec3 outward = Vec3{p.x, 0, p.z}.Normalized();
            SceneNode* n = SceneNode::Create("Ray");
            n->SetPosition(p + outward * 6.0f);
            auto* ray = n->AddComponent<PeerRay>();
            ray->counts = &counts;
            ray->target = p - outward * 6.0f;
        }
    }
};

// `allocations` over the last `frames` frames.
void Report(benchmark::State& state, const PeerScene& scene, uint64_t allocations, int64_t frames) {
    state.counters["trigger_entries"] = double(scene.counts.triggerEntries);
    state.counters["ray_hits"] = double(scene.counts.rayHits);
    state.counters["allocs_per_frame"] = frames > 0 ? double(allocations) / double(frames) : 0;
}

// The peer's run: 3000 frames from the start, nothing settled beforehand. The first frame builds
// the physics world; the allocations are counted from the second on.
void BM_PeerScene(benchmark::State& state) {
    PeerScene scene(int(state.range(0)), 1.0);
    uint64_t before = 0;
    int64_t frame = 0;
    for (auto _ : state) {
        scene.engine.Step(kStep);
        if (++frame == 1) {
            before = bench::Allocations();
            bench::TraceAllocations(true);
        }
    }
    bench::TraceAllocations(false);
    Report(state, scene, bench::Allocations() - before, frame - 1);
}
BENCHMARK(BM_PeerScene)->Arg(200)->Arg(1000)->Iterations(kPeerFrames)->Unit(benchmark::kMillisecond);

// The settled scene from 50 to 5,000 units at the peer's density: the loop, its triggers and its
// rays grow with the number of units (N / 200 times the peer's), so every unit meets as many
// neighbours, triggers and rays as in the peer's scene at 200 and the cost per unit should stay.
void BM_PeerSceneScaling(benchmark::State& state) {
    PeerScene scene(int(state.range(0)), double(state.range(0)) / 200.0);
    scene.engine.StepFrames(100, kStep);
    const uint64_t before = bench::Allocations();
    bench::TraceAllocations(true);
    for (auto _ : state) scene.engine.Step(kStep);
    bench::TraceAllocations(false);
    Report(state, scene, bench::Allocations() - before, int64_t(state.iterations()));
}
BENCHMARK(BM_PeerSceneScaling)->Arg(50)->Arg(200)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
