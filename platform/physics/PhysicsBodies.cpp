/*
 * Keeps a Bullet world in step with the scene's colliders and rigid bodies. SyncStructure works
 * out which collision objects should exist, drops stale ones and builds the rest; PushState
 * carries placements, settings and forces into Bullet, and PullState writes the simulated result
 * back to the nodes. They share the proxies, keyed by the instance id of a body or of a standalone
 * collider. A proxy remembers the placement last synced, so a difference from its node means that
 * something outside the simulation moved it. Joint constraints refer to bodies, so they leave the
 * world before a body is freed.
 */
#include <algorithm>

#include "platform/physics/ColliderShapes.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace platform {

PhysicsWorld::Impl::Impl() {
    // Makes Bullet ask needBroadphaseCollision before it stores a new pair. A stored pair is not
    // asked about again, which is why UpdateLayer cleans pairs out by hand.
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(this);
    dispatcher.setNearCallback(&PhysicsDispatcher::NearCallback);
    // A step then refreshes only the boxes of active objects, so code that places a standalone
    // object calls updateSingleAabb itself.
    world.setForceUpdateAllAabbs(false);
    // A moving object's broadphase box reaches half its size ahead: a unit walking at 3 m/s is
    // filed anew (and its pairs searched) every few steps, not every step. Touches are still
    // decided by the narrow phase and the trigger overlap tests.
    broadphase.setVelocityPrediction(1);
}

PhysicsWorld::Impl::~Impl() {
    // Constraints go before the bodies they join. The world holds raw pointers, so objects are
    // taken out before their proxies free them.
    for (auto& c : constraints) world.removeConstraint(c.get());
    for (auto& [key, proxy] : proxies) RemoveFromWorld(*proxy);
}

// Decides whether two objects whose boxes overlap may become a pair. The tests run from group bits
// through ownership and motion to layers and ignored pairs; the first one that fails ends the
// search.
bool PhysicsWorld::Impl::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    // The trigger bit is a mark for queries, not a group to match. A mask made from AllFilter
    // contains it, so if it stayed in, two static triggers would match each other through that bit
    // although their masks leave out StaticFilter.
    const int group0 = p0->m_collisionFilterGroup & ~kTriggerGroup, group1 = p1->m_collisionFilterGroup & ~kTriggerGroup;
    if (!(group0 & p1->m_collisionFilterMask) || !(group1 & p0->m_collisionFilterMask)) return false;
    auto* a = static_cast<const Proxy*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
    auto* b = static_cast<const Proxy*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
    if (!a || !b) return true;
    if (a->owner && a->owner == b->owner) return false;  // parts of one body never touch each other
    // Without a simulated body on either side only triggers report, and only if one side moves
    // with a body (a kinematic one, say a unit walking into a trap).
    bool dynamicA = a->body && !a->kinematic, dynamicB = b->body && !b->kinematic;
    // A kinematic unit against a static wall is dropped, as neither is a trigger. The same unit
    // against a static trap passes: the trap is a trigger and the unit has an owner. A trigger
    // that follows a body has an owner but no body of its own, so it counts as not simulated here.
    if (!dynamicA && !dynamicB && (!(a->trigger || b->trigger) || (!a->owner && !b->owner))) return false;
    // Only a's row is read and either object may come first, so an ignored pair of layers must be
    // set in both rows. The & 31 keeps the index and the shift in range.
    if (layerIgnore[a->layer & 31] & (1u << (b->layer & 31))) return false;
    // Whole-object ignores only when both sides are single colliders; compound bodies filter per
    // collider when contacts are read.
    if (a->partIds.size() == 1 && b->partIds.size() == 1 &&
        ignoredPairs.count(std::minmax(a->partIds[0], b->partIds[0])))
        return false;
    return true;
}

// Removes the constraints from the world before freeing them, and leaves jointsDirty set as the
// sign that joints have to be made again.
void PhysicsWorld::Impl::DropConstraints() {
    for (auto& c : constraints) world.removeConstraint(c.get());
    constraints.clear();
    jointsDirty = true;
}

// Takes the object out by the call that matches how it was added. Nothing is freed: the proxy
// still owns the object, and a proxy without one is left alone.
void PhysicsWorld::Impl::RemoveFromWorld(Proxy& p) {
    if (!p.object) return;
    if (p.body) world.removeRigidBody(static_cast<btRigidBody*>(p.object.get()));
    else world.removeCollisionObject(p.object.get());
}

