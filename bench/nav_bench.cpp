// One frame of 200 crowd agents walking a path, beside a baseline.
//
// Scene: a 24 x 120 m walkway with a row of obstacle boxes down its middle; 200 agents start in a
// block at one end and shuttle between the ends (a small component turns each agent round when it
// arrives, as the game's path followers do with their waypoints), so every measured frame has all
// agents walking, avoiding each other and following corridors.
//
// Baseline: the same 200 nodes advanced toward their targets by plain straight-line arithmetic
// (MoveTowards at the same speed, written back to the node), no mesh and no avoidance. It is the
// floor of "200 things move every frame"; the crowd case shows what path following and local
// avoidance add on top. Budget: the crowd frame at the default avoidance quality stays under 2 ms
// (an eighth of a 60 Hz frame). Velocity sampling for avoidance is most of the cost, hence the
// second case at the highest quality.
//
// Raw baseline: the same mesh (built from the same scene) and the same 200 agents, with the same
// agent and avoidance settings, driven by plain Detour crowd calls: each frame the crowd update,
// the positions read back, the arrival test and a new target for an agent that arrived. The ratio
// to it is the engine's overhead over the crowd itself (goal ≤ 1.1).
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavShapes.h"
#include "platform/nav/detail/NavMeshBuilder.h"
#include "platform/nav/detail/NavSceneGeometry.h"
#include "platform/nav/NavigationWorld.h"

