/*
 * Keeps the settings of the collider shapes and answers nearest-point questions from them without
 * asking the physics world. Setters store a value and call ShapeChanged(), which passes it on only
 * while the component is active and an engine is current. Enabling registers the collider and
 * disabling removes it. The attached body and the callback mask are cached against the tree
 * version, and their two getters refresh that cache before reading it.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/TreeVersion.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

SQUAD_REGISTER_COMPONENT(BoxCollider);
SQUAD_REGISTER_COMPONENT(SphereCollider);
SQUAD_REGISTER_COMPONENT(CapsuleCollider);
SQUAD_REGISTER_COMPONENT(MeshCollider);

void PhysicsMaterial::VisitFields(FieldVisitor& v) {
    v.Field("friction", friction);
    v.Field("bounciness", bounciness);
}

void Collider::VisitFields(FieldVisitor& v) {
    v.Field("isTrigger", isTrigger_);
    v.Field("center", center_);
    v.Field("material", material_);
    ShapeChanged();  // fields may have been written directly
}

void BoxCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v.Field("size", size_);
}

void SphereCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v.Field("radius", radius_);
}

void CapsuleCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v.Field("radius", radius_);
    v.Field("height", height_);
    v.Field("direction", direction_);
}

void MeshCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v.Field("triangles", triangles_);
}

void Collider::ShapeChanged() {
    if (!IsActiveAndEnabled() || !Engine::HasCurrent()) return;
    if (auto* world = Engine::Current().GetSystem<PhysicsWorld>()) world->ShapeChanged(*this);
}

void Collider::SetIsTrigger(bool trigger) { isTrigger_ = trigger; ShapeChanged(); }
void Collider::SetMaterial(PhysicsMaterial material) { material_ = material; ShapeChanged(); }
void Collider::SetCenter(Vec3 center) { center_ = center; ShapeChanged(); }

// The version number alone decides whether the cache holds: a change to anything read below goes
// unseen until TreeVersion() moves. The initial all-ones version makes the first call do the
// search.
void Collider::RefreshAttachment() const {
    const uint64_t version = TreeVersion();
    if (attachmentVersion_ == version) return;
    attachedBody_ = nullptr;
    // Walks from the collider's own node to the root and stops at the nearest active body. A
    // disabled body is passed over, so an ancestor's body can take its place.
    for (const SceneNode* n = &Node(); n && !attachedBody_; n = n->Parent())
        if (Rigidbody* body = n->GetComponent<Rigidbody>())
            if (body->IsActiveAndEnabled()) attachedBody_ = body;
    notifiedCallbacks_ = 0;
    for (const auto& c : Node().Components()) notifiedCallbacks_ |= c->CallbackMask();
    // With the body on the collider's own node, its components were already counted by the loop
    // above.
    if (attachedBody_ && &attachedBody_->Node() != &Node())
        for (const auto& c : attachedBody_->Node().Components()) notifiedCallbacks_ |= c->CallbackMask();
    attachmentVersion_ = version;
}

Rigidbody* Collider::AttachedRigidbody() const {
    RefreshAttachment();
    return attachedBody_;
}

uint8_t Collider::NotifiedCallbacks() const {
    RefreshAttachment();
    return notifiedCallbacks_;
}

Vec3 Collider::WorldCenter() const { return Node().TransformPoint(center_); }

namespace {

// Mirrored nodes have negative scale. The signs are dropped because a negative half extent would
// give std::clamp a low bound above its high one, which is undefined.
Vec3 AbsScale(const SceneNode& node) {
    Vec3 s = node.LossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// Nearest point of an axis-aligned box (in the collider's unrotated, scaled frame).
Vec3 ClosestOnBox(const Collider& c, Vec3 worldPoint, Vec3 half) {
    Quat rot = c.Node().Rotation();
    Vec3 center = c.WorldCenter();
    Vec3 local = rot.Inverse() * (worldPoint - center);
    // Clamping per axis in the box's own frame leaves an inside point where it is and pulls an
    // outside one to the surface: with half (1, 1, 1), local (3, 0.5, 0) becomes (1, 0.5, 0).
    for (int axis = 0; axis < 3; ++axis) local[axis] = std::clamp(local[axis], -half[axis], half[axis]);
    return center + rot * local;
}

}  // namespace

Vec3 BoxCollider::ClosestPoint(Vec3 worldPoint) const {
    return ClosestOnBox(*this, worldPoint, Vec3::Scale(size_, AbsScale(Node())) * 0.5f);
}

Vec3 SphereCollider::ClosestPoint(Vec3 worldPoint) const {
    Vec3 s = AbsScale(Node());
    // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 at scale
    // (1, 3, 2) gives 1.5.
    float r = radius_ * std::max({s.x, s.y, s.z});
    Vec3 center = WorldCenter();
    Vec3 d = worldPoint - center;
    float len = d.Magnitude();
    // The inside test also covers a point exactly at the center, where len is 0 and the division
    // would fail.
    return len <= r ? worldPoint : center + d * (r / len);
}

// Treats the capsule as a segment with a radius: finds the nearest point on the segment, then
// steps from it toward the query point by at most the radius.
Vec3 CapsuleCollider::ClosestPoint(Vec3 worldPoint) const {
    Vec3 s = AbsScale(Node());
    int a = direction_;
    // The radius scales with the larger of the two axes across the capsule; for direction 1 (y)
    // these are z and x.
    float r = radius_ * std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    // Height includes the caps, so height 2 and radius 0.5 at unit scale leave a half segment of
    // 0.5. A capsule shorter than its two caps gets 0 and acts as a sphere.
    float halfSegment = std::max(height_ * s[a] * 0.5f - r, 0.0f);
    Vec3 axis{};
    axis[a] = 1;
    axis = Node().Rotation() * axis;
    Vec3 center = WorldCenter();
    float t = std::clamp(Vec3::Dot(worldPoint - center, axis), -halfSegment, halfSegment);
    Vec3 onSegment = center + axis * t;
    Vec3 d = worldPoint - onSegment;
    float len = d.Magnitude();
    return len <= r ? worldPoint : onSegment + d * (r / len);
}

Vec3 MeshCollider::ClosestPoint(Vec3 worldPoint) const {
    if (triangles_.empty()) return WorldCenter();
    Vec3 lo = triangles_[0], hi = triangles_[0];
    for (Vec3 v : triangles_)
        for (int axis = 0; axis < 3; ++axis) {
            lo[axis] = std::min(lo[axis], v[axis]);
            hi[axis] = std::max(hi[axis], v[axis]);
        }
    // Around the box's own middle, which may be off the node's origin.
    Vec3 s = AbsScale(Node());
    Quat rot = Node().Rotation();
    // The middle goes through the full node transform, which already applies scale, while the half
    // extents are scaled separately. Vertices spanning x from 2 to 4 give middle 3 and half 1
    // before scaling.
    Vec3 middle = Node().TransformPoint(Center() + (lo + hi) * 0.5f);
    Vec3 half = Vec3::Scale(hi - lo, s) * 0.5f;
    Vec3 local = rot.Inverse() * (worldPoint - middle);
    for (int axis = 0; axis < 3; ++axis) local[axis] = std::clamp(local[axis], -half[axis], half[axis]);
    return middle + rot * local;
}

void Collider::OnEnable() { PhysicsWorld::Current().Register(*this); }

void Collider::OnDisable() {
    if (!Engine::HasCurrent()) return;
    if (auto* world = Engine::Current().GetSystem<PhysicsWorld>()) world->Unregister(*this);
}

void BoxCollider::SetSize(Vec3 size) {
    size_ = {std::max(size.x, 0.0f), std::max(size.y, 0.0f), std::max(size.z, 0.0f)};
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) { radius_ = std::max(radius, 0.0f); ShapeChanged(); }

void CapsuleCollider::SetRadius(float radius) { radius_ = std::max(radius, 0.0f); ShapeChanged(); }
void CapsuleCollider::SetHeight(float height) { height_ = std::max(height, 0.0f); ShapeChanged(); }
// The direction is used as a vector index in ClosestPoint(), so it must stay within 0 to 2; 5
// becomes 2.
void CapsuleCollider::SetDirection(int axis) { direction_ = std::clamp(axis, 0, 2); ShapeChanged(); }

void MeshCollider::SetTriangles(std::vector<Vec3> triangles) {
    // Integer division rounds down to whole triangles: 7 vertices become 6.
    triangles.resize(triangles.size() / 3 * 3);  // a trailing partial triangle is dropped
    triangles_ = std::move(triangles);
    ShapeChanged();
}

}  // namespace platform