// Compares what should exist with what does, in three passes: collect, drop, build. Without a
// reported change it returns at once, so the queries can call it every time. Gravity and dt are
// only handed on to BuildBody.
void PhysicsWorld::Impl::SyncStructure(Vec3 gravity, float dt) {
    if (!structureDirty) return;
    structureDirty = false;

    // Ordered maps make both build passes run in ascending id order, whatever order the components
    // were registered in.
    std::map<int64_t, std::vector<Collider*>> wantBody;
    std::map<int64_t, Collider*> wantAlone;
    // A live body gets an entry even if no collider joins it, so it is still simulated; BuildBody
    // gives it an empty shape.
    for (auto& [id, body] : bodies)
        if (Live(body)) wantBody[id];
    for (auto& [id, collider] : colliders) {
        if (!Live(collider)) continue;
        Rigidbody* body = collider->AttachedRigidbody();
        // A body that is not registered cannot carry parts, so its collider stands alone.
        if (body && !bodies.count(body->InstanceId())) body = nullptr;
        // A trigger stays out of its body's compound because Bullet's no-response flag covers a
        // whole collision object, not one child of it.
        if (body && !collider->IsTrigger()) wantBody[body->InstanceId()].push_back(collider);
        else wantAlone[id] = collider;
    }

    bool rebuilt = false;
    // Drop proxies that are gone or changed.
    for (auto it = proxies.begin(); it != proxies.end();) {
        Proxy& p = *it->second;
        bool keep = false;
        if (p.body) {
            auto w = wantBody.find(p.key);
            // Only the pointers are compared, in order, so this is fine even when an old part has
            // been freed. An added, removed or reordered part means a rebuild.
            keep = w != wantBody.end() && w->second == p.parts;
        } else {
            auto w = wantAlone.find(p.key);
            // Being a trigger and following a body are both built into the object's flags and
            // filter group, so a change in either needs a new object.
            keep = w != wantAlone.end() && p.trigger == w->second->IsTrigger() &&
                   p.followsBody == (w->second->AttachedRigidbody() != nullptr);
        }
        // Parts may already be freed here: only their recorded ids are looked at.
        for (int64_t id : p.partIds)
            if (dirtyColliders.count(id)) keep = false;
        if (keep) { ++it; continue; }
        DropConstraints();  // they refer to bodies: never free a body that a constraint still holds
        RemoveFromWorld(p);
        it = proxies.erase(it);
        rebuilt = true;
    }
    dirtyColliders.clear();

    // Changed objects were erased above, so an id missing from proxies means either new or
    // changed.
    for (auto& [id, parts] : wantBody)
        if (!proxies.count(id)) { BuildBody(*bodies[id], parts, gravity, dt); rebuilt = true; }
    for (auto& [id, collider] : wantAlone)
        if (!proxies.count(id)) { BuildAlone(*collider); rebuilt = true; }

    // These tables hold raw pointers to proxies and components, so they are refilled from nothing
    // after proxies have been erased or built.
    proxyOfCollider.clear();
    proxyOfBody.clear();
    proxyOrder.clear();
    for (auto& [id, p] : proxies) {
        proxyOrder.push_back(p.get());
        for (Collider* c : p->parts) proxyOfCollider[c] = p.get();
        if (p->body) proxyOfBody[p->body] = p.get();
    }
    // A build without a drop has not gone through DropConstraints, yet a joint may now find a body
    // it lacked before.
    if (rebuilt) jointsDirty = true;
    // Every collision object is a leaf of one of the broadphase's trees.
    treeRebuilder.Reserve(proxies.size());
}

