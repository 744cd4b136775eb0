#pragma once
// A cheap blob shadow on a child node: every frame it sits under its parent at the configured
// height above the parent's position, keeps only the rotation axes it is told to (none: flat on
// the ground) and shrinks as the parent rises, by the configuration's curve.
#include <cstdint>

#include "gameplay/visuals/FakeShadowConfig.h"
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace gameplay {

enum class RotationMode : uint32_t { None = 0, X = 2, Y = 4, Z = 8, All = 14 };

class FakeShadow : public platform::Component {
public:
    // Fails with the configuration lookup's error when Configs/FakeShadowConfig is missing.
    void Awake() override;
    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

    RotationMode RotationAxis = RotationMode::None;

    // The configuration every shadow shares, read by the first one created; tests may clear it.
    static FakeShadowConfig* _config;

private:
    platform::Vec3 _initialScale{1, 1, 1};
    platform::SceneNode* _transform = nullptr;  // its own node, which always outlives it
};

}  // namespace gameplay
