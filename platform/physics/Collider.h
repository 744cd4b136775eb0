#pragma once
// Base of the collider components. A collider gives its node a shape in the physics world.
// Without a Rigidbody on its node or an ancestor it is static and follows its node's placement
// (moved each step when the node moved); with one it is part of that body's shape. A trigger
// collider has no contact response: it only reports overlaps (OnTrigger* callbacks).
// Notifications need a Rigidbody (simulated or kinematic) on at least one side: two static
// colliders never report each other, even when one of them is moved by code.
// Colliders on child nodes of a body are placed in the body's shape when it is (re)built; moving
// such a child relative to its body later takes effect at the next rebuild (a shape change).
// Disabling the component (or deactivating its node) takes it out of the world; every trigger or
// collision it was part of then ends at once with an exit callback to both nodes.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/physics/PhysicsMaterial.h"

namespace platform {

class Rigidbody;

enum class ColliderKind { Box, Sphere, Capsule, Mesh };

class Collider : public Component {
public:
    virtual ColliderKind Kind() const = 0;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    const PhysicsMaterial& Material() const { return material_; }
    void SetMaterial(PhysicsMaterial material);
    // Offset of the shape from the node, in the node's local space.
    Vec3 Center() const { return center_; }
    void SetCenter(Vec3 center);

    // World position of the shape's center (the node's placement applied to Center()).
    Vec3 WorldCenter() const;
    // The point of the collider nearest to `worldPoint`: the point itself when it is inside.
    // Mesh colliders answer for the box around their vertices.
    virtual Vec3 ClosestPoint(Vec3 worldPoint) const = 0;

    // Content fields: isTrigger, center, material {friction, bounciness}, then the shape's own.
    void VisitFields(FieldVisitor& visitor) override;

    // The body this collider is part of (on its node or an ancestor), or null when static.
    // Remembered until the tree changes (see TreeVersion.h): notifications ask for it per pair.
    Rigidbody* AttachedRigidbody() const;
    // The callbacks (CallbackBits) handled by the components of the nodes told about this
    // collider's triggers and collisions: its own node and its body's node. Remembered likewise,
    // so that a "stay" nobody handles is skipped without visiting the components.
    uint8_t NotifiedCallbacks() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Call after any change of the shape so the world rebuilds it before the next step or query.
    void ShapeChanged();

private:
    bool isTrigger_ = false;
    PhysicsMaterial material_;
    Vec3 center_;
    // Finds the body and the callbacks anew when the tree changed since they were found.
    void RefreshAttachment() const;

    mutable Rigidbody* attachedBody_ = nullptr;
    mutable uint8_t notifiedCallbacks_ = 0;
    mutable uint64_t attachmentVersion_ = ~uint64_t(0);  // the tree version they were found at
};

}  // namespace platform
