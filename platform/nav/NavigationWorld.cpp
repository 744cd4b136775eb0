#include "platform/nav/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Quat.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/detail/NavMeshBuilder.h"
#include "platform/nav/detail/NavSceneGeometry.h"

namespace platform {

namespace {

constexpr float kArriveEpsilon = 0.02f;  // metres: closer than this to the end counts as arrived
const Vec3 kTargetExtents{2, 4, 2};      // search box for destinations and path ends

Vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }

// Velocity samples of the avoidance qualities Low to High: divisions, rings and refinement depth
// of the adaptive sampling pattern.
struct AvoidanceSampling {
    unsigned char divs, rings, depth;
};
constexpr AvoidanceSampling kAvoidanceSampling[4] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};

unsigned char UpdateFlags(NavAgent::Avoidance a) {
    unsigned char flags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    if (a != NavAgent::Avoidance::None) flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    return flags;
}

unsigned char AvoidanceType(NavAgent::Avoidance a) {
    return a == NavAgent::Avoidance::None ? 0 : static_cast<unsigned char>(static_cast<int>(a) - 1);
}

dtCrowdAgentParams ParamsOf(const NavAgent& agent) {
    dtCrowdAgentParams params{};
    params.radius = agent.radius;
    params.height = agent.height;
    params.maxAcceleration = agent.acceleration;
    params.maxSpeed = std::max(agent.speed, 0.0f);
    params.collisionQueryRange = agent.radius * 12;
    params.pathOptimizationRange = agent.radius * 30;
    params.updateFlags = UpdateFlags(agent.avoidance);
    params.obstacleAvoidanceType = AvoidanceType(agent.avoidance);
    params.separationWeight = 2;
    return params;
}

struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

}  // namespace

struct NavigationWorld::Detour {
    NavMeshPtr mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    dtQueryFilter filter;
    float maxAgentRadius = 0;

    // A crowd for `capacity` agents on this mesh with the world's filter and avoidance qualities;
    // null when Detour cannot set it up.
    std::unique_ptr<dtCrowd, CrowdDeleter> MakeCrowd(int capacity, float agentRadius) {
        std::unique_ptr<dtCrowd, CrowdDeleter> c(dtAllocCrowd());
        maxAgentRadius = agentRadius;
        if (!c || !c->init(capacity, agentRadius, mesh.get())) return nullptr;
        *c->getEditableFilter(0) = filter;
        for (int i = 0; i < 4; ++i) {
            dtObstacleAvoidanceParams p = *c->getObstacleAvoidanceParams(i);
            p.adaptiveDivs = kAvoidanceSampling[i].divs;
            p.adaptiveRings = kAvoidanceSampling[i].rings;
            p.adaptiveDepth = kAvoidanceSampling[i].depth;
            c->setObstacleAvoidanceParams(i, &p);
        }
        return c;
    }

    bool Nearest(Vec3 point, Vec3 ext, dtPolyRef& ref, Vec3& nearest) const {
        float p[3] = {point.x, point.y, point.z}, e[3] = {ext.x, ext.y, ext.z}, n[3];
        ref = 0;
        if (dtStatusFailed(query->findNearestPoly(p, e, &filter, &ref, n)) || ref == 0) return false;
        nearest = ToVec(n);
        return true;
    }

    // Snaps of recent points to the mesh, by the exact bits of the point. Path followers ask for
    // the same waypoint every physics step, and the answer depends on the point and this mesh
    // only (a rebuild makes a new Detour, and with it an empty memo).
    struct Snap {
        std::array<uint32_t, 3> key{};
        bool used = false, found = false;
        Vec3 onMesh;
    };
    mutable std::array<Snap, 16> snaps;

    bool SnapToMesh(Vec3 point, Vec3& onMesh) const {
        const std::array<uint32_t, 3> key{std::bit_cast<uint32_t>(point.x), std::bit_cast<uint32_t>(point.y),
                                          std::bit_cast<uint32_t>(point.z)};
        Snap& s = snaps[(key[0] * 73856093u ^ key[1] * 19349663u ^ key[2] * 83492791u) % snaps.size()];
        if (!s.used || s.key != key) {
            dtPolyRef ref;
            s.used = true;
            s.key = key;
            s.found = Nearest(point, kTargetExtents, ref, s.onMesh);
        }
        if (s.found) onMesh = s.onMesh;
        return s.found;
    }
};

