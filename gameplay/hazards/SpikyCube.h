#pragma once
// The spiked cube: patrols its follower's path in a loop and rests `_pointWaitTime` seconds at
// every waypoint it reaches.
#include "gameplay/path/MoveByTransformsPath.h"
#include "gameplay/path/Timer.h"
#include "platform/core/Component.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class SpikyCube : public platform::Component {
public:
    bool MovementPaused() const { return _movementPaused; }

    void Awake() override;
    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<MoveByTransformsPath> _moveByTransformsPath;
    float _pointWaitTime = 2.0f;  // seconds

private:
    void OnPointReached();

    bool _movementPaused = false;
    Timer _movementPauseTimer;
    MoveByTransformsPath::Callback _onPointReached;
};

}  // namespace gameplay
