// One frame of level play: 200 squad units walking a looping path while the pointer is held,
// through 100 damage volumes, 20 timed lasers and 20 spiked cubes, beside the same frame with every
// hazard removed.
//
// Scene: the gameplay scene of the tests (Scenes/LevelTest: Game, World, effect templates) and a
// level built from the real unit and hazard templates: a 60 x 60 m floor, a square path of four
// waypoints that the squad walks round and round, 200 units (navigation agents with kinematic
// bodies and capsules) in a block, damage volumes across the path on all four sides, lasers
// whose beams cross the path, and spiked cubes patrolling beside it. Units get a large hit-point
// pool so that none dies and every measured frame has all 200 walking. Each frame is 0.02 s, so it
// runs exactly one physics step (trigger notifications included).
//
// Baseline: the same level without hazards — the squad, its path followers, the crowd and the
// physics of the units alone. The difference is what the hazards cost per frame. Goal: the full
// frame under 2 ms on one core; `units_per_ms` reports units simulated per millisecond of frame,
// `allocs_per_frame` the heap allocations of a frame (goal 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "gameplay/session/Level.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/scene/SceneManager.h"

namespace {

constexpr int kUnits = 200;
constexpr float kFrame = 0.02f;  // one physics step per frame

std::string Num(float v) { return std::to_string(v); }
std::string At(float x, float z) { return "[" + Num(x) + ", 0, " + Num(z) + "]"; }

std::string LevelJson(bool hazards) {
    std::string units;
    for (int i = 0; i < kUnits; ++i) {
        const float x = -12.0f + 1.2f * static_cast<float>(i % 20);
        const float z = -24.0f + 1.2f * static_cast<float>(i / 20);
        units += std::string(i ? "," : "") + R"({ "name": "U)" + std::to_string(i) +
                 R"(", "template": "Prefabs/PlayerUnit", "position": )" + At(x, z) +
                 R"(, "overrides": { ".:Health": { "maxHealth": 1000000000, "currentHealth": 1000000000 } } })";
    }
    std::string h;
    if (hazards) {
        // 25 damage volumes across each side of the square path (|x| or |z| = 20).
        for (int i = 0; i < 100; ++i) {
            const int side = i / 25;
            const float t = -18.0f + 1.5f * static_cast<float>(i % 25);
            const float x = side == 0 ? t : side == 1 ? 20.0f : side == 2 ? -t : -20.0f;
            const float z = side == 0 ? -20.0f : side == 1 ? t : side == 2 ? 20.0f : -t;
            const char* rot = (side % 2) ? "[0, 0, 0]" : "[0, 90, 0]";
            h += R"(,{ "name": "V)" + std::to_string(i) + R"(", "template": "Prefabs/DamageVolume", "position": )" +
                 At(x, z) + R"(, "rotation": )" + rot + " }";
        }
        // Lasers 4 m long across the path, five to a side.
        for (int i = 0; i < 20; ++i) {
            const int side = i / 5;
            const float t = -16.0f + 8.0f * static_cast<float>(i % 5);
            const float x = side == 0 ? t : side == 1 ? 18.0f : side == 2 ? t : -22.0f;
            const float z = side == 0 ? -22.0f : side == 1 ? t : side == 2 ? 18.0f : t;
            const char* rot = (side % 2) ? "[0, 0, 0]" : "[0, -90, 0]";
            h += R"(,{ "name": "L)" + std::to_string(i) + R"(", "template": "Prefabs/Laser", "position": )" + At(x, z) +
                 R"(, "rotation": )" + rot + " }";
        }
        // Spiked cubes patrolling inside the square, beside the path.
        for (int i = 0; i < 20; ++i) {
            const float x = -15.0f + 1.5f * static_cast<float>(i);
            h += R"(,{ "name": "C)" + std::to_string(i) + R"(", "template": "Prefabs/SpikyCube", "position": )" +
                 At(x, -16.0f) + " }";
        }
    }
    return R"({ "name": "BenchLevel", "components": [ { "type": "Level", "_player": "Player:Player" } ],
      "children": [
        { "name": "Floor", "layer": "Floor", "position": [0, -0.5, 0], "components": [
          { "type": "BoxCollider", "size": [60, 1, 60] }, { "type": "NavWalkable", "size": [60, 1, 60] } ] },
        { "name": "Path", "children": [
          { "name": "W0", "position": [-20, 0, -20] }, { "name": "W1", "position": [20, 0, -20] },
          { "name": "W2", "position": [20, 0, 20] }, { "name": "W3", "position": [-20, 0, 20] } ] },
        { "name": "Player", "components": [
          { "type": "Player", "Movement": "Player:PlayerMovement", "Units": "Player:PlayerUnits" },
          { "type": "PlayerMovement", "_player": "Player:Player", "_availableMovePaths": ["Path"] },
          { "type": "PlayerUnits", "_player": "Player:Player", "_unitsTrans": "Units" } ] },
        { "name": "Units", "children": [ )" +
           units + R"( ] },
        { "name": "Hazards" )" + (hazards ? ", \"children\": [" + h.substr(1) + "]" : std::string()) + R"( } ] })";
}

// The gameplay scene with the level placed and the pointer held; warmed up until the squad walks.
struct LevelRun {
    platform::LogCapture log;
    platform::Engine engine;
    std::shared_ptr<platform::Template> source;

    explicit LevelRun(bool hazards) {
        engine.AddSystem<platform::InputSystem>(std::make_unique<platform::ScriptedInputSource>("1 down 10 10"));
        platform::SceneManager::LoadScene("LevelTest");
        source = platform::Template::FromJson(LevelJson(hazards), "bench level");
        platform::SceneNode* root = platform::Instantiate(*source);
        root->GetComponent<gameplay::Level>()->Init(nullptr);
        engine.RequireSystem<platform::NavigationWorld>().Build();
        engine.StepFrames(150, kFrame);  // three seconds: everyone under way
    }
};

void Run(benchmark::State& state, bool hazards) {
    LevelRun run(hazards);
    const uint64_t before = bench::Allocations();
    for (auto _ : state) run.engine.Step(kFrame);
    state.counters["allocs_per_frame"] = double(bench::Allocations() - before) / double(state.iterations());
    state.counters["units_per_ms"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kUnits / 1000.0, benchmark::Counter::kIsRate);
}

void BM_LevelFrame200Units100Volumes20Lasers20Cubes(benchmark::State& state) { Run(state, true); }
void BM_Baseline_LevelFrame200UnitsNoHazards(benchmark::State& state) { Run(state, false); }

BENCHMARK(BM_LevelFrame200Units100Volumes20Lasers20Cubes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_LevelFrame200UnitsNoHazards)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