// Gives the proxy either one bare shape or a compound of its parts. The node, parts and body must
// be set first, as the choice depends on them, and there must be at least one part.
void PhysicsWorld::Impl::BuildShape(Proxy& p, bool convex) {
    Vec3 nodeScale = p.node->LossyScale();
    // PushState compares this with the node's current scale to notice that the shape has to be
    // rebuilt.
    p.syncedScale = nodeScale;
    bool single = p.parts.size() == 1 && &p.parts[0]->Node() == p.node && p.parts[0]->Center() == Vec3{};
    // A standalone collider with a center offset is placed at the offset itself: no one-child
    // compound around it. Bodies keep the compound, whose origin is the body's (its center of mass).
    bool offsetAlone = !p.body && p.parts.size() == 1 && &p.parts[0]->Node() == p.node;
    p.offset = {};
    if (single || offsetAlone) {
        if (offsetAlone) {
            SceneNode& n = *p.node;
            // The offset is in the node's rotated frame with scale already applied: at scale 2 a
            // center of (1, 0, 0) gives (2, 0, 0), wherever the node stands and however it is
            // turned.
            p.offset = n.Rotation().Inverse() * (n.TransformPoint(p.parts[0]->Center()) - n.Position());
        }
        p.shape.root = BuildColliderShape(*p.parts[0], nodeScale, convex, p.shape);
        p.overlap = OverlapShape::Of(*p.shape.root);
        return;
    }
    auto compound = std::make_unique<btCompoundShape>(true, int(p.parts.size()));
    Quat invRot = p.node->Rotation().Inverse();
    // Children are added in the order of p.parts, so child index i in a contact or ray hit means
    // part i. A child's place leaves out the body's scale, since its shape is built at full world
    // scale: with no rotation, a body at (0, 1, 0) and a collider centred at (0, 3, 0) give a
    // local place of (0, 2, 0).
    for (Collider* c : p.parts) {
        SceneNode& cn = c->Node();
        btCollisionShape* child = BuildColliderShape(*c, cn.LossyScale(), convex, p.shape);
        Vec3 worldCenter = cn.TransformPoint(c->Center());
        Vec3 local = invRot * (worldCenter - p.node->Position());
        compound->addChildShape(MakeTransform(local, invRot * cn.Rotation()), child);
    }
    // The raw pointer stays good after the move below, which hands over ownership without moving
    // the compound itself.
    p.shape.root = compound.get();
    p.shape.compound = true;
    p.overlap = {};
    p.shape.shapes.push_back(std::move(compound));
}

// Creates the proxy and its rigid body, adds it to the world and then lets ApplySettings fill in
// the rest. That order matters, because ApplySettings takes the body out of the world and adds it
// again.
void PhysicsWorld::Impl::BuildBody(Rigidbody& body, const std::vector<Collider*>& parts, Vec3 gravity, float dt) {
    auto p = std::make_unique<Proxy>();
    p->key = body.InstanceId();
    p->body = &body;
    // A body is its own owner, so the triggers attached to it, which name it as owner too, are not
    // paired with it.
    p->owner = &body;
    p->parts = parts;
    for (Collider* c : parts) p->partIds.push_back(c->InstanceId());
    p->firstPartId = parts.empty() ? 0 : p->partIds.front();
    p->node = &body.Node();
    p->layer = p->node->Layer();
    p->syncedScale = p->node->LossyScale();
    if (parts.empty()) {
        auto empty = std::make_unique<btCompoundShape>();
        p->shape.root = empty.get();
        p->shape.shapes.push_back(std::move(empty));
    } else {
        BuildShape(*p, true);
    }
    p->syncedPos = p->node->Position();
    p->syncedRot = p->node->Rotation();
    p->motion = std::make_unique<btDefaultMotionState>(MakeTransform(p->syncedPos, p->syncedRot));
    // Mass 0 marks a kinematic body as not simulated. Inertia is left out here, since
    // ApplySettings works it out before the first step.
    btRigidBody::btRigidBodyConstructionInfo info(body.IsKinematic() ? 0 : body.Mass(), p->motion.get(),
                                                  p->shape.root);
    auto rb = std::make_unique<btRigidBody>(info);
    rb->setUserPointer(p.get());
    // The body never falls asleep: a sleeping one would not respond to the forces that PushState
    // applies.
    rb->setActivationState(DISABLE_DEACTIVATION);
    p->object = std::move(rb);
    // Both flags are raised so that ApplySettings sends everything. A rebuilt body thus goes on
    // with the velocity its component reports instead of starting from rest.
    body.PendingState().settingsChanged = true;
    body.PendingState().velocityChanged = true;
    world.addRigidBody(p->Rigid());
    ApplySettings(*p, gravity, dt);
    proxies[p->key] = std::move(p);
}

