#pragma once
// Chases a node (or flies to a point) along an exchangeable trajectory and calls back once on
// arrival, when within _minimumDistance of the target.
#include <functional>
#include <memory>

#include "gameplay/movers/MovementTypes.h"
#include "platform/core/Component.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class MoveToTransform : public platform::Component {
public:
    void StartMoveToTransform(platform::SceneNode* target, float speed, std::function<void()> onComplete);
    void StartMoveToPoint(platform::Vec3 pos, float speed, std::function<void()> onComplete);
    static float CalculateFullDistance(platform::Vec3 currentPosition, platform::Vec3 targetPosition) {
        return platform::Vec3::Distance(currentPosition, targetPosition);
    }
    bool IsFinished() const { return _isFinished; }

    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

    std::unique_ptr<MovementTypeBase> _movementType;
    float _minimumDistance = 0.2f;
    platform::Ref<platform::SceneNode> Target;
    platform::Vec3 TargetPosition;
    bool isMoveToTransform = false;
    bool isMoveToPoint = false;
    bool _isFinished = true;
    std::function<void()> _completeAction;
};

}  // namespace gameplay
