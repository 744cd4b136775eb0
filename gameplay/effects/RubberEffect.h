#pragma once
// Makes its node lag behind its animation and spring back within tight limits: after all animation
// of a frame it pulls the animated placement toward last frame's by at most maxTranslation and
// maxRotationDegrees.
#include "platform/core/Component.h"
#include "platform/math/Quat.h"
#include "platform/math/Vector.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class RubberEffect : public platform::Component {
public:
    void Awake() override;
    void LateUpdate() override;
    void VisitFields(platform::FieldVisitor& v) override;

    float bounceFactor = 20;
    float wobbleFactor = 10;
    float maxTranslation = 0.05f;
    float maxRotationDegrees = 5;
    platform::Vec3 oldBoneWorldPosition;
    platform::Quat oldBoneWorldRotation;
    platform::Vec3 animatedBoneWorldPosition;
    platform::Quat animatedBoneWorldRotation;
    platform::Quat goalRotation;
    platform::Vec3 goalPosition;
};

}  // namespace gameplay
