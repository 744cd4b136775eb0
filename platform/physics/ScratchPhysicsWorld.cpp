/*
 * Builds a separate Bullet world beside the live one and steps it on demand. The constructor
 * copies gravity, layer ignores and static colliders once; AddBody turns a node tree into a rigid
 * body and returns its index in `bodies`; Step advances them all, and the getters read the result
 * by that index. Nodes are read only while copying, so moving them later changes nothing here.
 */
#include "platform/physics/ScratchPhysicsWorld.h"

#include "platform/core/Assert.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace platform {

namespace {

// A node counts as part of its own subtree. A null `root` contains nothing, so a null `exclude`
// leaves no collider out.
bool InSubtree(const SceneNode* node, const SceneNode* root) {
    if (!root) return false;
    for (const SceneNode* n = node; n; n = n->Parent())
        if (n == root) return true;
    return false;
}

// Whether `node` is shown below `root` when `root` itself is shown: the own flags on the way.
bool ActiveBelow(const SceneNode& node, const SceneNode& root) {
    // The walk stops before `root`, so its own flag is never read and an inactive root can still
    // supply parts.
    for (const SceneNode* n = &node; n && n != &root; n = n->Parent())
        if (!n->ActiveSelf()) return false;
    return true;
}

}  // namespace

// Member order matters: the world is built from the four members above it and must be destroyed
// before them.
struct ScratchPhysicsWorld::Impl : btOverlapFilterCallback {
    // Bullet holds plain pointers to these parts, so `object` comes last and is destroyed first,
    // before the motion state and shape it uses.
    struct Object {
        ShapeSet shape;
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btCollisionObject> object;
        int layer = 0;
        float drag = 0, angularDrag = 0;
        // Valid only for entries of `bodies`; those in `statics` hold a plain btCollisionObject.
        btRigidBody* Rigid() const { return static_cast<btRigidBody*>(object.get()); }
    };

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<Object>> statics;
    std::vector<std::unique_ptr<Object>> bodies;
    uint32_t layerIgnore[Layers::kCount] = {};
    float dampingStep = 0;  // the step the bodies' damping was worked out for

    const btRigidBody& At(int id) const {
        SQUAD_ASSERT(id >= 0 && size_t(id) < bodies.size(), "ScratchPhysicsWorld: no body with this id");
        return *bodies[size_t(id)]->Rigid();
    }

    Impl() { broadphase.getOverlappingPairCache()->setOverlapFilterCallback(this); }
    // Objects leave the world before the vectors free them, or the world's own destructor would
    // meet dangling pointers.
    ~Impl() override {
        for (auto& b : bodies) world.removeRigidBody(b->Rigid());
        for (auto& s : statics) world.removeCollisionObject(s->object.get());
    }

    // Both sides must accept each other's group before layers are looked at. With layers 3 and 5,
    // bit 5 (value 32) of layerIgnore[3] blocks the pair. Only the first object's row is read, so
    // the table has to be symmetric for the order of the pair not to matter.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return !(layerIgnore[a->getUserIndex() & 31] & (1u << (b->getUserIndex() & 31)));
    }
};

ScratchPhysicsWorld::ScratchPhysicsWorld(PhysicsWorld& live, const SceneNode* exclude) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.world.setGravity(ToBt(live.Gravity()));
    std::copy(std::begin(live.impl_->layerIgnore), std::end(live.impl_->layerIgnore), std::begin(m.layerIgnore));
    // The live world's registry is keyed by instance id, so the copy is made in a fixed order.
    for (const auto& [id, collider] : live.impl_->colliders) {
        // Any attached body keeps a collider out, kinematic or not.
        if (!collider->IsActiveAndEnabled() || collider->IsTrigger() || collider->AttachedRigidbody()) continue;
        const SceneNode& node = collider->Node();
        if (InSubtree(&node, exclude)) continue;
        auto o = std::make_unique<Impl::Object>();
        o->shape.root = BuildColliderShape(*collider, node.LossyScale(), false, o->shape);
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(o->shape.root);
        obj->setWorldTransform(btTransform(ToBt(node.Rotation()), ToBt(node.TransformPoint(collider->Center()))));
        obj->setFriction(collider->Material().friction);
        obj->setRestitution(collider->Material().bounciness);
        obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        o->layer = node.Layer();
        obj->setUserIndex(o->layer);
        o->object = std::move(obj);
        // The mask clears the static bit, so two static objects never form a pair.
        m.world.addCollisionObject(o->object.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        m.statics.push_back(std::move(o));
    }
}

ScratchPhysicsWorld::~ScratchPhysicsWorld() = default;

int ScratchPhysicsWorld::StaticCount() const { return static_cast<int>(impl_->statics.size()); }

