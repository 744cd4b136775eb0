#pragma once
// A throw-away physics world for previews (a thrown object's path, say): it copies the static
// colliders of the live world (enabled, not triggers, with no body) and its gravity and layer
// ignores when made, takes bodies built from a node tree, and steps only when told, as fast as
// the caller goes. Nothing of it reaches the live world: no live body, node or notification is
// touched, and the live world's own steps do not see it. Main thread; make it, step it, drop it.
#include <cstdint>
#include <memory>

#include "platform/math/Quat.h"
#include "platform/math/Vector.h"

namespace platform {

class PhysicsWorld;
class SceneNode;

class ScratchPhysicsWorld {
public:
    // A copy of `live`'s static colliders; colliders in the subtree of `exclude` stay out.
    explicit ScratchPhysicsWorld(PhysicsWorld& live, const SceneNode* exclude = nullptr);
    ~ScratchPhysicsWorld();
    ScratchPhysicsWorld(const ScratchPhysicsWorld&) = delete;
    ScratchPhysicsWorld& operator=(const ScratchPhysicsWorld&) = delete;

    // The static colliders copied.
    int StaticCount() const;

    // Adds a simulated body shaped by the enabled, non-trigger colliders of `root` and its
    // descendants (inactive nodes count, so a template's prototype or an inactive copy serves),
    // with the mass, drag, gravity use and constraints of the Rigidbody on `root` (defaults when
    // it has none; a kinematic one simulates all the same), placed at `position` and `rotation`
    // with the given velocities (m/s, rad/s). A null root gives a shapeless body of mass 1 that
    // meets nothing. Returns its id.
    int AddBody(const SceneNode* root, Vec3 position, Quat rotation, Vec3 velocity = {}, Vec3 angularVelocity = {});

    // One step of exactly `dt` seconds.
    void Step(float dt);

    Vec3 Position(int body) const;
    Quat Rotation(int body) const;
    Vec3 Velocity(int body) const;
    Vec3 AngularVelocity(int body) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
