// The simulated trajectory preview: a thrown ball's 100 points, computed in a throw-away physics
// world that copies the 200 static colliders of the scene (a field of pillars and a floor), with
// the registered bodies saved and restored around it. The baseline steps the live world the same
// 100 times with the same scene and one ball in flight. The ratio is the price of the copy and of
// keeping the live world untouched.
#include <benchmark/benchmark.h>

#include <memory>

#include "gameplay/trajectory/PhysicCalculation.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Resources.h"

namespace {

using namespace platform;

constexpr int kColliders = 200;  // the floor and 199 pillars
constexpr float kStep = 0.02f;
const Vec3 kOrigin{0.5f, 1.5f, -2};
const Vec3 kThrow{1.5f, 6, 4};

void BuildScene() {
    SceneNode* floor = SceneNode::Create("Floor");
    floor->SetPosition({15, -0.5f, 15});
    floor->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
    for (int i = 1; i < kColliders; ++i) {
        SceneNode* pillar = SceneNode::Create("Pillar");
        pillar->SetPosition({float(i % 14) * 2.2f, 1, float(i / 14) * 2.2f});
        pillar->AddComponent<BoxCollider>()->SetSize({0.6f, 2, 0.6f});
    }
}

void BM_TrajectoryPreview100Steps200Colliders(benchmark::State& state) {
    Engine engine;
    engine.CreateScene("Bench");
    engine.SetAutoPhysics(false);
    BuildScene();
    std::shared_ptr<Template> ball = Resources::Load<Template>("Prefabs/TrajectoryBall");
    gameplay::PhysicCalculation preview;
    PhysicsWorld::Current().Simulate(kStep);  // the live world is built once, as in a running level
    for (auto _ : state) {
        const auto& result = preview.ShowTrajectory(ball.get(), kOrigin, kThrow, {});
        benchmark::DoNotOptimize(result.Points.back());
    }
    state.counters["points"] = double(preview.Result_().Points.size());
}
BENCHMARK(BM_TrajectoryPreview100Steps200Colliders)->Unit(benchmark::kMicrosecond);

void BM_Baseline_LiveWorld100Steps200Colliders(benchmark::State& state) {
    Engine engine;
    engine.CreateScene("Bench");
    engine.SetAutoPhysics(false);
    BuildScene();
    SceneNode* thrown = SceneNode::Create("Thrown");
    thrown->AddComponent<SphereCollider>()->SetRadius(0.2f);
    auto* body = thrown->AddComponent<Rigidbody>();
    PhysicsWorld& world = PhysicsWorld::Current();
    for (auto _ : state) {
        thrown->SetPosition(kOrigin);
        body->SetVelocity(kThrow);
        for (int i = 0; i < 100; ++i) world.Simulate(kStep);
        benchmark::DoNotOptimize(thrown->Position());
    }
}
BENCHMARK(BM_Baseline_LiveWorld100Steps200Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
