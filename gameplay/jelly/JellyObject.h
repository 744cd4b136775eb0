#pragma once
// Makes the mesh of its node wobble: every vertex is a damped spring around its rest position
// (JellyVertex), collisions push the vertices near each contact away from it, and the node's own
// copy of the mesh is rewritten every frame (vertices, normals).
//
// The push point of a contact lies 0.1 m out of the jelly along the contact normal, so the
// surface there is dented inward.
#include <memory>
#include <vector>

#include "gameplay/jelly/JellyVertex.h"
#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace gameplay {

class JellyObject : public platform::Component {
public:
    // Settings.
    float bounceSpeed = 0;  // spring strength
    float fallForce = 0;    // push of a collision
    float stiffness = 0;    // damping per second

    // Pushes every vertex away from `point` (world) with `pressure`.
    void ApplyPressureToPoint(platform::Vec3 point, float pressure);

    const std::vector<JellyVertex>& Vertices() const { return jellyVertices; }
    platform::Mesh* OwnMesh() const { return mesh.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const platform::Collision& collision) override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Ref<platform::MeshFilter> meshFilter;
    std::shared_ptr<platform::Mesh> mesh;
    std::vector<JellyVertex> jellyVertices;
    std::vector<platform::Vec3> currentMeshVertices;
};

}  // namespace gameplay
