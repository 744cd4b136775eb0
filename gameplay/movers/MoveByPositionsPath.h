#pragma once
// The per-axis walker of MoveByPath over a list of world positions, turning through a
// PhysicsSwitcher and probing the ground below it every `checkIsOnGroundTime` seconds.
#include <functional>
#include <vector>

#include "gameplay/path/Timer.h"
#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class PhysicsSwitcher;

class MoveByPositionsPath : public platform::Component {
public:
    static constexpr float kGroundProbeLength = 1.5f;

    void StartMove(std::function<void()> onComplete, bool isLooped);
    void StopMove() { isNeedMove = false; }
    // An empty list is refused ("No path found!"); a different one is walked from its start.
    void SetMovePath(const std::vector<platform::Vec3>& path);
    void SetIsRotateToTarget(bool b) { isRotateToTarget = b; }
    platform::Vec3 GetTargetPosition() const;
    platform::Vec3 GetFirstPos() const;
    platform::Vec3 GetLastPosition() const;
    int GetCurrentMoveIndex() const { return curMoveIndex; }
    bool GetIsOnGround() const { return isOnGround; }
    bool GetIsMoving() const { return isNeedMove; }
    bool GetIsFinishAtLeastOnce() const { return isFinishAtLeastOnce; }

    void Start() override;
    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::SceneNode> checkGroundPosTrans;
    platform::Ref<PhysicsSwitcher> physicsSwitcher;
    float moveSpeed = 3;
    bool isMoveX = true, isMoveY = false, isMoveZ = true;
    bool isMoveFromStart = false;
    bool isRotateToTarget = true;
    float collideDistance = 0.5f;
    std::vector<platform::Vec3> movePath;
    float bufferZone = 0.1f;
    int curMoveIndex = 0;
    bool isNeedMove = false;
    bool isMoveLooped = true;
    bool isFinishAtLeastOnce = false;
    float checkIsOnGroundTime = 0.2f;
    Timer checkIsOnGroundTimer;
    bool isOnGround = false;
    std::function<void()> onCompleteAction;

private:
    void ProbeGround();
    void MoveNext();
};

}  // namespace gameplay
