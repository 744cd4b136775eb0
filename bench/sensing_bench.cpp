// Vision fans of 50 sensors (the default cone: 451 rays each, plus edge refinement) among 100 box
// obstacles, rebuilt as one frame does, with the target search of the frames where it falls due
// (one in fifteen at 60 frames per second). The baseline casts the same rays through the same
// physics queries, edges and halvings included, without building meshes or listing targets: the
// ratio is the cost of the sensor's own work around its ray casts.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/Physics.h"
#include "sensing/fov/FieldOfView.h"

namespace {

using namespace platform;

constexpr int kSensors = 50;
constexpr int kObstacles = 100;
constexpr int kObstacleLayer = 9;
constexpr int kTargetLayer = 8;

struct Scene {
    Engine engine;
    std::vector<sensing::FieldOfView*> sensors;

    Scene() {
        engine.CreateScene("Bench");
        engine.SetAutoPhysics(false);
        for (int i = 0; i < kObstacles; ++i) {
            SceneNode* n = SceneNode::Create("Obstacle");
            n->SetPosition({float((i * 37) % 60) - 30, 0.5f, float((i * 53) % 60) - 30});
            n->SetLayer(kObstacleLayer);
            n->AddComponent<BoxCollider>()->SetSize({1.5f, 1, 1.5f});
        }
        for (int i = 0; i < kSensors; ++i) {
            SceneNode* n = SceneNode::Create("Sensor");
            n->SetPosition({float(i % 10) * 6 - 27, 0.5f, float(i / 10) * 12 - 24});
            n->SetEulerAngles({0, float(i * 29 % 360), 0});
            auto* target = SceneNode::Create("Target");
            target->SetPosition(n->Position() + Vec3{1, 0, 4});
            target->SetLayer(kTargetLayer);
            target->AddComponent<SphereCollider>()->SetRadius(0.4f);
            auto* filter = n->AddComponent<MeshFilter>();
            auto* fov = n->AddComponent<sensing::FieldOfView>();
            fov->_viewMeshFilter = filter;
            fov->_obstacleLayer = 1u << kObstacleLayer;
            fov->_targetLayer = 1u << kTargetLayer;
            sensors.push_back(fov);
        }
        engine.StepPhysics(0.02f);
    }
};

void BM_FieldOfView50Sensors100Obstacles(benchmark::State& state) {
    Scene scene;
    int64_t frame = 0;
    size_t points = 0;
    for (auto _ : state) {
        for (sensing::FieldOfView* fov : scene.sensors) {
            fov->DrawViewMesh();
            if (frame % 15 == 0) fov->FindVisibleTargets();
            points += fov->ViewMesh()->Vertices().size();
        }
        ++frame;
    }
    benchmark::DoNotOptimize(points);
}

// The sensor's ray pattern cast directly: the sweep, and four halvings at every change between
// neighbouring rays.
void BM_Baseline_PlainRays50Sensors100Obstacles(benchmark::State& state) {
    Scene scene;
    int64_t rays = 0;
    float sum = 0;
    struct Cast { bool hit; float distance; };
    auto cast = [&](Vec3 from, float angle) {
        float r = angle * kDeg2Rad;
        ++rays;
        auto hit = Physics::Raycast(from, {std::sin(r), 0, std::cos(r)}, 10.0f, 1u << kObstacleLayer);
        return hit ? Cast{true, hit->distance} : Cast{false, 10.0f};
    };
    auto differ = [](Cast a, Cast b) { return a.hit != b.hit || (a.hit && b.hit && std::fabs(a.distance - b.distance) > 0.5f); };
    for (auto _ : state) {
        for (sensing::FieldOfView* fov : scene.sensors) {
            Vec3 from = fov->Node().Position();
            float start = fov->Node().EulerAngles().y - 45;
            Cast previous{};
            for (int i = 0; i <= 450; ++i) {
                float angle = start + 0.2f * float(i);
                Cast c = cast(from, angle);
                if (i > 0 && differ(previous, c)) {
                    float lo = angle - 0.2f, hi = angle;
                    for (int k = 0; k < 4; ++k) {
                        float mid = (lo + hi) / 2;
                        if (!differ(previous, cast(from, mid))) lo = mid; else hi = mid;
                    }
                }
                sum += c.distance;
                previous = c;
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    state.counters["rays_per_frame"] = double(rays) / double(state.iterations());
}

BENCHMARK(BM_FieldOfView50Sensors100Obstacles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_PlainRays50Sensors100Obstacles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
