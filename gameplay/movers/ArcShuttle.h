#pragma once
// Plays catch with its node: flies it along the trajectory of the MoveToTransform on the same
// node to a catcher node (chasing the catcher while it moves), keeps it there riding along with
// the catcher for a moment, flies it back to where it was placed, rests, and throws again, for as
// long as it is enabled. A look for level content (a ball tossed to a walking figure, a lobbed
// hazard); it touches nothing but its own node's position.
#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class MoveToTransform;

class ArcShuttle : public platform::Component {
public:
    enum class Phase { Resting, ToCatcher, Caught, Returning };

    Phase CurrentPhase() const { return phase_; }
    // Flights that reached the catcher so far.
    int Catches() const { return catches_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<platform::SceneNode> _catcher;  // setting: where the node is thrown to
    float _speed = 4;           // units per second of straight-line distance (the trajectory's Speed)
    float _holdTime = 0.5f;     // seconds spent at each end before the next flight
    float _startDelay = 0;      // seconds at the placed position before the first throw

private:
    void Throw();
    void ReturnHome();

    platform::Ref<MoveToTransform> mover_;
    platform::Vec3 home_;
    platform::Vec3 catchOffset_;  // from the catcher to the node, kept while caught
    Phase phase_ = Phase::Resting;
    float wait_ = 0;
    int catches_ = 0;
};

}  // namespace gameplay