int ScratchPhysicsWorld::AddBody(const SceneNode* rootNode, Vec3 position, Quat rotation, Vec3 velocity, Vec3 angularVelocity) {
    Impl& m = *impl_;
    auto o = std::make_unique<Impl::Object>();
    std::vector<Collider*> parts;
    if (rootNode)
        for (Collider* c : rootNode->GetComponentsInChildren<Collider>(true))
            if (c->Enabled() && !c->IsTrigger() && ActiveBelow(c->Node(), *rootNode)) parts.push_back(c);

    // A Bullet shape is centred on its body's origin, so a lone collider can be used directly only
    // when it sits on the root with no offset. Anything else, no parts included, goes through a
    // compound.
    const bool single = parts.size() == 1 && &parts[0]->Node() == rootNode && parts[0]->Center() == Vec3{};
    if (single) {
        o->shape.root = BuildColliderShape(*parts[0], rootNode->LossyScale(), true, o->shape);
    } else {
        // The shape in the root's frame, as if the root stood at `position` turned by `rotation`.
        // Parts are empty without a root.
        const Quat invRot = parts.empty() ? Quat::Identity() : rootNode->Rotation().Inverse();
        auto compound = std::make_unique<btCompoundShape>(true, int(parts.size()));
        for (Collider* c : parts) {
            const SceneNode& cn = c->Node();
            btCollisionShape* child = BuildColliderShape(*c, cn.LossyScale(), true, o->shape);
            // Undoes the root's placement: with an unturned root at (10, 0, 0), a collider centred
            // at (12, 1, 0) lands at (2, 1, 0).
            Vec3 local = invRot * (cn.TransformPoint(c->Center()) - rootNode->Position());
            compound->addChildShape(MakeTransform(local, invRot * cn.Rotation()), child);
        }
        // The plain pointer is taken before the move below; the compound itself stays where it is,
        // now owned by `shapes`.
        o->shape.root = compound.get();
        o->shape.compound = true;
        o->shape.shapes.push_back(std::move(compound));
    }

    const Rigidbody* settings = rootNode ? rootNode->GetComponent<Rigidbody>() : nullptr;
    const float mass = settings ? settings->Mass() : 1.0f;
    btVector3 inertia(0, 0, 0);
    if (!parts.empty()) o->shape.root->calculateLocalInertia(mass, inertia);
    else inertia = btVector3(1, 1, 1) * mass * btScalar(0.1);
    o->motion = std::make_unique<btDefaultMotionState>(MakeTransform(position, rotation));
    btRigidBody::btRigidBodyConstructionInfo info(mass, o->motion.get(), o->shape.root, inertia);
    auto rb = std::make_unique<btRigidBody>(info);
    // Bullet would otherwise put a slow body to sleep, and it would stop moving in later steps.
    rb->setActivationState(DISABLE_DEACTIVATION);
    const uint32_t constraints = settings ? settings->Constraints() : 0;
    rb->setLinearFactor(PhysicsWorld::Impl::LinearFactor(constraints));
    rb->setAngularFactor(PhysicsWorld::Impl::AngularFactor(constraints));
    if (!parts.empty()) {
        // Bullet keeps one friction and one restitution per body, so the first part speaks for
        // all.
        rb->setFriction(parts[0]->Material().friction);
        rb->setRestitution(parts[0]->Material().bounciness);
    }
    o->drag = settings ? settings->Drag() : 0.0f;
    o->angularDrag = settings ? settings->AngularDrag() : 0.05f;
    o->layer = rootNode ? rootNode->Layer() : 0;
    // Set before the body is added, because needBroadphaseCollision reads it as soon as pairs are
    // formed.
    rb->setUserIndex(o->layer);
    btRigidBody* raw = rb.get();
    o->object = std::move(rb);
    m.world.addRigidBody(raw, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Must follow addRigidBody, which gives the body the world's gravity and would overwrite a
    // zero set earlier.
    if (settings && !settings->UseGravity()) {
        raw->setFlags(raw->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        raw->setGravity(btVector3(0, 0, 0));
    }
    // Locked axes carry no velocity, as on a live body.
    raw->setLinearVelocity(ToBt(velocity) * raw->getLinearFactor());
    raw->setAngularVelocity(ToBt(angularVelocity) * raw->getAngularFactor());
    // Step never runs with a zero `dt`, so this forces the next one to work out damping again, the
    // new body's included.
    m.dampingStep = 0;
    m.bodies.push_back(std::move(o));
    return static_cast<int>(m.bodies.size()) - 1;
}

void ScratchPhysicsWorld::Step(float dt) {
    Impl& m = *impl_;
    if (dt <= 0) return;
    // Bullet's damping depends on the step length as well as the drag, so a change of `dt` makes
    // the stored values stale.
    if (m.dampingStep != dt) {
        for (auto& b : m.bodies) b->Rigid()->setDamping(BulletDamping(b->drag, dt), BulletDamping(b->angularDrag, dt));
        m.dampingStep = dt;
    }
    // Zero substeps makes Bullet advance by `dt` itself. By default it gathers time into 1/60 s
    // steps, so a step of 0.01 could move nothing.
    m.world.stepSimulation(dt, 0);
}

// This is where the root node would stand, not the middle of its colliders.
Vec3 ScratchPhysicsWorld::Position(int body) const { return FromBt(impl_->At(body).getWorldTransform().getOrigin()); }
Quat ScratchPhysicsWorld::Rotation(int body) const { return FromBt(impl_->At(body).getWorldTransform().getRotation()); }
Vec3 ScratchPhysicsWorld::Velocity(int body) const { return FromBt(impl_->At(body).getLinearVelocity()); }
Vec3 ScratchPhysicsWorld::AngularVelocity(int body) const { return FromBt(impl_->At(body).getAngularVelocity()); }

}  // namespace platform
