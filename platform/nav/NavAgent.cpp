/*
 * Holds the agent's side of navigation: it records what is wanted and leaves the movement to
 * NavigationWorld. Enabling registers the agent with the world, and SetDestination, SetIsStopped
 * and ResetPath then change flags that the world reads at its movement stage. State queries are
 * forwarded to the world and fall back to zero or false while the agent is unregistered.
 */
#include "platform/nav/NavAgent.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

void NavAgent::VisitFields(FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("angularSpeed", angularSpeed);
    v.Field("acceleration", acceleration);
    v.Field("stoppingDistance", stoppingDistance);
    v.Field("radius", radius);
    v.Field("height", height);
    v.Field("autoBraking", autoBraking);
    v.Field("updateRotation", updateRotation);
    v.Field("avoidance", avoidance);
}

void NavAgent::OnEnable() { Engine::Current().RequireSystem<NavigationWorld>().Register(*this); }

void NavAgent::OnDisable() {
    // The pointer is set only while registered, so an agent that never joined has nothing to undo.
    if (world_) world_->Unregister(*this);
}

bool NavAgent::SetDestination(Vec3 target) {
    if (!world_ || !world_->IsOnMesh(*this)) return false;
    Vec3 onMesh;
    // Both rejections come before any member is written, so a failed request keeps the earlier
    // destination.
    if (!world_->SnapToMesh(target, onMesh)) return false;
    // The same destination again after arrival stays arrived (path followers repeat it every step).
    if (!(hasDestination_ && arrived_ && Vec3::Distance(onMesh, destination_) < 0.01f)) arrived_ = false;
    // Stores the snapped point, not the raw target, so the repeat test above compares two mesh
    // points.
    destination_ = onMesh;
    hasDestination_ = true;
    return true;
}

Vec3 NavAgent::Destination() const { return hasDestination_ ? destination_ : Node().Position(); }

void NavAgent::SetIsStopped(bool stopped) { isStopped_ = stopped; }

bool NavAgent::IsOnNavMesh() const { return world_ && world_->IsOnMesh(*this); }
Vec3 NavAgent::Velocity() const { return world_ ? world_->VelocityOf(*this) : Vec3{}; }
float NavAgent::RemainingDistance() const { return world_ ? world_->RemainingDistanceOf(*this) : 0.0f; }
bool NavAgent::HasPath() const { return world_ && world_->HasPathOf(*this); }
bool NavAgent::PathPending() const { return world_ && world_->PathPendingOf(*this); }

bool NavAgent::Warp(Vec3 position) {
    if (!world_) {
        // Without a world there is no mesh to snap to: the node takes the raw position and the
        // caller still gets false.
        Node().SetPosition(position);
        return false;
    }
    return world_->WarpAgent(*this, position);
}

void NavAgent::ResetPath() {
    // The stopped flag is kept, so a stopped agent needs Resume() before it follows a new
    // destination.
    hasDestination_ = false;
    arrived_ = false;
}

SQUAD_REGISTER_ENUM(NavAgent::Avoidance, {NavAgent::Avoidance::None, "None"}, {NavAgent::Avoidance::Low, "Low"},
                    {NavAgent::Avoidance::Medium, "Medium"}, {NavAgent::Avoidance::Good, "Good"},
                    {NavAgent::Avoidance::High, "High"});
SQUAD_REGISTER_COMPONENT(NavAgent);

}  // namespace platform