NavigationWorld::NavigationWorld() : NavigationWorld(NavBuildSettings{}) {}
NavigationWorld::NavigationWorld(NavBuildSettings settings) : settings_(settings) {}

NavigationWorld::~NavigationWorld() {
    for (auto& ref : agents_)
        if (NavAgent* a = ref.GetEvenIfDestroyed()) {
            a->world_ = nullptr;
            a->crowdIndex_ = -1;
        }
}

bool NavigationWorld::Build() {
    NavMeshInput input;
    if (Engine::HasCurrent()) input = CollectNavGeometry(Engine::Current(), settings_);
    Clear();
    NavMeshBuildResult built = BuildNavMesh(input, settings_);
    if (!built.error.empty()) Log::Error("NavigationWorld: " + built.error);
    if (!built.mesh) return false;

    auto d = std::make_unique<Detour>();
    d->mesh = std::move(built.mesh);
    d->query.reset(dtAllocNavMeshQuery());
    d->filter.setIncludeFlags(kNavWalkableFlag);
    d->filter.setExcludeFlags(0);
    d->crowd = d->MakeCrowd(std::max(settings_.maxAgents, 1), settings_.maxAgentRadius);
    if (!d->query || dtStatusFailed(d->query->init(d->mesh.get(), 2048)) || !d->crowd) {
        Log::Error("NavigationWorld: navigation mesh build failed at: query setup");
        return false;
    }
    dt_ = std::move(d);
    polygonCount_ = built.polygonCount;

    for (auto& ref : agents_)
        if (NavAgent* a = ref.Get()) AddToCrowd(*a, a->Node().Position());
    return true;
}

void NavigationWorld::Clear() {
    for (auto& ref : agents_)
        if (NavAgent* a = ref.GetEvenIfDestroyed()) a->crowdIndex_ = -1;
    dt_.reset();
    polygonCount_ = 0;
}

std::optional<Vec3> NavigationWorld::SamplePosition(Vec3 source, float maxDistance) const {
    if (!dt_ || maxDistance < 0) return std::nullopt;
    dtPolyRef ref;
    Vec3 nearest;
    if (!dt_->Nearest(source, {maxDistance, maxDistance, maxDistance}, ref, nearest)) return std::nullopt;
    if (Vec3::Distance(nearest, source) > maxDistance) return std::nullopt;
    return nearest;
}

// The corners of the path from `from` to `to` into `corners` (x, y, z each); their count, 0 when
// there is no path. `complete` tells whether the path reaches the polygon of `to`.
int NavigationWorld::StraightPath(Vec3 from, Vec3 to, std::array<float, kMaxPathPolys * 3>& corners,
                                  bool& complete) const {
    complete = false;
    if (!dt_) return 0;
    dtPolyRef startRef, endRef;
    Vec3 start, end;
    if (!dt_->Nearest(from, kTargetExtents, startRef, start) || !dt_->Nearest(to, kTargetExtents, endRef, end))
        return 0;
    std::array<dtPolyRef, kMaxPathPolys> polys;
    int polyCount = 0;
    const float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z};
    const dtStatus status = dt_->query->findPath(startRef, endRef, s, e, &dt_->filter, polys.data(), &polyCount,
                                                 kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return 0;
    // A partial path ends at the polygon nearest the target: clamp the end point onto it.
    float endOnPoly[3] = {e[0], e[1], e[2]};
    if (polys[static_cast<size_t>(polyCount - 1)] != endRef)
        dt_->query->closestPointOnPoly(polys[static_cast<size_t>(polyCount - 1)], e, endOnPoly, nullptr);
    int cornerCount = 0;
    if (dtStatusFailed(dt_->query->findStraightPath(s, endOnPoly, polys.data(), polyCount, corners.data(), nullptr,
                                                    nullptr, &cornerCount, kMaxPathPolys)))
        return 0;
    complete = polys[static_cast<size_t>(polyCount - 1)] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
    return cornerCount;
}

