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
// physics of the units alone. The difference is what the hazards cost per frame.
//
// Raw baseline: the same frame written straight on Bullet and Detour — the same navigation mesh,
// 200 crowd agents with the units' settings steered from waypoint to waypoint, their capsules
// moved to the agents as kinematic bodies, the 100 volumes and the 20 cube boxes as objects
// without contact response, the cubes shuttling by velocity, one step, the touching pairs read
// from the contact manifolds and the new ones counted as hits, and the lasers' ray casts while
// they are on. Goal: the level frame ≤ 1.25x it. Goal: the full frame under 2 ms on one core; `units_per_ms` reports units simulated per millisecond of frame,
// `allocs_per_frame` the heap allocations of a frame (goal 0).
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "gameplay/session/Level.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/nav/detail/NavMeshBuilder.h"
#include "platform/nav/detail/NavSceneGeometry.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/scene/SceneManager.h"

namespace {

constexpr int kUnits = 200;
constexpr float kFrame = 0.02f;  // one physics step per frame

std::string Num(float v) { return std::to_string(v); }
std::string At(float x, float z) { return "[" + Num(x) + ", 0, " + Num(z) + "]"; }

// `count` units; with other counts than kUnits the floor, the path and the block of units grow
// (or shrink) with the square root of count / kUnits, so the units stand as densely as at kUnits.
std::string LevelJson(bool hazards, int count = kUnits) {
    const float k = std::sqrt(static_cast<float>(count) / kUnits);
    const int columns = std::max(1, static_cast<int>(std::lround(20 * k)));
    std::string units;
    for (int i = 0; i < count; ++i) {
        const float x = -12.0f * k + 1.2f * static_cast<float>(i % columns);
        const float z = -24.0f * k + 1.2f * static_cast<float>(i / columns);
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
          { "type": "BoxCollider", "size": [)" + Num(60 * k) + ", 1, " + Num(60 * k) + R"(] },
          { "type": "NavWalkable", "size": [)" + Num(60 * k) + ", 1, " + Num(60 * k) + R"(] } ] },
        { "name": "Path", "children": [
          { "name": "W0", "position": )" + At(-20 * k, -20 * k) + R"( }, { "name": "W1", "position": )" + At(20 * k, -20 * k) +
           R"( },
          { "name": "W2", "position": )" + At(20 * k, 20 * k) + R"( }, { "name": "W3", "position": )" + At(-20 * k, 20 * k) +
           R"( } ] },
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

    explicit LevelRun(bool hazards, int units = kUnits) {
        engine.AddSystem<platform::InputSystem>(std::make_unique<platform::ScriptedInputSource>("1 down 10 10"));
        platform::SceneManager::LoadScene("LevelTest");
        source = platform::Template::FromJson(LevelJson(hazards, units), "bench level");
        platform::SceneNode* root = platform::Instantiate(*source);
        root->GetComponent<gameplay::Level>()->Init(nullptr);
        engine.RequireSystem<platform::NavigationWorld>().Build();
        engine.StepFrames(150, kFrame);  // three seconds: everyone under way
    }
};

void Run(benchmark::State& state, bool hazards) {
    LevelRun run(hazards);
    const uint64_t before = bench::Allocations();
    bench::TraceAllocations(true);
    for (auto _ : state) run.engine.Step(kFrame);
    bench::TraceAllocations(false);
    state.counters["allocs_per_frame"] = double(bench::Allocations() - before) / double(state.iterations());
    state.counters["units_per_ms"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kUnits / 1000.0, benchmark::Counter::kIsRate);
}

void BM_LevelFrame200Units100Volumes20Lasers20Cubes(benchmark::State& state) { Run(state, true); }
void BM_Baseline_LevelFrame200UnitsNoHazards(benchmark::State& state) { Run(state, false); }

BENCHMARK(BM_LevelFrame200Units100Volumes20Lasers20Cubes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_LevelFrame200UnitsNoHazards)->Unit(benchmark::kMillisecond);

// The squad alone from 50 to 5,000 units, standing as densely as the 200 do (the level grows with
// it); bench/run fits the exponent of the frame cost against the number of units (goal ≤ 1.05).
void BM_LevelFrameUnits(benchmark::State& state) {
    LevelRun run(false, static_cast<int>(state.range(0)));
    const uint64_t before = bench::Allocations();
    bench::TraceAllocations(true);
    for (auto _ : state) run.engine.Step(kFrame);
    bench::TraceAllocations(false);
    state.counters["allocs_per_frame"] = double(bench::Allocations() - before) / double(state.iterations());
}
BENCHMARK(BM_LevelFrameUnits)->Arg(50)->Arg(200)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)
    ->Unit(benchmark::kMillisecond);

// ---- the raw baseline ----

struct RawVolume {
    btVector3 at;
    bool turned;  // a quarter turn about y
};

void BM_Baseline_RawBulletDetourLevel200(benchmark::State& state) {
    // The navigation mesh of the same level, built by the same builder from the same scene.
    platform::NavMeshPtr mesh;
    {
        LevelRun level(false);
        const platform::NavBuildSettings& settings = level.engine.RequireSystem<platform::NavigationWorld>().Settings();
        mesh = platform::BuildNavMesh(platform::CollectNavGeometry(level.engine, settings), settings).mesh;
    }
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(mesh.get(), 2048);
    dtQueryFilter filter;
    filter.setIncludeFlags(platform::kNavWalkableFlag);
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(512, 2.0f, mesh.get());
    *crowd->getEditableFilter(0) = filter;
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(1);  // the units' quality
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(1, &avoidance);
    dtCrowdAgentParams params{};
    params.radius = 0.4f;
    params.height = 1.8f;
    params.maxAcceleration = 20;
    params.maxSpeed = 3;
    params.collisionQueryRange = 0.4f * 12;
    params.pathOptimizationRange = 0.4f * 30;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
    params.obstacleAvoidanceType = 1;
    params.separationWeight = 2;

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, 0, 0));
    const btVector3 waypoints[4] = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
    const float extents[3] = {2, 4, 2};

    struct Unit {
        int agent = -1;
        int waypoint = 0;
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btRigidBody> body;
        int health = 1000000000;
    };
    btCapsuleShape capsule(0.4f, 1.0f);
    std::vector<Unit> units(kUnits);
    auto aim = [&](Unit& u) {
        const btVector3& w = waypoints[u.waypoint];
        const float target[3] = {float(w.x()), float(w.y()), float(w.z())};
        dtPolyRef ref = 0;
        float nearest[3];
        query->findNearestPoly(target, extents, &filter, &ref, nearest);
        crowd->requestMoveTarget(u.agent, ref, nearest);
    };
    for (int i = 0; i < kUnits; ++i) {
        Unit& u = units[size_t(i)];
        const float x = -12.0f + 1.2f * float(i % 20), z = -24.0f + 1.2f * float(i / 20);
        const float at[3] = {x, 0, z};
        u.agent = crowd->addAgent(at, &params);
        aim(u);
        u.motion = std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), btVector3(x, 0.9f, z)));
        u.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, u.motion.get(), &capsule));
        u.body->setCollisionFlags(u.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        u.body->setActivationState(DISABLE_DEACTIVATION);
        u.body->setUserIndex(i);
        world.addRigidBody(u.body.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::StaticFilter |
                                                                                 btBroadphaseProxy::DefaultFilter);
    }
    // Damage volumes: 10 x 2 x 0.5 boxes standing on the floor across the path.
    btBoxShape volumeShape(btVector3(5, 1, 0.25f));
    std::vector<std::unique_ptr<btCollisionObject>> volumes;
    for (int i = 0; i < 100; ++i) {
        const int side = i / 25;
        const float t = -18.0f + 1.5f * float(i % 25);
        const float x = side == 0 ? t : side == 1 ? 20.0f : side == 2 ? -t : -20.0f;
        const float z = side == 0 ? -20.0f : side == 1 ? t : side == 2 ? 20.0f : -t;
        auto v = std::make_unique<btCollisionObject>();
        v->setCollisionShape(&volumeShape);
        const btQuaternion turn = side % 2 ? btQuaternion::getIdentity() : btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI);
        v->setWorldTransform(btTransform(turn, btVector3(x, 1, z)));
        v->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        v->setUserIndex(-1);
        world.addCollisionObject(v.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::KinematicFilter |
                                                                               btBroadphaseProxy::DefaultFilter);
        volumes.push_back(std::move(v));
    }
    // Spiked cubes: bodies moved by velocity between two points 4 m apart, a 1.2 m box each.
    btBoxShape cubeShape(btVector3(0.6f, 0.6f, 0.6f));
    struct Cube {
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btRigidBody> body;
        float from = 0, to = 0;
        bool forward = true;
    };
    std::vector<Cube> cubes(20);
    for (int i = 0; i < 20; ++i) {
        Cube& c = cubes[size_t(i)];
        const float x = -15.0f + 1.5f * float(i);
        c.from = -16.0f;
        c.to = -12.0f;
        c.motion = std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), btVector3(x, 0.6f, -16.0f)));
        c.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, c.motion.get(), &cubeShape));
        c.body->setCollisionFlags(c.body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        c.body->setActivationState(DISABLE_DEACTIVATION);
        c.body->setLinearFactor(btVector3(1, 0, 1));
        c.body->setAngularFactor(btVector3(0, 0, 0));
        c.body->setUserIndex(-1);
        world.addRigidBody(c.body.get());
    }
    std::vector<std::pair<const void*, const void*>> touching, before, entered;
    touching.reserve(1024);
    before.reserve(1024);
    entered.reserve(1024);
    int64_t frame = 0;
    auto step = [&] {
        crowd->update(kFrame, nullptr);
        for (Unit& u : units) {
            const dtCrowdAgent* a = crowd->getAgent(u.agent);
            const btVector3 pos(a->npos[0], a->npos[1], a->npos[2]);
            btVector3 to = waypoints[u.waypoint] - pos;
            to.setY(0);
            if (to.length() < 1.5f) {
                u.waypoint = (u.waypoint + 1) % 4;
                aim(u);
            }
            u.motion->setWorldTransform(btTransform(btQuaternion::getIdentity(), pos + btVector3(0, 0.9f, 0)));
        }
        for (Cube& c : cubes) {
            const btVector3 p = c.body->getWorldTransform().getOrigin();
            const float goal = c.forward ? c.to : c.from;
            if (std::fabs(goal - float(p.z())) < 0.2f) c.forward = !c.forward;
            c.body->setLinearVelocity(btVector3(0, 0, (c.forward ? 1.0f : -1.0f) * 1.2f));
        }
        world.stepSimulation(kFrame, 0);
        touching.clear();
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            for (int k = 0; k < manifold->getNumContacts(); ++k)
                if (manifold->getContactPoint(k).getDistance() <= 0) {
                    touching.emplace_back(std::min<const void*>(manifold->getBody0(), manifold->getBody1()),
                                          std::max<const void*>(manifold->getBody0(), manifold->getBody1()));
                    break;
                }
        }
        std::sort(touching.begin(), touching.end());
        entered.clear();
        std::set_difference(touching.begin(), touching.end(), before.begin(), before.end(), std::back_inserter(entered));
        for (auto [a, b] : entered)
            for (const void* o : {a, b})
                if (int i = static_cast<const btCollisionObject*>(o)->getUserIndex(); i >= 0) --units[size_t(i)].health;
        std::swap(touching, before);
        // Lasers: on for 2 s, off for 2 s, all in step; a 4 m ray across the path each while on.
        if ((frame++ / 100) % 2 == 0)
            for (int i = 0; i < 20; ++i) {
                const int side = i / 5;
                const float t = -16.0f + 8.0f * float(i % 5);
                const float x = side == 0 ? t : side == 1 ? 18.0f : side == 2 ? t : -22.0f;
                const float z = side == 0 ? -22.0f : side == 1 ? t : side == 2 ? 18.0f : t;
                const btVector3 from(x, 0.9f, z);
                const btVector3 dir = side % 2 ? btVector3(4, 0, 0) : btVector3(0, 0, 4);
                btCollisionWorld::ClosestRayResultCallback hit(from, from + dir);
                hit.m_collisionFilterMask = btBroadphaseProxy::KinematicFilter;
                world.rayTest(from, from + dir, hit);
                if (hit.hasHit())
                    if (int u = hit.m_collisionObject->getUserIndex(); u >= 0) --units[size_t(u)].health;
            }
    };
    for (int i = 0; i < 150; ++i) step();
    for (auto _ : state) step();
    benchmark::DoNotOptimize(units.front().health);
    for (Unit& u : units) world.removeRigidBody(u.body.get());
    for (Cube& c : cubes) world.removeRigidBody(c.body.get());
    for (auto& v : volumes) world.removeCollisionObject(v.get());
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
}
BENCHMARK(BM_Baseline_RawBulletDetourLevel200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