// Builds a plain collision object for a collider outside any body's shape: static if it has no
// body, kinematic if it follows one.
void PhysicsWorld::Impl::BuildAlone(Collider& collider) {
    auto p = std::make_unique<Proxy>();
    p->key = collider.InstanceId();
    p->parts = {&collider};
    p->partIds = {collider.InstanceId()};
    p->firstPartId = collider.InstanceId();
    p->trigger = collider.IsTrigger();
    p->owner = collider.AttachedRigidbody();
    p->followsBody = p->owner != nullptr;
    p->node = &collider.Node();
    p->layer = p->node->Layer();
    BuildShape(*p, false);
    p->syncedPos = p->node->Position();
    p->syncedRot = p->node->Rotation();
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(p->shape.root);
    obj->setWorldTransform(p->AloneTransform(p->syncedPos, p->syncedRot));
    obj->setInterpolationWorldTransform(obj->getWorldTransform());
    obj->setUserPointer(p.get());
    obj->setFriction(collider.Material().friction);
    obj->setRestitution(collider.Material().bounciness);
    int flags = obj->getCollisionFlags();
    if (p->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    int group = btBroadphaseProxy::StaticFilter;
    // Static objects leave each other out, so scenery is not paired with scenery.
    int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    if (p->followsBody) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // A static object's mask leaves out StaticFilter but contains KinematicFilter, so a
        // trigger carried by a body can meet a static collider.
        group = btBroadphaseProxy::KinematicFilter;
        mask = btBroadphaseProxy::AllFilter;
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    // Lets NearestRayHit turn a trigger away by its group bits alone.
    if (p->trigger) group |= kTriggerGroup;
    obj->setCollisionFlags(flags);
    p->object = std::move(obj);
    world.addCollisionObject(p->object.get(), group, mask);
    proxies[p->key] = std::move(p);
}

// A factor of 0 stops motion along that world axis: freezing only Y gives (1, 0, 1).
btVector3 PhysicsWorld::Impl::LinearFactor(uint32_t c) {
    return {c & kFreezePositionX ? 0.f : 1.f, c & kFreezePositionY ? 0.f : 1.f, c & kFreezePositionZ ? 0.f : 1.f};
}

btVector3 PhysicsWorld::Impl::AngularFactor(uint32_t c) {
    return {c & kFreezeRotationX ? 0.f : 1.f, c & kFreezeRotationY ? 0.f : 1.f, c & kFreezeRotationZ ? 0.f : 1.f};
}

// Sends settings and velocity only when they are marked as changed, and clears the marks. The body
// must already be in the world.
void PhysicsWorld::Impl::ApplySettings(Proxy& p, Vec3 gravity, float dt) {
    Rigidbody& body = *p.body;
    btRigidBody* rb = p.Rigid();
    auto& pending = body.PendingState();
    if (pending.settingsChanged) {
        pending.settingsChanged = false;
        // Bullet marks a body of mass 0 static; a body made kinematic carries that mark, which must
        // not survive a switch to simulated.
        int flags = rb->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (body.IsKinematic()) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            rb->setMassProps(0, btVector3(0, 0, 0));
        } else {
            // An empty shape has no extent to derive inertia from, so a tenth of the mass is used
            // on each axis: 0.5 for a mass of 5.
            btVector3 inertia(0, 0, 0);
            if (!p.parts.empty()) p.shape.root->calculateLocalInertia(body.Mass(), inertia);
            else inertia = btVector3(1, 1, 1) * body.Mass() * btScalar(0.1);
            rb->setMassProps(body.Mass(), inertia);
        }
        rb->setCollisionFlags(flags);
        // setMassProps changes only the local inertia; the world-space tensor is derived from it
        // here.
        rb->updateInertiaTensor();
        // The converted damping holds for the dt it was made with.
        rb->setDamping(BulletDamping(body.Drag(), dt), BulletDamping(body.AngularDrag(), dt));
        rb->setLinearFactor(LinearFactor(body.Constraints()));
        rb->setAngularFactor(AngularFactor(body.Constraints()));
        if (body.UseGravity()) {
            rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rb->setGravity(ToBt(gravity));
        } else {
            // Without this flag, adding the body again below would give it the world's gravity.
            rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rb->setGravity(btVector3(0, 0, 0));
        }
        if (!p.parts.empty()) {
            // Bullet keeps one friction and one bounciness per object, so a body with several
            // colliders takes those of its first.
            rb->setFriction(p.parts[0]->Material().friction);
            rb->setRestitution(p.parts[0]->Material().bounciness);
        }
        // Re-insert so the broadphase pairs match the new kinematic state. Kinematic bodies get
        // their own group (Bullet would file them as static) so they meet static triggers.
        p.kinematic = body.IsKinematic();
        // p.kinematic has to be up to date by now, because adding the body can ask
        // needBroadphaseCollision about new pairs at once.
        world.removeRigidBody(rb);
        world.addRigidBody(rb, p.kinematic ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter,
                           btBroadphaseProxy::AllFilter);
    }
    // Sent only after an explicit change; otherwise the solver's own result stands.
    if (pending.velocityChanged) {
        pending.velocityChanged = false;
        rb->setLinearVelocity(ToBt(body.Velocity()));
        rb->setAngularVelocity(ToBt(body.AngularVelocity()));
    }
}

