/*
 * Fills a list of waypoints from a path node and then, every physics step, measures the horizontal
 * distance to the current one and either moves toward it or halts and switches to the next. The
 * reference to the current waypoint is also the place in the list: NextPoint searches for it, and
 * no index is kept. Pausing only sets flags and clears that reference; the body or agent is halted
 * when the next step asks IsStopped.
 */
#include "gameplay/path/MoveByTransformsPath.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/Tweens.h"

namespace gameplay {

using platform::SceneNode;
using platform::Vec3;

void MoveByTransformsPath::Awake() {
    // Without an authored path nothing is filled here, and the follower waits for SetMovePath.
    // With one, Awake replaces a path that was set earlier.
    if (!_movePathTrans) {
        platform::Log::Warning("MovePath Missed!", this);
        return;
    }
    _curPath = _movePathTrans;
    FillMovePoints();
}

void MoveByTransformsPath::SetMovePath(SceneNode* movePath, bool isPathInverted) {
    _curPath = movePath;
    _isPathInverted = isPathInverted;
    FillMovePoints();
}

// Takes the children as they are now; later changes under the path node need another fill. A null
// path gives an empty list and no current waypoint, and GetIsCanMove then refuses to move.
void MoveByTransformsPath::FillMovePoints() {
    _movePoints.clear();
    if (SceneNode* path = _curPath.Get())
        for (size_t i = 0; i < path->ChildCount(); ++i) _movePoints.emplace_back(path->GetChild(i));
    platform::Log::Info(Node().Name() + " MovePoints: " + std::to_string(_movePoints.size()), this);
    if (_isPathInverted) std::reverse(_movePoints.begin(), _movePoints.end());
    _curPathPointTrans = _movePoints.empty() ? platform::Ref<SceneNode>() : _movePoints.front();
}

void MoveByTransformsPath::Pause() {
    prevMoveTrans = _curPathPointTrans;
    _moveAvailable = false;
    _isStopped = true;
    _curPathPointTrans.Reset();
}

void MoveByTransformsPath::Resume() {
    _moveAvailable = true;
    // With nothing saved, as in a Resume without a Pause, the current waypoint is kept.
    if (prevMoveTrans) _curPathPointTrans = prevMoveTrans;
    _isStopped = false;
}

void MoveByTransformsPath::SetOnPointReached(Callback callback) {
    if (_onPointReached) platform::Log::Info("OnPointReached changed", this);
    _onPointReached = std::move(callback);
}

void MoveByTransformsPath::SetOnLastPointReached(Callback callback) {
    if (_onLastPointReached) platform::Log::Info("OnLastPointReached changed", this);
    _onLastPointReached = std::move(callback);
}

bool MoveByTransformsPath::IsStopped() {
    platform::NavAgent* agent = _agent.Get();
    if (_isStopped) {
        if (_moveType == MOVE_TYPE::NAV_MESH_AGENT) {
            if (agent) agent->Stop();
        } else if (_moveType == MOVE_TYPE::RIGIDBODY_VELOCITY) {
            if (platform::Rigidbody* body = _unitRb.Get()) body->SetVelocity(Vec3::Zero());
        }
    } else if (_moveType == MOVE_TYPE::NAV_MESH_AGENT && agent && agent->IsOnNavMesh()) {
        agent->Resume();
    }
    return _isStopped;
}

float MoveByTransformsPath::GetMoveSpeed() const {
    switch (_moveType) {
        case MOVE_TYPE::NAV_MESH_AGENT: return _agent ? _agent->speed : 0.0f;
        case MOVE_TYPE::RIGIDBODY_VELOCITY: return _moveSpeed;
    }
    return 0.0f;
}

bool MoveByTransformsPath::GetIsCanMove() {
    // A missing agent does not block, so body mode works with this flag left on. The test stands
    // before IsStopped, so a disabled agent is neither stopped nor resumed from here.
    if (_isNavMeshAgentMode && _agent && !_agent->Enabled()) return false;
    // Asked before the other tests because the call also halts or releases the mover, which must
    // happen even when there are no waypoints.
    if (IsStopped()) return false;
    if (_movePoints.empty()) return false;
    return _moveAvailable;
}

// Looks for the current waypoint and steps past it; one that is not in the list leads to the
// first. With three waypoints, standing at the third gives index 3, so the last-point callback
// runs and the index wraps to 0. The lookup comes after the callback, so a path set there begins
// at its first waypoint; such a path must have at least one.
SceneNode* MoveByTransformsPath::NextPoint() const {
    size_t index = 0;
    for (size_t i = 0; i < _movePoints.size(); ++i)
        if (_movePoints[i] == _curPathPointTrans) {
            index = i + 1;
            break;
        }
    if (index >= _movePoints.size()) {
        if (_onLastPointReached) _onLastPointReached();
        index = 0;
    }
    return _movePoints[index].Get();
}

void MoveByTransformsPath::FixedUpdate() {
    if (!GetIsCanMove()) return;
    SceneNode* point = _curPathPointTrans.Get();
    // A waypoint destroyed under the follower (or none after a pause without resume) gives no target.
    if (!point) return;
    const Vec3 target = point->Position();
    const Vec3 pos = Node().Position();
    // Height is left out, so a waypoint above or below the follower can still be reached.
    const Vec3 direction{target.x - pos.x, 0, target.z - pos.z};
    const float distance = direction.Magnitude();
    // Almost on the waypoint there is no usable direction; zero avoids dividing by a tiny length,
    // and RotateToDirection ignores it.
    const Vec3 unit = distance > platform::kNormalizeEpsilon ? direction / distance : Vec3::Zero();

    if (distance < _breakDistance) {
        if (_moveType == MOVE_TYPE::RIGIDBODY_VELOCITY) {
            if (platform::Rigidbody* body = _unitRb.Get()) body->SetVelocity(Vec3::Zero());
        } else if (_moveType == MOVE_TYPE::NAV_MESH_AGENT) {
            // The stop test of the next step releases the agent again.
            if (platform::NavAgent* agent = _agent.Get()) agent->Stop();
        }
        // Switched before the callback, so code in _onPointReached already sees the next waypoint
        // as the current one, and a Pause there saves that one.
        _curPathPointTrans = NextPoint();
        if (_onPointReached) _onPointReached();
    } else if (_moveType == MOVE_TYPE::RIGIDBODY_VELOCITY) {
        // The product is the velocity itself: 60 with a step of 0.02 s gives 1.2 units per second,
        // so another step length changes the travel speed. The vertical part is overwritten with 0
        // each step.
        if (platform::Rigidbody* body = _unitRb.Get())
            body->SetVelocity(Vec3(unit.x, 0, unit.z) * (_moveSpeed * platform::Time::FixedDeltaTime()));
    } else if (_moveType == MOVE_TYPE::NAV_MESH_AGENT) {
        // Sent every step, so the agent follows a waypoint that moves.
        if (platform::NavAgent* agent = _agent.Get()) agent->SetDestination(target);
    }

    // A callback may have destroyed or disabled this follower.
    if (_rotateToTarget && _visualHolderTrans && IsActiveAndEnabled()) RotateToDirection(unit);
}

// _rotateSpeed is a duration, so a larger number turns more slowly. Changing it while a turn runs
// starts a new tween, because re-aiming keeps the old duration.
void MoveByTransformsPath::RotateToDirection(Vec3 direction) {
    const Vec3 d = direction.Normalized();
    SceneNode& visual = *_visualHolderTrans;
    // A zero vector has no facing to turn to, and a visual that already faces the right way needs
    // no tween.
    if (d == Vec3::Zero() || d == visual.Forward()) return;
    const Vec3 euler = platform::Quat::LookRotation(d, Vec3::Up()).EulerAngles();
    // A turn every step while the facing still differs, the newest replacing the earlier ones: the
    // running turn is re-aimed, which is what a new tween started now would do (from the facing at
    // its first update, over the full duration), without a tween per step piling up.
    if (_rotateTween.Duration() != _rotateSpeed || !_rotateTween.Retarget(euler))
        _rotateTween = platform::Tweens::Rotate(visual, euler, _rotateSpeed, platform::RotateMode::Shortest);
}

void MoveByTransformsPath::OnDestroy() {
    _rotateTween.Kill(false);
    // Fetched even when the visual is already destroyed, so that tweens still registered for it
    // are ended too.
    if (SceneNode* visual = _visualHolderTrans.GetEvenIfDestroyed()) platform::Tweens::KillAll(visual, false);
    platform::Tweens::KillAll(&Node(), false);
}

// Covers the settings only; the waypoint list, the current target, the stop flag and the callbacks
// belong to the running follower.
void MoveByTransformsPath::VisitFields(platform::FieldVisitor& v) {
    v.Field("_movePathTrans", _movePathTrans);
    v.Field("_visualHolderTrans", _visualHolderTrans);
    v.Field("_moveType", _moveType);
    v.Field("_rotateToTarget", _rotateToTarget);
    v.Field("_rotateSpeed", _rotateSpeed);
    v.Field("_breakDistance", _breakDistance);
    v.Field("_moveAvailable", _moveAvailable);
    v.Field("_unitRb", _unitRb);
    v.Field("_moveSpeed", _moveSpeed);
    v.Field("_agent", _agent);
    v.Field("_isNavMeshAgentMode", _isNavMeshAgentMode);
}

using MOVE_TYPE = MoveByTransformsPath::MOVE_TYPE;
SQUAD_REGISTER_ENUM(MOVE_TYPE, {MOVE_TYPE::RIGIDBODY_VELOCITY, "RIGIDBODY_VELOCITY"},
                    {MOVE_TYPE::NAV_MESH_AGENT, "NAV_MESH_AGENT"});
SQUAD_REGISTER_COMPONENT(MoveByTransformsPath);

}  // namespace gameplay
