/*
 * Simulates the mesh as independent springs. Start builds the node's mesh, an array of current
 * positions and one JellyVertex per mesh vertex, all sharing the same indices. Collisions change
 * only velocities; Update turns those into positions and writes the array back to the mesh.
 */
#include "gameplay/jelly/JellyObject.h"

#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

using platform::Vec3;

namespace {
constexpr float kPushPointOffset = 0.1f;  // metres out of the jelly, toward what hit it
}

void JellyObject::Awake() { meshFilter = GetComponent<platform::MeshFilter>(); }

void JellyObject::Start() {
    platform::MeshFilter* filter = meshFilter.Get();
    if (!filter || !filter->mesh) {
        platform::Log::Warning("JellyObject: no mesh", this);
        return;
    }
    // The node's own copy: copies of one template must not wobble together.
    // A new mesh rather than a copy of the object: a copy would keep the original's identity.
    mesh = std::make_shared<platform::Mesh>(filter->mesh->Vertices(), filter->mesh->Triangles());
    mesh->name = filter->mesh->name;
    mesh->RecalculateNormals();
    filter->mesh = mesh;
    currentMeshVertices = mesh->Vertices();
    jellyVertices.clear();
    jellyVertices.reserve(currentMeshVertices.size());
    // Rest and current position start equal, so the jelly is still until something pushes it.
    for (size_t i = 0; i < currentMeshVertices.size(); ++i)
        jellyVertices.emplace_back(int(i), currentMeshVertices[i], currentMeshVertices[i]);
}

void JellyObject::Update() {
    if (!mesh) return;
    const float dt = platform::Time::DeltaTime();
    for (JellyVertex& v : jellyVertices) {
        // The order matters: position is stepped with the velocity just updated, which keeps the
        // spring steadier than using the old one. With displacement 1, bounceSpeed 10, stiffness 2
        // and a 0.1 s frame, velocity goes from 0 to -1, damping makes it -0.8, and the
        // displacement falls to 0.92.
        v.UpdateVelocity(bounceSpeed);
        v.Settle(stiffness);
        v.currentVertexPosition += v.currentVelocity * dt;
        currentMeshVertices[size_t(v.verticeIndex)] = v.currentVertexPosition;
    }
    mesh->SetVertices(currentMeshVertices);
    mesh->RecalculateNormals();
}

void JellyObject::OnCollisionEnter(const platform::Collision& collision) {
    // Contacts add up: each one pushes every vertex, so the cost is contacts times vertices.
    for (const platform::ContactPoint& contact : collision.contacts)
        ApplyPressureToPoint(contact.point - contact.normal * kPushPointOffset, fallForce);
}

void JellyObject::ApplyPressureToPoint(Vec3 point, float pressure) {
    // No radius test is needed, since the push fades with distance inside JellyVertex. Before
    // Start has filled the list, or without a mesh, this does nothing.
    for (JellyVertex& v : jellyVertices) v.ApplyPressureToVertex(Node(), point, pressure);
}

void JellyObject::VisitFields(platform::FieldVisitor& v) {
    v.Field("bounceSpeed", bounceSpeed);
    v.Field("fallForce", fallForce);
    v.Field("stiffness", stiffness);
}

SQUAD_REGISTER_COMPONENT(JellyObject);

}  // namespace gameplay
