#pragma once
// Drives its object from waypoint to waypoint along a path (the children of a path node, in
// child order), every physics step: by setting a rigid body's velocity or by steering a
// navigation agent. Turns a visual child toward the direction of travel, can be paused and
// resumed, and reports each waypoint reached and each pass over the last waypoint. After the last
// waypoint it heads for the first again: at the end of the list `_onLastPointReached` runs, then
// `_onPointReached`.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/tween/Tween.h"

namespace gameplay {

class MoveByTransformsPath : public platform::Component {
public:
    enum class MOVE_TYPE { RIGIDBODY_VELOCITY = 0, NAV_MESH_AGENT = 1 };
    using Callback = std::function<void()>;

    // Takes the children of `movePath` as the waypoints (reversed when `isPathInverted`) and
    // heads for the first.
    void SetMovePath(platform::SceneNode* movePath, bool isPathInverted);
    // Saves the current waypoint and stops; Resume heads for the saved waypoint again.
    void Pause();
    void Resume();
    // Replace the callback; replacing one already set is logged.
    void SetOnPointReached(Callback callback);
    void SetOnLastPointReached(Callback callback);

    // Applies the stop state to the mover (stops the agent or zeroes the body's velocity while
    // stopped; releases a stopped agent on the mesh otherwise) and returns it.
    bool IsStopped();
    // Writes the stop flag alone.
    void SetIsStopped(bool stopped) { _isStopped = stopped; }
    // The agent's current speed (agent mode), `_moveSpeed` (body mode).
    float GetMoveSpeed() const;

    // ---- state, for inspection ----
    const std::vector<platform::Ref<platform::SceneNode>>& MovePoints() const { return _movePoints; }
    platform::SceneNode* CurrentPoint() const { return _curPathPointTrans.Get(); }

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void VisitFields(platform::FieldVisitor& v) override;

    // ---- settings ----
    platform::Ref<platform::SceneNode> _movePathTrans;
    platform::Ref<platform::SceneNode> _visualHolderTrans;
    MOVE_TYPE _moveType = MOVE_TYPE::RIGIDBODY_VELOCITY;
    bool _rotateToTarget = true;
    float _rotateSpeed = 0.34f;   // seconds per turning tween
    float _breakDistance = 0.2f;  // horizontal distance at which a waypoint counts as reached
    bool _moveAvailable = true;
    platform::Ref<platform::Rigidbody> _unitRb;
    float _moveSpeed = 60.0f;  // body mode: velocity = _moveSpeed × physics step length
    platform::Ref<platform::NavAgent> _agent;
    bool _isNavMeshAgentMode = true;  // a present but disabled agent blocks all movement

private:
    void FillMovePoints();
    bool GetIsCanMove();
    platform::SceneNode* NextPoint() const;
    void RotateToDirection(platform::Vec3 direction);

    bool _isStopped = false;
    bool _isPathInverted = false;
    std::vector<platform::Ref<platform::SceneNode>> _movePoints;
    platform::Ref<platform::SceneNode> _curPath;
    platform::Ref<platform::SceneNode> _curPathPointTrans;
    Callback _onPointReached;
    Callback _onLastPointReached;
    platform::Ref<platform::SceneNode> prevMoveTrans;
    platform::Tween _rotateTween;
};

}  // namespace gameplay
