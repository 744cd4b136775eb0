#pragma once
// Shared settings of every blob shadow (Configs/FakeShadowConfig.json):
//   { "_yOffset": 0.1, "_scaleByDistance": { "keys": [ … ] } }
// the height the shadow floats above its parent's ground point and the scale factor by the
// parent's height above it.
#include "framework/config/ObjectConfig.h"
#include "platform/anim/AnimationCurve.h"

namespace gameplay {

class FakeShadowConfig : public framework::ObjectConfig<FakeShadowConfig> {
public:
    float YOffset() const { return _yOffset; }
    const platform::AnimationCurve& ScaleByDistance() const { return _scaleByDistance; }

    void VisitFields(platform::FieldVisitor& v) override;

    float _yOffset = 0.1f;
    platform::AnimationCurve _scaleByDistance;
};

}  // namespace gameplay
