/*
 * Advances a node along a path with curMoveIndex as its cursor. StartMove moves the cursor to the
 * next waypoint and sets isNeedMove; from then on Update steps and turns the node each frame, and
 * MoveNext shifts the cursor once the node is close enough. The waypoint's position is read afresh
 * each frame, so a path that itself moves is followed. StopMove clears only isNeedMove and leaves
 * the cursor where it was.
 */
#include "gameplay/movers/MoveByPath.h"

#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/math/Quat.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

using platform::SceneNode;
using platform::Vec3;

namespace {
// The step is not clamped to the target; the band of ±zone absorbs the overshoot. With target 10,
// zone 0.2 and step 0.05, 9.78 becomes 9.83 and then rests. A step of at most twice the zone
// cannot jump across the band.
float StepAxis(float value, float target, float step, float zone) {
    if (value < target - zone) return value + step;
    if (value > target + zone) return value - step;
    return value;
}
}  // namespace

// Axes do not share the step, so the route bends: from (0, 0, 0) to (4, 0, 1) with step 1, X and Z
// both move first, then X goes on alone.
Vec3 StepPerAxis(Vec3 p, Vec3 target, float step, float zone, bool moveX, bool moveY, bool moveZ) {
    if (moveX) p.x = StepAxis(p.x, target.x, step, zone);
    if (moveY) p.y = StepAxis(p.y, target.y, step, zone);
    if (moveZ) p.z = StepAxis(p.z, target.z, step, zone);
    return p;
}

void MoveByPath::StartMove(std::function<void()> onComplete, bool isLooped) {
    // A call during a walk is ignored entirely, its callback included.
    if (isNeedMove) return;
    onCompleteAction = std::move(onComplete);
    // The object stands at the current waypoint: it heads for the next one.
    MoveNext();
    isMoveLooped = isLooped;
    isNeedMove = true;
}

void MoveByPath::SetMovePathTransform(SceneNode* path) {
    // Setting the same path again keeps the progress made on it.
    if (path == movePathTrans.Get()) return;
    movePathTrans = path;
    curMoveIndex = 0;
}

// Null means no path or an index outside its children; Update then waits with isNeedMove still
// set.
SceneNode* MoveByPath::GetTargetTransform() const {
    SceneNode* path = movePathTrans.Get();
    if (!path || curMoveIndex < 0 || static_cast<size_t>(curMoveIndex) >= path->ChildCount()) return nullptr;
    return path->GetChild(static_cast<size_t>(curMoveIndex));
}

SceneNode* MoveByPath::GetFirstTransform() const {
    SceneNode* path = movePathTrans.Get();
    return path && path->ChildCount() > 0 ? path->GetChild(0) : nullptr;
}

SceneNode* MoveByPath::GetLastTransform() const {
    SceneNode* path = movePathTrans.Get();
    return path && path->ChildCount() > 0 ? path->GetChild(path->ChildCount() - 1) : nullptr;
}

void MoveByPath::Start() {
    if (isMoveFromStart) StartMove({}, true);
}

void MoveByPath::Update() {
    if (!isNeedMove) return;
    SceneNode* waypoint = GetTargetTransform();
    if (!waypoint) return;
    const Vec3 target = waypoint->Position();
    // Each axis may rest up to bufferZone away from the target. With the defaults, 0.2 on both X
    // and Z leaves about 0.28, below the collideDistance of 0.5, so arrival still triggers; a
    // larger bufferZone needs a larger collideDistance.
    Node().SetPosition(StepPerAxis(Node().Position(), target, moveSpeed * platform::Time::DeltaTime(), bufferZone,
                                   isMoveX, isMoveY, isMoveZ));
    if (isRotateToTarget) {
        Vec3 flat = target - Node().Position();
        flat.y = 0;
        // A waypoint straight above or below gives no heading, so the old rotation stays.
        if (flat.SqrMagnitude() >= platform::kEqualityEpsilonSq)
            Node().SetRotation(platform::Quat::LookRotation(flat, Vec3::Up()));
    }
    // All three axes count, also those that do not move.
    if (Vec3::Distance(Node().Position(), target) < collideDistance) MoveNext();
}

// With three waypoints the index goes 0, 1, 2 and then stays at 2, because 2 + 1 is not below the
// count. A missing path counts as zero waypoints and takes the same end branch.
void MoveByPath::MoveNext() {
    SceneNode* path = movePathTrans.Get();
    const size_t count = path ? path->ChildCount() : 0;
    if (static_cast<size_t>(curMoveIndex + 1) < count) {
        ++curMoveIndex;
        return;
    }
    if (isMoveLooped) return;  // holds at the last waypoint
    // Both flags are settled before the callback, which therefore sees a finished walk.
    isFinishAtLeastOnce = true;
    isNeedMove = false;
    if (onCompleteAction) onCompleteAction();
}

void MoveByPath::VisitFields(platform::FieldVisitor& v) {
    v.Field("movePathTrans", movePathTrans);
    v.Field("moveSpeed", moveSpeed);
    v.Field("isMoveX", isMoveX);
    v.Field("isMoveY", isMoveY);
    v.Field("isMoveZ", isMoveZ);
    v.Field("isMoveFromStart", isMoveFromStart);
    v.Field("isRotateToTarget", isRotateToTarget);
    v.Field("collideDistance", collideDistance);
    v.Field("bufferZone", bufferZone);
    v.Field("curMoveIndex", curMoveIndex);
    v.Field("isNeedMove", isNeedMove);
    v.Field("isMoveLooped", isMoveLooped);
    v.Field("isFinishAtLeastOnce", isFinishAtLeastOnce);
}

SQUAD_REGISTER_COMPONENT(MoveByPath);

}  // namespace gameplay