NavPath NavigationWorld::CalculatePath(Vec3 from, Vec3 to) const {
    NavPath path;
    std::array<float, kMaxPathPolys * 3> corners;
    bool complete = false;
    const int cornerCount = StraightPath(from, to, corners, complete);
    if (cornerCount == 0) return path;
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(ToVec(&corners[static_cast<size_t>(i * 3)]));
    path.status = complete ? NavPath::Status::Complete : NavPath::Status::Partial;
    return path;
}

void NavigationWorld::Register(NavAgent& agent) {
    agent.world_ = this;
    agents_.push_back(&agent);
    agent.lastWritten_ = agent.Node().Position();
    if (dt_) AddToCrowd(agent, agent.Node().Position());
}

void NavigationWorld::Unregister(NavAgent& agent) {
    RemoveFromCrowd(agent);
    agent.world_ = nullptr;
    std::erase_if(agents_, [&](const Ref<NavAgent>& r) { return r.GetEvenIfDestroyed() == &agent || !r.GetEvenIfDestroyed(); });
}

void NavigationWorld::AddToCrowd(NavAgent& agent, Vec3 position) {
    if (!dt_) return;
    const dtCrowdAgentParams params = ParamsOf(agent);
    const float p[3] = {position.x, position.y, position.z};
    agent.crowdIndex_ = dt_->crowd->addAgent(p, &params);
    // A full crowd grows: every agent of a level joins the mesh, however many there are.
    if (agent.crowdIndex_ < 0 && GrowCrowd()) agent.crowdIndex_ = dt_->crowd->addAgent(p, &params);
    agent.sent_ = NavAgent::Sent::None;
    if (agent.crowdIndex_ < 0) {
        Log::Error("NavigationWorld: the crowd of " + std::to_string(dt_->crowd->getAgentCount()) +
                       " agents is full and cannot grow; this agent stays off the navigation mesh",
                   &agent);
        return;
    }
    const dtCrowdAgent* ca = dt_->crowd->getAgent(agent.crowdIndex_);
    if (ca->state == DT_CROWDAGENT_STATE_WALKING) {
        agent.Node().SetPosition(ToVec(ca->npos));
        agent.lastWritten_ = agent.Node().Position();
    }
}

// Moves every agent into a crowd of twice the capacity with its whole movement state (position,
// velocities, corridor and target), in join order, so that the move is invisible to the agents.
bool NavigationWorld::GrowCrowd() {
    dtCrowd& old = *dt_->crowd;
    const int capacity = old.getAgentCount();
    if (capacity > std::numeric_limits<int>::max() / 2) return false;
    auto grown = dt_->MakeCrowd(capacity * 2, dt_->maxAgentRadius);
    if (!grown) return false;
    std::vector<std::pair<NavAgent*, int>> moved;
    for (auto& ref : agents_) {
        NavAgent* a = ref.GetEvenIfDestroyed();
        if (!a || a->crowdIndex_ < 0) continue;
        const dtCrowdAgent* from = old.getAgent(a->crowdIndex_);
        const int index = grown->addAgent(from->npos, &from->params);
        if (index < 0) return false;
        dtCrowdAgent* to = grown->getEditableAgent(index);
        to->state = from->state;
        to->partial = from->partial;
        to->corridor.setCorridor(from->corridor.getTarget(), from->corridor.getPath(), from->corridor.getPathCount());
        to->topologyOptTime = from->topologyOptTime;
        to->desiredSpeed = from->desiredSpeed;
        dtVcopy(to->npos, from->npos);
        dtVcopy(to->dvel, from->dvel);
        dtVcopy(to->nvel, from->nvel);
        dtVcopy(to->vel, from->vel);
        std::copy(std::begin(from->cornerVerts), std::end(from->cornerVerts), std::begin(to->cornerVerts));
        std::copy(std::begin(from->cornerFlags), std::end(from->cornerFlags), std::begin(to->cornerFlags));
        std::copy(std::begin(from->cornerPolys), std::end(from->cornerPolys), std::begin(to->cornerPolys));
        to->ncorners = from->ncorners;
        to->targetState = from->targetState;
        to->targetRef = from->targetRef;
        dtVcopy(to->targetPos, from->targetPos);
        to->targetReplan = from->targetReplan;
        to->targetReplanTime = from->targetReplanTime;
        // Path searches queued in the old crowd are asked for again in the new one.
        if (from->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
            from->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)
            to->targetState = DT_CROWDAGENT_TARGET_REQUESTING;
        moved.emplace_back(a, index);
    }
    for (auto [a, index] : moved) a->crowdIndex_ = index;
    dt_->crowd = std::move(grown);
    return true;
}

