/*
 * Keeps one shared table of enabled bodies with their saved motion, for use around a trajectory
 * preview. SaveAll must come before RestoreAll, which writes back whatever the table holds, even
 * the defaults of a body never saved. StartSimulation and EndSimulation form a pair around the
 * preview and leave the saved motion alone.
 */
#include "gameplay/trajectory/PhysicCalculatedBody.h"

#include <algorithm>

#include "platform/core/SceneNode.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void PhysicCalculatedBody::Awake() { _rb = GetComponent<platform::Rigidbody>(); }

void PhysicCalculatedBody::OnEnable() {
    // One entry per body: a second one would make EndSimulation raise the body's OnEndSimulate
    // twice.
    auto it = std::find_if(savedBodies.begin(), savedBodies.end(), [&](const auto& e) { return e.first == this; });
    if (it == savedBodies.end()) savedBodies.emplace_back(this, BodyData{});
}

void PhysicCalculatedBody::OnDisable() {
    // The table holds plain pointers, so a body must leave it before it is destroyed.
    std::erase_if(savedBodies, [&](const auto& e) { return e.first == this; });
}

void PhysicCalculatedBody::SaveAll() {
    for (auto& [body, data] : savedBodies) {
        platform::Rigidbody* rb = body->Rb();
        // RestoreAll skips a body without a Rigidbody too, so its stale entry is not written back.
        if (!rb) continue;
        data = {body->Node().Position(), body->Node().Rotation(), rb->Velocity(), rb->AngularVelocity()};
    }
}

namespace {

// Compared exactly, with no tolerance, so even the smallest drift is put back.
bool Same(platform::Vec3 a, platform::Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(platform::Quat a, platform::Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

}  // namespace

void PhysicCalculatedBody::RestoreAll() {
    // Only what changed is written back: writing a placement teleports the body in the physics
    // world, which rounds its state, so an untouched body is left exactly as it was.
    for (auto& [body, data] : savedBodies) {
        platform::Rigidbody* rb = body->Rb();
        if (!rb) continue;
        platform::SceneNode& node = body->Node();
        // Each value is compared on its own, so a body whose velocity alone changed is not
        // teleported.
        if (!Same(node.Position(), data.position)) node.SetPosition(data.position);
        if (!Same(node.Rotation(), data.rotation)) node.SetRotation(data.rotation);
        if (!Same(rb->Velocity(), data.velocity)) rb->SetVelocity(data.velocity);
        if (!Same(rb->AngularVelocity(), data.angularVelocity)) rb->SetAngularVelocity(data.angularVelocity);
    }
}

void PhysicCalculatedBody::StartSimulation() {
    // A copy: switching components off may unregister bodies.
    auto bodies = savedBodies;
    for (auto& entry : bodies) {
        PhysicCalculatedBody* body = entry.first;
        body->_isSimulate = true;
        for (auto& c : body->_disableBySimulation)
            if (c) c->SetEnabled(false);
        for (auto& r : body->_reactors)
            if (r) r->SetIsSimulationEnabled(true);
    }
}

void PhysicCalculatedBody::EndSimulation() {
    // Copied because enabled components and OnEndSimulate handlers may register or unregister
    // bodies, which would break a loop over the table itself.
    auto bodies = savedBodies;
    for (auto& entry : bodies) {
        PhysicCalculatedBody* body = entry.first;
        body->_isSimulate = false;
        for (auto& c : body->_disableBySimulation)
            if (c) c->SetEnabled(true);
        // A reactor may clear its flag only at the end of the frame, so it can still be muted when
        // OnEndSimulate is raised below.
        for (auto& r : body->_reactors)
            if (r) r->SetIsSimulationEnabled(false);
        // Raised inside the loop: with three bodies, the first one's handlers run while the other
        // two still report IsSimulate.
        body->OnEndSimulate.Invoke();
    }
}

void PhysicCalculatedBody::VisitFields(platform::FieldVisitor& v) {
    v.Field("_disableBySimulation", _disableBySimulation);
    v.Field("_reactors", _reactors);
}

SQUAD_REGISTER_COMPONENT(PhysicCalculatedBody);

}  // namespace gameplay
