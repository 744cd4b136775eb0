/*
 * Throws projectile copies on a timer that starts when the component is enabled. Run waits and
 * calls Throw in turn, and each Throw starts a separate routine that later destroys its copy. A
 * call to Throw from outside is counted the same way and leaves Run's timing alone.
 */
#include "gameplay/trajectory/ProjectileLauncher.h"

#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void ProjectileLauncher::OnEnable() {
    if (TrajectoryBase* preview = _preview.Get()) {
        preview->EnableTrajectory();
        preview->UpdateTrajectory(Node().Position());
    }
    StartRoutine(Run());
}

void ProjectileLauncher::OnDisable() {
    if (TrajectoryBase* preview = _preview.Get()) preview->DisableTrajectory();
}

platform::Routine ProjectileLauncher::Run() {
    co_await platform::Wait::Seconds(_firstDelay);
    // With the default delays the throws come about 0.5, 3 and 5.5 seconds after enabling. A
    // missing template ends only that throw, and the loop tries again after the next interval.
    while (true) {
        Throw();
        co_await platform::Wait::Seconds(_interval);
    }
}

platform::SceneNode* ProjectileLauncher::Throw() {
    std::shared_ptr<platform::Template> projectile = _projectile.Get();
    if (!projectile) {
        platform::Log::Warning("ProjectileLauncher: no projectile template", this);
        return nullptr;
    }
    // Recomputed before the copy exists, so the new projectile cannot get in the way of its own
    // preview.
    if (TrajectoryBase* preview = _preview.Get()) preview->UpdateTrajectory(Node().Position());
    platform::SceneNode* copy = platform::Instantiate(*projectile, Node().Position(), platform::Quat::Identity(), Node().Parent());
    // A copy without a Rigidbody gets no velocity but is still counted and destroyed on time.
    if (auto* body = copy->GetComponent<platform::Rigidbody>()) body->SetVelocity(_velocity);
    ++_thrown;
    // At the default 4 second lifetime and 2.5 second interval, the timer keeps at most two copies
    // alive.
    StartRoutine(DestroyLater(copy));
    return copy;
}

// Takes a Ref and looks the node up after the wait, since the copy may have been destroyed by
// then.
platform::Routine ProjectileLauncher::DestroyLater(platform::Ref<platform::SceneNode> node) {
    co_await platform::Wait::Seconds(_lifetime);
    if (platform::SceneNode* n = node.Get()) n->Destroy();
}

void ProjectileLauncher::VisitFields(platform::FieldVisitor& v) {
    v.Field("_projectile", _projectile);
    v.Field("_velocity", _velocity);
    v.Field("_firstDelay", _firstDelay);
    v.Field("_interval", _interval);
    v.Field("_lifetime", _lifetime);
    v.Field("_preview", _preview);
}

SQUAD_REGISTER_COMPONENT(ProjectileLauncher);

}  // namespace gameplay