void NavigationWorld::RemoveFromCrowd(NavAgent& agent) {
    if (dt_ && agent.crowdIndex_ >= 0) dt_->crowd->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
}

bool NavigationWorld::SnapToMesh(Vec3 point, Vec3& onMesh) const { return dt_ && dt_->SnapToMesh(point, onMesh); }

void NavigationWorld::RequestTarget(NavAgent& agent) {
    dtPolyRef ref;
    Vec3 target;
    if (!dt_->Nearest(agent.destination_, kTargetExtents, ref, target)) return;
    if (!agent.autoBraking) ExtendPastDestination(agent, ref, target);
    const float t[3] = {target.x, target.y, target.z};
    dt_->crowd->requestMoveTarget(agent.crowdIndex_, ref, t);
    agent.sent_ = NavAgent::Sent::Target;
    agent.sentDestination_ = agent.destination_;
}

// The crowd slows an agent down on the last two radii before its target. An agent that must not
// brake gets a target that far beyond its destination, along the last leg of its path, so it
// passes the destination at full speed; arrival is still judged against the real destination.
void NavigationWorld::ExtendPastDestination(const NavAgent& agent, dtPolyRef& ref, Vec3& target) const {
    std::array<float, kMaxPathPolys * 3> corners;
    bool complete = false;
    const int cornerCount =
        StraightPath(ToVec(dt_->crowd->getAgent(agent.crowdIndex_)->npos), target, corners, complete);
    if (!complete || cornerCount < 2) return;
    const Vec3 dir = (ToVec(&corners[size_t(cornerCount - 1) * 3]) - ToVec(&corners[size_t(cornerCount - 2) * 3]))
                         .Flat()
                         .Normalized();
    if (dir == Vec3::Zero()) return;
    const float length = agent.radius * 2 + 0.1f;
    const Vec3 end = target + dir * length;
    const float s[3] = {target.x, target.y, target.z}, e[3] = {end.x, end.y, end.z};
    float t = 0, normal[3];
    std::array<dtPolyRef, 32> polys;
    int count = 0;
    if (dtStatusFailed(dt_->query->raycast(ref, s, e, &dt_->filter, &t, normal, polys.data(), &count, 32)) || count == 0)
        return;
    // Stop a little short of a wall so the target stays inside the last polygon.
    const float reach = std::min(t, 1.0f) * length - 0.05f;
    if (reach <= 0) return;
    float p[3] = {target.x + dir.x * reach, target.y, target.z + dir.z * reach};
    const dtPolyRef last = polys[static_cast<size_t>(count - 1)];
    float h = p[1];
    if (dtStatusSucceed(dt_->query->getPolyHeight(last, p, &h))) p[1] = h;
    ref = last;
    target = ToVec(p);
}

// Hands the agent's wishes (destination, stop, reset) to the crowd once per movement stage, so
// requests repeated or undone between two stages cost nothing.
void NavigationWorld::Reconcile(NavAgent& agent) {
    if (agent.isStopped_) {
        if (agent.sent_ != NavAgent::Sent::Stop) {
            const float zero[3] = {0, 0, 0};
            dt_->crowd->requestMoveVelocity(agent.crowdIndex_, zero);
            agent.sent_ = NavAgent::Sent::Stop;
        }
    } else if (agent.hasDestination_ && !agent.arrived_) {
        if (agent.sent_ != NavAgent::Sent::Target || !(agent.sentDestination_ == agent.destination_))
            RequestTarget(agent);
    } else if (agent.sent_ != NavAgent::Sent::None) {
        dt_->crowd->resetMoveTarget(agent.crowdIndex_);
        agent.sent_ = NavAgent::Sent::None;
    }
}

