#pragma once
// The concrete collider shapes. Sizes are in the node's local space: the node's scale (lossy
// scale) multiplies them when the shape is built.
#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

// Content fields, after the Collider ones: BoxCollider size; SphereCollider radius;
// CapsuleCollider radius, height, direction; MeshCollider triangles.
class BoxCollider : public Collider {
public:
    Vec3 ClosestPoint(Vec3 worldPoint) const override;
    void VisitFields(FieldVisitor& visitor) override;
    ColliderKind Kind() const override { return ColliderKind::Box; }
    Vec3 Size() const { return size_; }  // full edge lengths
    void SetSize(Vec3 size);

private:
    Vec3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    Vec3 ClosestPoint(Vec3 worldPoint) const override;
    void VisitFields(FieldVisitor& visitor) override;
    ColliderKind Kind() const override { return ColliderKind::Sphere; }
    float Radius() const { return radius_; }
    void SetRadius(float radius);

private:
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    Vec3 ClosestPoint(Vec3 worldPoint) const override;
    void VisitFields(FieldVisitor& visitor) override;
    ColliderKind Kind() const override { return ColliderKind::Capsule; }
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    // Total height, end caps included (at least 2 × radius).
    float Height() const { return height_; }
    void SetHeight(float height);
    // Axis of the capsule: 0 = x, 1 = y, 2 = z.
    int Direction() const { return direction_; }
    void SetDirection(int axis);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// A triangle mesh. Static or trigger meshes collide as the exact triangles; on a simulated body
// the convex hull of the vertices is used.
class MeshCollider : public Collider {
public:
    Vec3 ClosestPoint(Vec3 worldPoint) const override;
    void VisitFields(FieldVisitor& visitor) override;
    ColliderKind Kind() const override { return ColliderKind::Mesh; }
    // Three vertices per triangle, local space.
    const std::vector<Vec3>& Triangles() const { return triangles_; }
    void SetTriangles(std::vector<Vec3> triangles);

private:
    std::vector<Vec3> triangles_;
};

}  // namespace platform
