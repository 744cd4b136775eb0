#pragma once
// Walks its node straight toward one point at a fixed speed, every frame, until it is within
// 0.86 of the point (measured with the world position) or told to finish.
#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class MoveToPoint : public platform::Component {
public:
    static constexpr float kFinishDistance = 0.86f;

    void StartMoveToPoint(platform::Vec3 movePoint, float speed, bool useLocalCoords);
    void Finish() { isFinished = true; }
    // Walks back to the local position the node had when it first started.
    void ReturnBack(float speed);

    void Start() override;
    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Vec3 initPosition;
    platform::Vec3 movePoint;
    float speed = 5.0f;  // units per second
    bool isFinished = true;
    bool isNeedUseLocalCoords = true;  // move the local position (true) or the world position
};

}  // namespace gameplay
