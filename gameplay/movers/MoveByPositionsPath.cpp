/*
 * Walks a node through stored world positions with the StepPerAxis helper of MoveByPath. Update
 * first refreshes isOnGround, whether or not a walk is running, then steps toward the position at
 * curMoveIndex, leaves the turning to physicsSwitcher and calls MoveNext on arrival. SetMovePath
 * has to come before StartMove, since Update clears isNeedMove while the list is empty.
 */
#include "gameplay/movers/MoveByPositionsPath.h"

#include <algorithm>

#include "gameplay/movers/MoveByPath.h"
#include "gameplay/movers/PhysicsSwitcher.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

using platform::Vec3;

void MoveByPositionsPath::StartMove(std::function<void()> onComplete, bool isLooped) {
    if (isNeedMove) return;
    onCompleteAction = std::move(onComplete);
    // Position 0 counts as already reached: with a fresh index and two or more positions, the walk
    // heads for movePath[1].
    MoveNext();
    isMoveLooped = isLooped;
    isNeedMove = true;
}

void MoveByPositionsPath::SetMovePath(const std::vector<Vec3>& path) {
    if (path.empty()) {
        platform::Log::Warning("No path found!", this);
        return;
    }
    // The sizes are compared first because this form of std::equal reads as many elements from
    // movePath as path holds. An equal list keeps the index, so a caller can send the same path
    // repeatedly without restarting the walk.
    if (path.size() == movePath.size() && std::equal(path.begin(), path.end(), movePath.begin())) return;
    movePath = path;
    curMoveIndex = 0;
}

Vec3 MoveByPositionsPath::GetTargetPosition() const {
    // The origin stands for "no path" here and in the two getters below, so the result alone
    // cannot tell it from a real position there.
    if (movePath.empty()) return Vec3::Zero();
    // An index outside the list is pulled to its nearest end: 5 in a list of three gives element
    // 2. The empty check above keeps the upper bound from falling below 0.
    return movePath[static_cast<size_t>(std::clamp(curMoveIndex, 0, static_cast<int>(movePath.size()) - 1))];
}

Vec3 MoveByPositionsPath::GetFirstPos() const { return movePath.empty() ? Vec3::Zero() : movePath.front(); }

Vec3 MoveByPositionsPath::GetLastPosition() const { return movePath.empty() ? Vec3::Zero() : movePath.back(); }

void MoveByPositionsPath::Start() {
    // Built here and not at declaration, so that a checkIsOnGroundTime set after construction
    // takes effect.
    checkIsOnGroundTimer = Timer(checkIsOnGroundTime);
    if (isMoveFromStart) StartMove({}, true);
}

// Casts a ray only when the timer runs out; in between, isOnGround holds the last answer and can
// be out of date by about checkIsOnGroundTime.
void MoveByPositionsPath::ProbeGround() {
    checkIsOnGroundTimer.Update(platform::Time::DeltaTime());
    if (!checkIsOnGroundTimer.IsFinish()) return;
    const platform::SceneNode* origin = checkGroundPosTrans ? checkGroundPosTrans.Get() : &Node();
    // Only the "Floor" layer is in the mask, so standing on anything else does not count as
    // ground.
    isOnGround = platform::Physics::Raycast(origin->Position(), Vec3::Down(), kGroundProbeLength,
                                            platform::Layers::MaskOf(platform::Layers::NameToLayer("Floor")))
                     .has_value();
    checkIsOnGroundTimer.Reload();
}

void MoveByPositionsPath::Update() {
    ProbeGround();
    if (movePath.empty()) {
        // An empty list ends the walk without the callback and without setting
        // isFinishAtLeastOnce.
        isNeedMove = false;
        return;
    }
    if (!isNeedMove) return;
    const Vec3 target = GetTargetPosition();
    Node().SetPosition(StepPerAxis(Node().Position(), target, moveSpeed * platform::Time::DeltaTime(), bufferZone,
                                   isMoveX, isMoveY, isMoveZ));
    // Called every frame, but the switcher drops new angles while a turn is running, so the turn
    // toward a new position can begin only after the previous one ends. Each call also zeroes the
    // body's velocities.
    if (isRotateToTarget && physicsSwitcher) physicsSwitcher->RotateToPosition(target);
    // Height counts even when isMoveY is off: a node held 0.6 above the position never gets within
    // the default 0.5.
    if (Vec3::Distance(Node().Position(), target) < collideDistance) MoveNext();
}

void MoveByPositionsPath::MoveNext() {
    if (movePath.empty()) {
        platform::Log::Info("MovePath = null", this);
        return;
    }
    if (static_cast<size_t>(curMoveIndex + 1) < movePath.size()) {
        ++curMoveIndex;
        return;
    }
    // isNeedMove stays set, so a looped walk keeps correcting the node back to the last position
    // if something pushes it away.
    if (isMoveLooped) return;
    isFinishAtLeastOnce = true;
    if (isNeedMove) isNeedMove = false;
    if (onCompleteAction) onCompleteAction();
}

void MoveByPositionsPath::VisitFields(platform::FieldVisitor& v) {
    v.Field("checkGroundPosTrans", checkGroundPosTrans);
    v.Field("physicsSwitcher", physicsSwitcher);
    v.Field("moveSpeed", moveSpeed);
    v.Field("isMoveX", isMoveX);
    v.Field("isMoveY", isMoveY);
    v.Field("isMoveZ", isMoveZ);
    v.Field("isMoveFromStart", isMoveFromStart);
    v.Field("isRotateToTarget", isRotateToTarget);
    v.Field("collideDistance", collideDistance);
    v.Field("movePath", movePath);
    v.Field("bufferZone", bufferZone);
    v.Field("curMoveIndex", curMoveIndex);
    v.Field("isNeedMove", isNeedMove);
    v.Field("isMoveLooped", isMoveLooped);
    v.Field("isFinishAtLeastOnce", isFinishAtLeastOnce);
    v.Field("checkIsOnGroundTime", checkIsOnGroundTime);
    v.Field("isOnGround", isOnGround);
}

SQUAD_REGISTER_COMPONENT(MoveByPositionsPath);

}  // namespace gameplay
