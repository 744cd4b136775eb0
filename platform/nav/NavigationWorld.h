#pragma once
// The navigation service: builds a navigation mesh from the walkable geometry of the loaded scenes
// and moves the NavAgents over it with a crowd (avoidance between agents included).
//
// Create it on demand with Engine::RequireSystem<NavigationWorld>() (a NavAgent does so when it is
// enabled). Build() collects every active NavWalkable (walkable surfaces), every solid BoxCollider on
// the layer "Floor" (its top face is walkable) and every NavObstacle (boxes cut out of the walkable
// area) and replaces the mesh; call it when a level has been placed and again
// whenever the geometry changed. Agents move once per frame in the pre-update stage (before
// Update), by game time: a time scale of 0 stops them. Runs are deterministic: agents join the
// crowd in the order they were enabled and the crowd updates them in that order.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/math/Vector.h"
#include "platform/nav/NavBuildSettings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

namespace platform {

class NavAgent;

struct NavPath {
    enum class Status { Complete, Partial, Invalid };
    Status status = Status::Invalid;  // Partial: the end is the reachable point nearest the target
    std::vector<Vec3> corners;        // start, turning points, end; empty when Invalid
};

class NavigationWorld : public EngineSystem {
public:
    NavigationWorld();
    explicit NavigationWorld(NavBuildSettings settings);
    ~NavigationWorld() override;

    // Used by the next Build().
    void SetSettings(const NavBuildSettings& settings) { settings_ = settings; }
    const NavBuildSettings& Settings() const { return settings_; }

    // Replaces the mesh with one built from the current scenes. True when the mesh has at least one
    // polygon; with no walkable geometry the mesh is empty and every agent is off it. A failed build
    // logs an error and leaves an empty mesh. Agents rejoin the crowd at their nodes' positions.
    bool Build();
    bool Rebuild() { return Build(); }
    // Drops the mesh; every agent is off the mesh until the next build.
    void Clear();
    bool HasNavMesh() const { return polygonCount_ > 0; }
    int PolygonCount() const { return polygonCount_; }

    // The mesh point nearest `source` within `maxDistance` metres (horizontally and vertically),
    // or nothing.
    std::optional<Vec3> SamplePosition(Vec3 source, float maxDistance) const;
    // A path over the mesh as a list of corners. Both ends are first moved to the nearest mesh point
    // (within 2 m horizontally and 4 m vertically); Invalid when either has none.
    NavPath CalculatePath(Vec3 from, Vec3 to) const;

    // Agents registered (enabled), on or off the mesh.
    size_t AgentCount() const { return agents_.size(); }

    void OnPhase(FramePhase phase) override;

private:
    friend class NavAgent;
    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    void AddToCrowd(NavAgent& agent, Vec3 position);
    void RemoveFromCrowd(NavAgent& agent);
    bool GrowCrowd();
    bool SnapToMesh(Vec3 point, Vec3& onMesh) const;  // nearest point within the destination search box
    void RequestTarget(NavAgent& agent);
    static constexpr int kMaxPathPolys = 512;
    int StraightPath(Vec3 from, Vec3 to, std::array<float, kMaxPathPolys * 3>& corners, bool& complete) const;
    void ExtendPastDestination(const NavAgent& agent, unsigned int& ref, Vec3& target) const;
    void Reconcile(NavAgent& agent);
    bool HasArrived(const NavAgent& agent, Vec3 position) const;
    void ApplyParams(NavAgent& agent);
    bool IsOnMesh(const NavAgent& agent) const;
    Vec3 VelocityOf(const NavAgent& agent) const;
    float RemainingDistanceOf(const NavAgent& agent) const;
    bool PathPendingOf(const NavAgent& agent) const;
    bool HasPathOf(const NavAgent& agent) const;
    bool WarpAgent(NavAgent& agent, Vec3 position);
    void MoveAgents(float dt);

    NavBuildSettings settings_;
    struct Detour;
    std::unique_ptr<Detour> dt_;
    int polygonCount_ = 0;
    std::vector<Ref<NavAgent>> agents_;  // in the order they were enabled
};

}  // namespace platform
