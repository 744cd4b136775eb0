/*
 * Dents a mesh where collisions touch it. Start keeps the undeformed vertices and a working copy;
 * each contact then goes through AddDepresion, which moves nearby vertices of the copy and writes
 * it to the mesh and the collider. Dents add up, since the copy is not restored between hits.
 */
#include "gameplay/effects/DeformationObject.h"

#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collision.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

using platform::Vec3;

void DeformationObject::Awake() {
    filter = Node().GetComponent<platform::MeshFilter>();
    coll = Node().GetComponent<platform::MeshCollider>();
}

void DeformationObject::Start() {
    if (!filter || !filter->mesh) {
        platform::Log::Warning("DeformationObject: no mesh", this);
        return;
    }
    startingVerticies = filter->mesh->Vertices();
    meshVerticies = startingVerticies;
}

void DeformationObject::OnCollisionEnter(const platform::Collision& collision) {
    for (const platform::ContactPoint& contact : collision.contacts) AddDepresion(contact.point, _deformRadius, _damageMultiplay);
}

void DeformationObject::AddDepresion(Vec3 point, float radius, float damageMultiply) {
    if (!filter || !filter->mesh || meshVerticies.size() != startingVerticies.size()) return;
    const Vec3 local = Node().InverseTransformPoint(point);
    auto push = [&](float coordinate, float c) {
        return platform::mathf::Clamp(coordinate * c, 0.0f, maxDeform) * damageMultiply;
    };
    for (size_t i = 0; i < meshVerticies.size(); ++i) {
        Vec3& vertex = meshVerticies[i];
        const float distance = Vec3::Distance(vertex, local);
        // The radius test also keeps a zero radius from reaching the division below. A vertex
        // already maxDeform or more from its starting place is not moved again.
        if (distance >= radius || Vec3::Distance(vertex, startingVerticies[i]) >= maxDeform) continue;
        // With damageFalloff 1, a vertex at the contact point gets 1 and one at half the radius
        // gets 0.5.
        const float c = 1 - (distance / radius) * damageFalloff;
        vertex = {vertex.x - push(local.x, c), vertex.y - push(local.y, c), vertex.z - push(local.z, c)};
    }
    filter->mesh->SetVertices(meshVerticies);
    // The collider takes its triangles from the mesh, so the mesh must receive the new vertices
    // first.
    if (coll) coll->SetTriangles(filter->mesh->TriangleSoup());
}

void DeformationObject::VisitFields(platform::FieldVisitor& v) {
    v.Field("maxDeform", maxDeform);
    v.Field("damageFalloff", damageFalloff);
    v.Field("_deformRadius", _deformRadius);
    v.Field("_damageMultiplay", _damageMultiplay);
}

SQUAD_REGISTER_COMPONENT(DeformationObject);

}  // namespace gameplay