void NavigationWorld::ApplyParams(NavAgent& agent) {
    const dtCrowdAgentParams& now = dt_->crowd->getAgent(agent.crowdIndex_)->params;
    const dtCrowdAgentParams params = ParamsOf(agent);
    if (params.radius != now.radius || params.height != now.height || params.maxAcceleration != now.maxAcceleration ||
        params.maxSpeed != now.maxSpeed || params.updateFlags != now.updateFlags ||
        params.obstacleAvoidanceType != now.obstacleAvoidanceType)
        dt_->crowd->updateAgentParameters(agent.crowdIndex_, &params);
}

bool NavigationWorld::IsOnMesh(const NavAgent& agent) const {
    if (!dt_ || agent.crowdIndex_ < 0) return false;
    const dtCrowdAgent* ca = dt_->crowd->getAgent(agent.crowdIndex_);
    return ca && ca->active && ca->state == DT_CROWDAGENT_STATE_WALKING;
}

Vec3 NavigationWorld::VelocityOf(const NavAgent& agent) const {
    if (!IsOnMesh(agent)) return {};
    return ToVec(dt_->crowd->getAgent(agent.crowdIndex_)->vel);
}

bool NavigationWorld::PathPendingOf(const NavAgent& agent) const {
    if (!IsOnMesh(agent) || !agent.hasDestination_ || agent.arrived_ || agent.isStopped_) return false;
    if (agent.sent_ != NavAgent::Sent::Target || !(agent.sentDestination_ == agent.destination_)) return true;
    const unsigned char s = dt_->crowd->getAgent(agent.crowdIndex_)->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavigationWorld::HasPathOf(const NavAgent& agent) const {
    if (!IsOnMesh(agent) || !agent.hasDestination_ || agent.arrived_) return false;
    // A destination the crowd found no way to counts as no path.
    return !(agent.sent_ == NavAgent::Sent::Target && agent.sentDestination_ == agent.destination_ &&
             dt_->crowd->getAgent(agent.crowdIndex_)->targetState == DT_CROWDAGENT_TARGET_FAILED);
}

float NavigationWorld::RemainingDistanceOf(const NavAgent& agent) const {
    if (!agent.hasDestination_ || agent.arrived_ || !IsOnMesh(agent)) return 0;
    if (PathPendingOf(agent)) return std::numeric_limits<float>::infinity();
    const dtCrowdAgent* ca = dt_->crowd->getAgent(agent.crowdIndex_);
    if (agent.sent_ != NavAgent::Sent::Target || ca->targetState != DT_CROWDAGENT_TARGET_VALID)
        return Vec3::Distance(ToVec(ca->npos), agent.destination_);
    const dtPathCorridor& corridor = ca->corridor;
    std::array<float, kMaxPathPolys * 3> corners;
    int count = 0;
    if (dtStatusFailed(dt_->query->findStraightPath(corridor.getPos(), corridor.getTarget(), corridor.getPath(),
                                                    corridor.getPathCount(), corners.data(), nullptr, nullptr,
                                                    &count, kMaxPathPolys)))
        return Vec3::Distance(ToVec(ca->npos), agent.destination_);
    float total = 0;
    Vec3 prev = ToVec(ca->npos);
    for (int i = 0; i < count; ++i) {
        const Vec3 c = ToVec(&corners[static_cast<size_t>(i * 3)]);
        total += Vec3::Distance(prev, c);
        prev = c;
    }
    // Without braking the crowd's target lies beyond the destination on the last leg.
    return std::max(total - Vec3::Distance(ToVec(corridor.getTarget()), agent.destination_), 0.0f);
}

bool NavigationWorld::WarpAgent(NavAgent& agent, Vec3 position) {
    if (!dt_) {
        agent.Node().SetPosition(position);
        agent.lastWritten_ = position;
        return false;
    }
    if (agent.crowdIndex_ < 0 && !agent.world_) return false;
    RemoveFromCrowd(agent);
    AddToCrowd(agent, position);
    if (!IsOnMesh(agent)) {
        agent.Node().SetPosition(position);
        agent.lastWritten_ = position;
        return false;
    }
    return true;
}

void NavigationWorld::OnPhase(FramePhase phase) {
    if (phase == FramePhase::PreUpdate) MoveAgents(Time::DeltaTime());
}

void NavigationWorld::MoveAgents(float dt) {
    // Agents whose destruction is pending leave the crowd now rather than at the end of the frame.
    std::erase_if(agents_, [this](const Ref<NavAgent>& r) {
        if (r.IsAlive()) return false;
        if (NavAgent* doomed = r.GetEvenIfDestroyed()) RemoveFromCrowd(*doomed);
        return true;
    });
    if (!dt_ || dt <= 0) return;
    dtCrowd& crowd = *dt_->crowd;

    // Before the crowd step: follow outside moves of the nodes, take up changed settings and hand
    // over the agents' requests.
    for (auto& ref : agents_) {
        NavAgent& a = *ref;
        if (a.crowdIndex_ < 0) continue;
        if (!(a.Node().Position() == a.lastWritten_)) WarpAgent(a, a.Node().Position());
        if (!IsOnMesh(a)) continue;
        ApplyParams(a);
        Reconcile(a);
        a.previousPosition_ = ToVec(crowd.getAgent(a.crowdIndex_)->npos);
    }

    crowd.update(dt, nullptr);

    for (auto& ref : agents_) {
        NavAgent& a = *ref;
        if (!IsOnMesh(a)) continue;
        dtCrowdAgent* ca = crowd.getEditableAgent(a.crowdIndex_);
        if (a.speed <= 0) {
            // Hold still: the crowd would still push the agent aside to resolve overlaps.
            const float held[3] = {a.previousPosition_.x, a.previousPosition_.y, a.previousPosition_.z};
            ca->corridor.movePosition(held, dt_->query.get(), &dt_->filter);
            dtVcopy(ca->npos, ca->corridor.getPos());
            dtVset(ca->vel, 0, 0, 0);
            dtVset(ca->nvel, 0, 0, 0);
            dtVset(ca->dvel, 0, 0, 0);
        }
        const Vec3 pos = ToVec(ca->npos);
        a.Node().SetPosition(pos);
        a.lastWritten_ = a.Node().Position();

        const Vec3 flatVel = ToVec(ca->vel).Flat();
        if (a.updateRotation && flatVel.SqrMagnitude() > 1e-4f) {
            const Quat want = Quat::LookRotation(flatVel.Normalized());
            a.Node().SetRotation(Quat::RotateTowards(a.Node().Rotation(), want, a.angularSpeed * dt));
        }
        if (a.sent_ == NavAgent::Sent::Target && a.hasDestination_ && !a.arrived_ && HasArrived(a, pos)) {
            a.arrived_ = true;
            crowd.resetMoveTarget(a.crowdIndex_);
            a.sent_ = NavAgent::Sent::None;
        }
    }
}

bool NavigationWorld::HasArrived(const NavAgent& agent, Vec3 pos) const {
    const Vec3 dest = agent.destination_;
    const float left = Vec3::Distance(pos, dest);
    if (left <= std::max(agent.stoppingDistance, kArriveEpsilon)) return true;
    if (agent.autoBraking) return false;
    // At full speed the agent may step over the destination, or cut past it on a turn: it arrives
    // when it is within one step of it, or when no path is left before it (the crowd's target lies
    // beyond the destination, see ExtendPastDestination).
    const float step = Vec3::Distance(pos, agent.previousPosition_);
    return left <= step || RemainingDistanceOf(agent) <= std::max(agent.stoppingDistance, step);
}

}  // namespace platform
