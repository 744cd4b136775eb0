/*
 * Orders set a target, a speed and the coordinate space and clear the finished flag; Update then
 * moves the node a little each frame until it is close enough. A new order simply replaces the
 * running one. The component starts finished, so it idles until it gets an order or finds a preset
 * point.
 */
#include "gameplay/path/MoveToPoint.h"

#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

using platform::Vec3;

void MoveToPoint::StartMoveToPoint(Vec3 point, float newSpeed, bool useLocalCoords) {
    movePoint = point;
    speed = newSpeed;
    isNeedUseLocalCoords = useLocalCoords;
    isFinished = false;
}

void MoveToPoint::ReturnBack(float newSpeed) {
    movePoint = initPosition;
    speed = newSpeed;
    isFinished = false;
    // The saved position is a local one, so the way back has to be walked in local coordinates
    // whatever the previous order used.
    isNeedUseLocalCoords = true;
}

void MoveToPoint::Start() {
    // Replaces any value loaded for the field. A preset point at the origin counts as no point.
    initPosition = Node().LocalPosition();
    // A point preset in the scene starts a walk at once.
    if (movePoint.SqrMagnitude() >= platform::kEqualityEpsilonSq) isFinished = false;
}

void MoveToPoint::Update() {
    if (isFinished) return;
    // The most the node may move this frame: speed 5 with a frame of 0.02 s gives 0.1 units.
    // MoveTowards does not overshoot the target.
    const float step = speed * platform::Time::DeltaTime();
    if (isNeedUseLocalCoords)
        Node().SetLocalPosition(Vec3::MoveTowards(Node().LocalPosition(), movePoint, step));
    else
        Node().SetPosition(Vec3::MoveTowards(Node().Position(), movePoint, step));
    // The finishing test uses the world position, also for local movement.
    if (Vec3::Distance(Node().Position(), movePoint) < kFinishDistance) isFinished = true;
}

void MoveToPoint::VisitFields(platform::FieldVisitor& v) {
    v.Field("initPosition", initPosition);
    v.Field("movePoint", movePoint);
    v.Field("speed", speed);
    v.Field("isFinished", isFinished);
    v.Field("isNeedUseLocalCoords", isNeedUseLocalCoords);
}

SQUAD_REGISTER_COMPONENT(MoveToPoint);

}  // namespace gameplay
