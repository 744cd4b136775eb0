#pragma once
// The placement of a node relative to its parent, as saved: LocalPosition, LocalRotation,
// LocalScale, in this order. In save files it is an object of type "persistence.TransformData"
// whose vectors and rotation go through the serializers' surrogates.
#include <optional>
#include <vector>

#include "persistence/SaveValue.h"
#include "platform/core/SceneNode.h"
#include "platform/reflect/FieldVisitor.h"

namespace persistence {

struct TransformData {
    static constexpr const char* kTypeName = "persistence.TransformData";

    platform::Vec3 LocalPosition{0, 0, 0};
    platform::Quat LocalRotation{0, 0, 0, 0};  // all zeros until set, as every field of a new record
    platform::Vec3 LocalScale{0, 0, 0};

    TransformData() = default;
    TransformData(platform::Vec3 position, platform::Quat rotation, platform::Vec3 scale)
        : LocalPosition(position), LocalRotation(rotation), LocalScale(scale) {}
    // The node's local placement.
    explicit TransformData(const platform::SceneNode& node);

    // Writes local position, rotation and scale.
    void ApplyTo(platform::SceneNode& node) const;

    SaveValue ToSaveValue() const;
    // Nullopt when the value is not a TransformData with its three members.
    static std::optional<TransformData> FromSaveValue(const SaveValue& value);

    void VisitFields(platform::FieldVisitor& v) {
        v.Field("LocalPosition", LocalPosition);
        v.Field("LocalRotation", LocalRotation);
        v.Field("LocalScale", LocalScale);
    }
};

// A recorded hierarchy: a node's placement and one record per direct child, in child order
// (no child list for a node without children).
struct TransformNode {
    TransformData NodeTransformData;
    std::optional<std::vector<TransformNode>> ChildrenTransformsData;

    void VisitFields(platform::FieldVisitor& v) {
        v.Field("NodeTransformData", NodeTransformData);
        v.Field("ChildrenTransformsData", ChildrenTransformsData);
    }
};

}  // namespace persistence
