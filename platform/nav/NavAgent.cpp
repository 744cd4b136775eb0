#include "platform/nav/NavAgent.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/nav/NavigationWorld.h"

namespace platform {

void NavAgent::OnEnable() { Engine::Current().RequireSystem<NavigationWorld>().Register(*this); }

void NavAgent::OnDisable() {
    if (world_) world_->Unregister(*this);
}

bool NavAgent::SetDestination(Vec3 target) {
    if (!world_ || !world_->IsOnMesh(*this)) return false;
    Vec3 onMesh;
    if (!world_->SnapToMesh(target, onMesh)) return false;
    // Path followers repeat the same destination every physics step: keep the path already planned.
    const bool same = hasDestination_ && !arrived_ && Vec3::Distance(onMesh, destination_) < 0.01f &&
                      (isStopped_ || world_->TargetActive(*this));
    destination_ = onMesh;
    hasDestination_ = true;
    arrived_ = false;
    if (!isStopped_ && !same) world_->RequestTarget(*this);
    return true;
}

Vec3 NavAgent::Destination() const { return hasDestination_ ? destination_ : Node().Position(); }

void NavAgent::SetIsStopped(bool stopped) {
    if (stopped == isStopped_) return;
    isStopped_ = stopped;
    if (!world_ || !world_->IsOnMesh(*this)) return;
    if (stopped) {
        world_->RequestStop(*this);
    } else if (hasDestination_ && !arrived_) {
        world_->RequestTarget(*this);
    }
}

bool NavAgent::IsOnNavMesh() const { return world_ && world_->IsOnMesh(*this); }
Vec3 NavAgent::Velocity() const { return world_ ? world_->VelocityOf(*this) : Vec3{}; }
float NavAgent::RemainingDistance() const { return world_ ? world_->RemainingDistanceOf(*this) : 0.0f; }
bool NavAgent::HasPath() const {
    return hasDestination_ && !arrived_ && IsOnNavMesh() && (isStopped_ || world_->TargetActive(*this));
}
bool NavAgent::PathPending() const { return world_ && world_->PathPendingOf(*this); }

bool NavAgent::Warp(Vec3 position) {
    if (!world_) {
        Node().SetPosition(position);
        return false;
    }
    return world_->WarpAgent(*this, position);
}

void NavAgent::ResetPath() {
    hasDestination_ = false;
    arrived_ = false;
    if (world_) world_->ResetTarget(*this);
}

}  // namespace platform
