#pragma once
// Walks its node over the children of a path node, one world axis at a time: each enabled axis
// moves at full speed toward the current waypoint until it is within a dead band of it. A looped
// walk holds at the last waypoint for good; a non-looped one completes there once.
#include <functional>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class MoveByPath : public platform::Component {
public:
    void StartMove(std::function<void()> onComplete, bool isLooped);
    void StopMove() { isNeedMove = false; }
    // A different path is taken from its first waypoint.
    void SetMovePathTransform(platform::SceneNode* path);
    void SetCustomBufferZone(float zone) { bufferZone = zone; }
    platform::SceneNode* GetTargetTransform() const;
    platform::SceneNode* GetFirstTransform() const;
    platform::SceneNode* GetLastTransform() const;
    int GetCurrentMoveIndex() const { return curMoveIndex; }
    bool GetIsMoving() const { return isNeedMove; }
    bool GetIsFinishAtLeastOnce() const { return isFinishAtLeastOnce; }

    void Start() override;
    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::SceneNode> movePathTrans;
    float moveSpeed = 3;  // units per second on each moving axis
    bool isMoveX = true, isMoveY = false, isMoveZ = true;
    bool isMoveFromStart = false;
    bool isRotateToTarget = true;
    float collideDistance = 0.5f;
    float bufferZone = 0.2f;
    int curMoveIndex = 0;
    bool isNeedMove = false;
    bool isMoveLooped = true;
    bool isFinishAtLeastOnce = false;
    std::function<void()> onCompleteAction;

private:
    void MoveNext();
};

// Shared by both walkers: moves `position` toward `target` on each enabled axis by `step`,
// leaving an axis alone within `bufferZone` of its target.
platform::Vec3 StepPerAxis(platform::Vec3 position, platform::Vec3 target, float step, float bufferZone,
                           bool moveX, bool moveY, bool moveZ);

}  // namespace gameplay
