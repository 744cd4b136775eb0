/*
 * Copies a placement between a node, this struct and a typed SaveObject. ToSaveValue and
 * FromSaveValue must agree on the type name and the three member names, since a mismatch makes the
 * read return nullopt.
 */
#include "persistence/scene/TransformData.h"

#include "persistence/SaveTypeNames.h"

namespace persistence {

TransformData::TransformData(const platform::SceneNode& node)
    : LocalPosition(node.LocalPosition()), LocalRotation(node.LocalRotation()), LocalScale(node.LocalScale()) {}

void TransformData::ApplyTo(platform::SceneNode& node) const {
    node.SetLocalPosition(LocalPosition);
    node.SetLocalRotation(LocalRotation);
    node.SetLocalScale(LocalScale);
}

SaveValue TransformData::ToSaveValue() const {
    return SaveObject{kTypeName, {{"LocalPosition", LocalPosition}, {"LocalRotation", LocalRotation}, {"LocalScale", LocalScale}}};
}

std::optional<TransformData> TransformData::FromSaveValue(const SaveValue& value) {
    const SaveObject* object = value.As<SaveObject>();
    if (!object || object->type != kTypeName) return std::nullopt;
    const SaveValue* position = object->Find("LocalPosition");
    const SaveValue* rotation = object->Find("LocalRotation");
    const SaveValue* scale = object->Find("LocalScale");
    // All or nothing: one absent member, or one of another kind such as a rotation saved as a
    // Vec3, rejects the whole value. The return below dereferences the results of As on the
    // strength of these tests.
    if (!position || !rotation || !scale || !position->Is<platform::Vec3>() || !rotation->Is<platform::Quat>() ||
        !scale->Is<platform::Vec3>())
        return std::nullopt;
    return TransformData(*position->As<platform::Vec3>(), *rotation->As<platform::Quat>(), *scale->As<platform::Vec3>());
}

}  // namespace persistence

SQUAD_SAVE_TYPE_NAME(persistence::TransformData::kTypeName);
