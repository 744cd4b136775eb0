#pragma once
// Put one material on a group of renderers, or one physics material on a group of colliders.
// The groups are authored (Reset gathers every renderer or collider on the node and below).
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/render/MeshRenderer.h"

namespace gameplay {

class MaterialSetter : public platform::Component {
public:
    void SetMaterial();
    void Reset();
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Material _material;
    std::vector<platform::Ref<platform::MeshRenderer>> _renderers;
};

class PhysicsMaterialSetter : public platform::Component {
public:
    void SetMaterial();
    void Reset();
    void VisitFields(platform::FieldVisitor& v) override;

    platform::PhysicsMaterial _material;
    std::vector<platform::Ref<platform::Collider>> _colliders;
};

}  // namespace gameplay
