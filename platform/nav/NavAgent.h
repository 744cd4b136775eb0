#pragma once
// A navigation-mesh agent: moves its node over the navigation mesh toward a destination, steering
// around other agents. The movement itself runs in NavigationWorld's pre-update stage, once per
// frame before Update (see platform/core/Lifecycle.h): it writes the node's world position (on the
// mesh surface) and, with updateRotation, turns the node toward its velocity at angularSpeed.
//
// Enabling the agent adds it to the crowd, disabling or destroying it removes it. An agent enabled
// before any mesh exists joins when NavigationWorld::Build() runs, at its node's position; a
// rebuild puts every agent back at its node's position and renews its destination.
// A node moved by other code between frames takes the agent along (the agent is warped there).
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace platform {

class NavigationWorld;

class NavAgent : public Component {
public:
    // How hard the agent searches for a velocity that avoids the other agents; more samples cost
    // more time per frame (see bench/nav_bench.cpp). None only keeps agents apart by separation.
    enum class Avoidance { None, Low, Medium, Good, High };

    // ---- settings, read every frame (changes take effect on the next movement stage) ----
    float speed = 3.5f;             // metres per second, top speed; 0 holds the agent in place
    float angularSpeed = 120.0f;    // degrees per second, how fast the node turns to its velocity
    float acceleration = 8.0f;      // metres per second squared, for speeding up and braking
    float stoppingDistance = 0.0f;  // metres from the destination at which the agent counts as arrived
    float radius = 0.5f;            // metres, for avoidance between agents
    float height = 2.0f;            // metres
    // Slowing down on the approach to the destination (over the last two radii). Without it the
    // agent passes its destination at full speed and then brakes with its acceleration, which
    // suits agents steered from waypoint to waypoint.
    bool autoBraking = true;
    bool updateRotation = true;     // turn the node toward the direction of travel
    Avoidance avoidance = Avoidance::Good;

    // Asks for a path to the point of the mesh nearest `target`. False (and nothing changes) when the
    // agent is not on the mesh or no mesh point lies near `target`. While stopped, the destination
    // is kept and the agent sets off on Resume().
    bool SetDestination(Vec3 target);
    // The destination on the mesh, or the node's position when there is none.
    Vec3 Destination() const;

    // "Stop and go": a stopped agent brakes with its acceleration and keeps its destination.
    // Requests (destination, stop, resume, reset) reach the crowd at the next movement stage, so
    // repeating them, or stopping and resuming between two frames, costs nothing.
    void Stop() { SetIsStopped(true); }
    void Resume() { SetIsStopped(false); }
    bool IsStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped);

    // In the crowd and standing on a polygon of the mesh.
    bool IsOnNavMesh() const;
    // World metres per second, zero when not on the mesh.
    Vec3 Velocity() const;
    // Metres along the path to the destination; 0 without a destination or after arrival,
    // infinity while the path is still being computed.
    float RemainingDistance() const;
    // A destination was accepted and not yet reached (or reset).
    bool HasPath() const;
    // A path request is waiting for the crowd's next update.
    bool PathPending() const;
    // Moves the agent to the mesh point nearest `position` at once (the node follows); false when
    // no mesh point is near. Without a mesh only the node moves.
    bool Warp(Vec3 position);
    // Forgets the destination; the agent brakes to a stop.
    void ResetPath();

    // Content fields: the settings above by their names ("enabled" is the component's own flag).
    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;

    NavigationWorld* world_ = nullptr;  // set while registered; the world outlives every component
    int crowdIndex_ = -1;               // slot in the crowd, -1 when not in it
    bool isStopped_ = false;
    bool hasDestination_ = false;       // a destination is wanted (kept while stopped)
    bool arrived_ = false;
    Vec3 destination_{};
    Vec3 lastWritten_{};                // node position the world wrote last, to notice outside moves
    Vec3 previousPosition_{};           // before the current crowd step (speed-0 hold, arrival test)
    enum class Sent { None, Target, Stop };
    Sent sent_ = Sent::None;            // what the crowd was last told
    Vec3 sentDestination_{};
};

}  // namespace platform