namespace {

using namespace platform;

constexpr int kAgents = 200;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kEndZ = 55.0f;

Vec3 StartPosition(int i) {
    return {-10.0f + 1.25f * static_cast<float>(i % 17), 0, -kEndZ + 1.25f * static_cast<float>(i / 17)};
}

// Turns its agent round at either end of the walkway.
class Shuttle : public Component {
public:
    void Update() override {
        auto* agent = GetComponent<NavAgent>();
        if (agent->HasPath() || agent->PathPending()) return;
        towardFar = !towardFar;
        const Vec3 p = Node().Position();
        agent->SetDestination({p.x, 0, towardFar ? kEndZ : -kEndZ});
    }
    bool towardFar = false;
};

void BM_Baseline_StraightLine200(benchmark::State& state) {
    Engine engine;
    std::vector<SceneNode*> nodes;
    std::vector<Vec3> targets;
    for (int i = 0; i < kAgents; ++i) {
        SceneNode* n = SceneNode::Create("Agent");
        n->SetPosition(StartPosition(i));
        nodes.push_back(n);
        targets.push_back({StartPosition(i).x, 0, kEndZ});
    }
    const float step = 3.5f * kFrame;
    for (auto _ : state) {
        for (size_t i = 0; i < nodes.size(); ++i) {
            Vec3 p = Vec3::MoveTowards(nodes[i]->Position(), targets[i], step);
            if (p == targets[i]) targets[i].z = -targets[i].z;
            nodes[i]->SetPosition(p);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kAgents);
}
BENCHMARK(BM_Baseline_StraightLine200);

void BuildWalkway() {
    SceneNode* floor = SceneNode::Create("Walkway");
    auto* w = floor->AddComponent<NavWalkable>();
    w->shape = NavWalkable::Shape::Plane;
    w->size = {24, 0, 2 * kEndZ + 10};
    for (int k = 0; k < 5; ++k) {
        SceneNode* box = SceneNode::Create("Box");
        box->SetPosition({0, 0.5f, -30.0f + 15.0f * static_cast<float>(k)});
        box->AddComponent<NavObstacle>()->size = {4, 1, 3};
    }
}

void BM_CrowdFrame200Agents(benchmark::State& state) {
    Engine engine;
    engine.SetAutoPhysics(false);  // only the navigation stage and the shuttles' Update run
    BuildWalkway();
    NavigationWorld& world = engine.RequireSystem<NavigationWorld>();
    world.Build();
    for (int i = 0; i < kAgents; ++i) {
        SceneNode* n = SceneNode::Create("Agent");
        n->SetPosition(StartPosition(i));
        n->AddComponent<NavAgent>()->avoidance = static_cast<NavAgent::Avoidance>(state.range(0));
        n->AddComponent<Shuttle>();
    }
    engine.StepFrames(120, kFrame);  // paths found, the block under way
    for (auto _ : state) engine.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * kAgents);
    int walking = 0;
    for (NavAgent* a : engine.FindObjectsOfType<NavAgent>()) walking += a->IsOnNavMesh() && a->HasPath();
    state.counters["walking"] = walking;
}
// Argument: the avoidance quality (3 = Good, the default; 4 = High).
BENCHMARK(BM_CrowdFrame200Agents)->Arg(static_cast<int>(NavAgent::Avoidance::Good))
    ->Arg(static_cast<int>(NavAgent::Avoidance::High));

void BM_Baseline_RawDetourCrowd200(benchmark::State& state) {
    const NavAgent settings;  // the agents' settings, as the engine's agents have them
    NavMeshPtr mesh;
    {
        Engine engine;
        BuildWalkway();
        mesh = BuildNavMesh(CollectNavGeometry(engine, NavBuildSettings{}), NavBuildSettings{}).mesh;
    }
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(mesh.get(), 2048);
    dtQueryFilter filter;
    filter.setIncludeFlags(kNavWalkableFlag);
    filter.setExcludeFlags(0);
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(NavBuildSettings{}.maxAgents, NavBuildSettings{}.maxAgentRadius, mesh.get());
    *crowd->getEditableFilter(0) = filter;
    // The engine's velocity sampling per avoidance quality (Low to High).
    const unsigned char sampling[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(i);
        p.adaptiveDivs = sampling[i][0];
        p.adaptiveRings = sampling[i][1];
        p.adaptiveDepth = sampling[i][2];
        crowd->setObstacleAvoidanceParams(i, &p);
    }
    dtCrowdAgentParams params{};
    params.radius = settings.radius;
    params.height = settings.height;
    params.maxAcceleration = settings.acceleration;
    params.maxSpeed = settings.speed;
    params.collisionQueryRange = settings.radius * 12;
    params.pathOptimizationRange = settings.radius * 30;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
    params.obstacleAvoidanceType = static_cast<unsigned char>(state.range(0) - 1);
    params.separationWeight = 2;

    struct Agent {
        int index;
        Vec3 destination;
        bool towardFar = false;
    };
    std::vector<Agent> agents;
    const float extents[3] = {2, 4, 2};
    auto request = [&](Agent& a, Vec3 p) {
        a.towardFar = !a.towardFar;
        a.destination = {p.x, 0, a.towardFar ? kEndZ : -kEndZ};
        const float target[3] = {a.destination.x, a.destination.y, a.destination.z};
        dtPolyRef ref = 0;
        float nearest[3];
        query->findNearestPoly(target, extents, &filter, &ref, nearest);
        crowd->requestMoveTarget(a.index, ref, nearest);
    };
    for (int i = 0; i < kAgents; ++i) {
        const Vec3 p = StartPosition(i);
        const float pos[3] = {p.x, p.y, p.z};
        agents.push_back({crowd->addAgent(pos, &params), {}, false});
        request(agents.back(), p);
    }
    std::vector<Vec3> positions(kAgents);
    auto frame = [&] {
        crowd->update(kFrame, nullptr);
        for (size_t i = 0; i < agents.size(); ++i) {
            const dtCrowdAgent* ca = crowd->getAgent(agents[i].index);
            positions[i] = {ca->npos[0], ca->npos[1], ca->npos[2]};
            if (Vec3::Distance(positions[i], agents[i].destination) <= 0.02f) request(agents[i], positions[i]);
        }
    };
    for (int i = 0; i < 120; ++i) frame();
    for (auto _ : state) {
        frame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kAgents);
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
}
BENCHMARK(BM_Baseline_RawDetourCrowd200)->Arg(static_cast<int>(NavAgent::Avoidance::Good))
    ->Arg(static_cast<int>(NavAgent::Avoidance::High));

}  // namespace

BENCHMARK_MAIN();
