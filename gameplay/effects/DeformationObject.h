#pragma once
// Dents the mesh of its node where collisions hit it: vertices near a contact are pushed by an
// amount that falls off with distance, each vertex at most `maxDeform` from its untouched place.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/render/Mesh.h"

namespace gameplay {

class DeformationObject : public platform::Component {
public:
    void AddDepresion(platform::Vec3 point, float radius, float damageMultiply);

    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const platform::Collision& collision) override;
    void VisitFields(platform::FieldVisitor& v) override;

    float maxDeform = 0.1f;
    float damageFalloff = 1;
    float _deformRadius = 1;
    float _damageMultiplay = 1;
    platform::Ref<platform::MeshFilter> filter;
    platform::Ref<platform::MeshCollider> coll;
    std::vector<platform::Vec3> startingVerticies;
    std::vector<platform::Vec3> meshVerticies;
};

}  // namespace gameplay
