/*
 * Blends the node's final pose of the last frame with the freshly animated one and keeps the
 * result for the next.
 */
#include "gameplay/effects/RubberEffect.h"

#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

using platform::Quat;
using platform::Vec3;

void RubberEffect::Awake() {
    // Without this the first frame would lag toward a default pose.
    oldBoneWorldPosition = Node().Position();
    oldBoneWorldRotation = Node().Rotation();
}

void RubberEffect::LateUpdate() {
    const float dt = platform::Time::DeltaTime();
    animatedBoneWorldPosition = Node().Position();
    animatedBoneWorldRotation = Node().Rotation();
    goalPosition = Vec3::Slerp(oldBoneWorldPosition, animatedBoneWorldPosition, dt * bounceFactor);
    goalRotation = Quat::Slerp(oldBoneWorldRotation, animatedBoneWorldRotation, dt * wobbleFactor);
    // With a 0.02 s frame, wobbleFactor 10 gives weight 0.2: after a 10 degree turn the goal
    // trails by 8, cut to 5.
    Node().SetRotation(Quat::RotateTowards(animatedBoneWorldRotation, goalRotation, maxRotationDegrees));
    Node().SetPosition(Vec3::MoveTowards(animatedBoneWorldPosition, goalPosition, maxTranslation));
    // Stores the pose after the limits, not the animated one, so the lag carries into the next
    // frame.
    oldBoneWorldPosition = Node().Position();
    oldBoneWorldRotation = Node().Rotation();
}

void RubberEffect::VisitFields(platform::FieldVisitor& v) {
    v.Field("bounceFactor", bounceFactor);
    v.Field("wobbleFactor", wobbleFactor);
    v.Field("maxTranslation", maxTranslation);
    v.Field("maxRotationDegrees", maxRotationDegrees);
}

SQUAD_REGISTER_COMPONENT(RubberEffect);

}  // namespace gameplay
