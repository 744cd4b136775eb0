#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

void Collider::ShapeChanged() {
    if (!IsActiveAndEnabled() || !Engine::HasCurrent()) return;
    if (auto* world = Engine::Current().GetSystem<PhysicsWorld>()) world->ShapeChanged(*this);
}

void Collider::SetIsTrigger(bool trigger) { isTrigger_ = trigger; ShapeChanged(); }
void Collider::SetMaterial(PhysicsMaterial material) { material_ = material; ShapeChanged(); }
void Collider::SetCenter(Vec3 center) { center_ = center; ShapeChanged(); }

Rigidbody* Collider::AttachedRigidbody() const {
    for (const SceneNode* n = &Node(); n; n = n->Parent())
        if (Rigidbody* body = n->GetComponent<Rigidbody>())
            if (body->IsActiveAndEnabled()) return body;
    return nullptr;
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
void CapsuleCollider::SetDirection(int axis) { direction_ = std::clamp(axis, 0, 2); ShapeChanged(); }

void MeshCollider::SetTriangles(std::vector<Vec3> triangles) {
    triangles.resize(triangles.size() / 3 * 3);  // a trailing partial triangle is dropped
    triangles_ = std::move(triangles);
    ShapeChanged();
}

}  // namespace platform