// Pairs accepted under the old layer would stay in the cache, so they are removed when the layer
// changes.
void PhysicsWorld::Impl::UpdateLayer(Proxy& p) {
    int layer = p.node->Layer();
    if (layer == p.layer) return;
    p.layer = layer;
    if (btBroadphaseProxy* h = p.object->getBroadphaseHandle())
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(h, &dispatcher);
}

// Pushes node placements, settings, forces and kinematic moves into Bullet.
void PhysicsWorld::Impl::PushState(Vec3 gravity, float dt) {
    // Collected first and handled after the loop, because a rebuild refills proxyOrder while it
    // would still be walked.
    std::vector<int64_t> rescaled;
    for (Proxy* pp : proxyOrder) {
        Proxy& p = *pp;
        const int64_t key = p.key;
        UpdateLayer(p);
        // Skipped before its pending moves and forces are read, so none are spent on the old
        // shape.
        if (!(p.node->LossyScale() == p.syncedScale)) { rescaled.push_back(key); continue; }
        Vec3 pos = p.node->Position();
        Quat rot = p.node->Rotation();
        bool moved = !(pos.x == p.syncedPos.x && pos.y == p.syncedPos.y && pos.z == p.syncedPos.z &&
                       rot.x == p.syncedRot.x && rot.y == p.syncedRot.y && rot.z == p.syncedRot.z &&
                       rot.w == p.syncedRot.w);
        if (!p.body) {
            if (moved) {
                p.object->setWorldTransform(p.AloneTransform(pos, rot));
                p.object->setInterpolationWorldTransform(p.object->getWorldTransform());
                world.updateSingleAabb(p.object.get());
                p.syncedPos = pos;
                p.syncedRot = rot;
            }
            continue;
        }
        // Settings go first, as the impulses below are divided by the mass set here.
        ApplySettings(p, gravity, dt);
        btRigidBody* rb = p.Rigid();
        auto& pending = p.body->PendingState();
        // A requested move wins over the node's own placement.
        if (pending.hasMovePosition) pos = pending.movePosition, moved = true;
        if (pending.hasMoveRotation) rot = pending.moveRotation, moved = true;
        pending.hasMovePosition = pending.hasMoveRotation = false;
        // Uses the last synced position, so it must come before syncedPos is overwritten: a move
        // from x = 0 to 0.1 with dt 0.02 gives 5 m/s. For a simulated body it keeps the speed from
        // before the solver changes it.
        p.preStepVelocity = p.body->IsKinematic() ? (pos - p.syncedPos) / dt : FromBt(rb->getLinearVelocity());
        if (p.body->IsKinematic()) {
            // Bullet derives the kinematic velocity from the motion state's new placement.
            p.motion->setWorldTransform(MakeTransform(pos, rot));
        } else if (moved) {
            // A simulated body placed from outside jumps there and keeps its velocity. Every copy
            // of its placement is written, so no old one remains to interpolate from.
            btTransform t = MakeTransform(pos, rot);
            rb->setWorldTransform(t);
            rb->setInterpolationWorldTransform(t);
            p.motion->setWorldTransform(t);
        }
        p.syncedPos = pos;
        p.syncedRot = rot;
        if (!p.body->IsKinematic()) {
            // Bullet spreads a force over the step but applies an impulse at once: on a mass of 2,
            // an impulse of 4 adds 2 m/s, while a force of 4 adds 0.04 m/s in a step of 0.02 s.
            if (!(pending.force == Vec3{})) rb->applyCentralForce(ToBt(pending.force));
            if (!(pending.impulse == Vec3{})) rb->applyCentralImpulse(ToBt(pending.impulse));
            if (!(pending.torque == Vec3{})) rb->applyTorque(ToBt(pending.torque));
            if (!(pending.angularImpulse == Vec3{})) rb->applyTorqueImpulse(ToBt(pending.angularImpulse));
        }
        // Cleared for kinematic bodies too, so forces given to one do not pile up and fire when it
        // becomes simulated.
        pending.force = pending.impulse = pending.torque = pending.angularImpulse = Vec3{};
    }
    for (int64_t key : rescaled) {
        // A scale change rebuilds the shape; the rebuild reads the node's placement afresh.
        for (int64_t id : proxies[key]->partIds) dirtyColliders.insert(id);
        structureDirty = true;
    }
    if (!rescaled.empty()) {
        SyncStructure(gravity, dt);
        PushState(gravity, dt);
    }
}

