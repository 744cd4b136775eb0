/*
 * Moves a node along the trajectory held in _movementType. Either start method selects node or
 * point mode, prepares the trajectory and clears _isFinished; Update then places the node until it
 * is close enough and fires the callback. The trajectory must be assigned before a start, which
 * otherwise only logs a warning.
 */
#include "gameplay/movers/MoveToTransform.h"

#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

using platform::Vec3;

void MoveToTransform::StartMoveToTransform(platform::SceneNode* target, float speed, std::function<void()> onComplete) {
    if (!_movementType) {
        platform::Log::Warning("_movementType missed!", this);
        return;
    }
    // A start during a running move replaces it, and the earlier callback is dropped uncalled.
    Target = target;
    isMoveToTransform = true;
    isMoveToPoint = false;
    _isFinished = false;
    // Speed has to be set before Init, which derives the progress rate from it.
    _movementType->Speed = speed;
    _movementType->Init(Node().Position(), target ? target->Position() : Node().Position());
    _completeAction = std::move(onComplete);
}

void MoveToTransform::StartMoveToPoint(Vec3 pos, float speed, std::function<void()> onComplete) {
    if (!_movementType) {
        platform::Log::Warning("_movementType missed!", this);
        return;
    }
    TargetPosition = pos;
    _isFinished = false;
    isMoveToTransform = false;
    isMoveToPoint = true;
    _movementType->Speed = speed;
    _movementType->Init(Node().Position(), pos);
    _completeAction = std::move(onComplete);
}

void MoveToTransform::Update() {
    if (_isFinished || !_movementType) return;
    // Without its node the move pauses: it neither finishes nor calls back.
    if (isMoveToTransform && !Target) return;
    // In node mode the target's current position is chased, so a moving target is followed.
    const Vec3 target = isMoveToTransform ? Target->Position() : TargetPosition;
    // The trajectory computes from its own start and progress, not from the node's present
    // position, so outside changes to the position are overwritten.
    Node().SetPosition(_movementType->NextPosition(target, platform::Time::DeltaTime()));
    if (Vec3::Distance(Node().Position(), target) > _minimumDistance) return;
    _isFinished = true;
    // The callback is taken out of the member before it runs, so it can start another move whose
    // own callback is then not wiped. The explicit null is needed because a moved-from
    // std::function has an unspecified state.
    auto action = std::move(_completeAction);
    _completeAction = nullptr;
    if (action) action();
}

void MoveToTransform::VisitFields(platform::FieldVisitor& v) {
    v.Field("_movementType", _movementType);
    v.Field("_minimumDistance", _minimumDistance);
    v.Field("isMoveToTransform", isMoveToTransform);
    v.Field("isMoveToPoint", isMoveToPoint);
    v.Field("_isFinished", _isFinished);
}

SQUAD_REGISTER_COMPONENT(MoveToTransform);

}  // namespace gameplay
