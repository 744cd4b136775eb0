/*
 * Awake records the node's starting scale and finds the shared configuration; Update then rewrites
 * position, rotation and scale from the parent's current position. Without a parent or a
 * configuration the node is left as it is.
 */
#include "gameplay/visuals/FakeShadow.h"

#include <cmath>

#include "platform/core/SceneNode.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

FakeShadowConfig* FakeShadow::_config = nullptr;

void FakeShadowConfig::VisitFields(platform::FieldVisitor& v) {
    v.Field("_yOffset", _yOffset);
    v.Field("_scaleByDistance", _scaleByDistance);
}

void FakeShadow::Awake() {
    // Every later scale is computed from this one; multiplying the current scale instead would
    // compound frame after frame.
    _initialScale = Node().LocalScale();
    if (!_config) _config = FakeShadowConfig::Instance();
    _transform = &Node();
}

void FakeShadow::Update() {
    platform::SceneNode* parent = _transform->Parent();
    if (!parent || !_config) return;
    const platform::Vec3 p = parent->Position();
    const float yOffset = _config->YOffset();
    _transform->SetPosition({p.x, p.y + yOffset, p.z});
    if (RotationAxis == RotationMode::None) {
        // This sets world rotation, so the parent's tilt does not show, whereas the other modes
        // work on angles relative to the parent.
        _transform->SetRotation(platform::Quat::Identity());
    } else {
        // Each axis is one bit: Y is 4, so 4 & 2 and 4 & 8 are 0 and only the y angle survives,
        // while All (14) contains all three.
        const auto keeps = [this](RotationMode axis) { return (uint32_t(RotationAxis) & uint32_t(axis)) != 0; };
        const platform::Vec3 e = _transform->LocalEulerAngles();
        _transform->SetLocalEulerAngles({keeps(RotationMode::X) ? e.x : 0, keeps(RotationMode::Y) ? e.y : 0,
                                         keeps(RotationMode::Z) ? e.z : 0});
    }
    // The curve is read at the gap between the parent's world height and the offset: height 3 with
    // offset 0.5 reads it at 2.5.
    _transform->SetLocalScale(_initialScale * _config->ScaleByDistance().Evaluate(std::fabs(p.y - yOffset)));
}

void FakeShadow::VisitFields(platform::FieldVisitor& v) { v.Field("RotationAxis", RotationAxis); }

SQUAD_REGISTER_ENUM(RotationMode, {RotationMode::None, "None"}, {RotationMode::X, "X"}, {RotationMode::Y, "Y"},
                    {RotationMode::Z, "Z"}, {RotationMode::All, "All"});
SQUAD_REGISTER_COMPONENT(FakeShadow);

}  // namespace gameplay

SQUAD_REGISTER_TYPE(gameplay::FakeShadowConfig);
SQUAD_CONFIG(gameplay::FakeShadowConfig);