// Writes simulated bodies back to their nodes and kinematic targets to theirs.
void PhysicsWorld::Impl::PullState() {
    for (Proxy* pp : proxyOrder) {
        Proxy& p = *pp;
        if (!p.body) continue;
        btRigidBody* rb = p.Rigid();
        uint32_t c = p.body->Constraints();
        Vec3 pos, vel, ang;
        Quat rot;
        if (p.body->IsKinematic()) {
            // PushState left the target here, so the node lands on it exactly.
            pos = p.syncedPos;
            rot = p.syncedRot;
        } else {
            const btTransform& t = rb->getWorldTransform();
            pos = FromBt(t.getOrigin());
            rot = FromBt(t.getRotation());
            vel = FromBt(rb->getLinearVelocity());
            ang = FromBt(rb->getAngularVelocity());
            // Locks are exact: solver drift on a locked axis is undone.
            for (int axis = 0; axis < 3; ++axis)
                if (c & (uint32_t(kFreezePositionX) << axis)) { pos[axis] = p.syncedPos[axis]; vel[axis] = 0; }
            // The X flag is shifted by the axis index, here and above, so the X, Y and Z flags
            // must be neighbouring bits.
            for (int axis = 0; axis < 3; ++axis)
                if (c & (uint32_t(kFreezeRotationX) << axis)) ang[axis] = 0;
            // The orientation is restored only when all three axes are locked. With X and Z
            // locked, the spin about them is removed but the solver's rotation stays.
            if ((c & kFreezeRotation) == kFreezeRotation) rot = p.syncedRot;
            if (c) {
                btTransform fixed = MakeTransform(pos, rot);
                rb->setWorldTransform(fixed);
                rb->setInterpolationWorldTransform(fixed);
                rb->setLinearVelocity(ToBt(vel));
                rb->setAngularVelocity(ToBt(ang));
            }
        }
        p.node->SetPosition(pos);
        p.node->SetRotation(rot);
        // Read back instead of copied from pos: the node may round what it is given, and
        // PushState's exact comparison would take that for a move from outside.
        p.syncedPos = p.node->Position();
        p.syncedRot = p.node->Rotation();
        p.body->StoreSimulatedVelocity(vel, ang);
    }
    // Standalone triggers under a body follow their node, which may just have moved.
    for (Proxy* pp : proxyOrder) {
        Proxy& p = *pp;
        // Standalone objects without a body wait for PushState, which moves them when their node
        // changes.
        if (p.body || !p.followsBody) continue;
        Vec3 pos = p.node->Position();
        Quat rot = p.node->Rotation();
        p.object->setWorldTransform(p.AloneTransform(pos, rot));
        p.object->setInterpolationWorldTransform(p.object->getWorldTransform());
        world.updateSingleAabb(p.object.get());
        // Recorded so that the next PushState does not see the same move again.
        p.syncedPos = pos;
        p.syncedRot = rot;
    }
}

}  // namespace platform
