/*
 * Splits the work between Update, which counts down the waits, and the MoveToTransform, which does
 * the flying. Throw and ReturnHome start a flight, and the callback each passes to the mover
 * selects the next phase on arrival. Both rests share wait_, which is refilled whenever one
 * begins.
 */
#include "gameplay/movers/ArcShuttle.h"

#include "gameplay/movers/MoveToTransform.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

void ArcShuttle::Start() {
    mover_ = Node().GetComponent<MoveToTransform>();
    if (!mover_) platform::Log::Warning("ArcShuttle: no MoveToTransform on its node", this);
    if (!_catcher) platform::Log::Warning("ArcShuttle: no catcher to throw to", this);
    home_ = Node().Position();
    phase_ = Phase::Resting;
    wait_ = _startDelay;
}

void ArcShuttle::Throw() {
    // Set before the flight starts, so that an arrival reported during the call itself would not
    // have its phase overwritten.
    phase_ = Phase::ToCatcher;
    mover_->StartMoveToTransform(_catcher.Get(), _speed, [this] {
        phase_ = Phase::Caught;
        wait_ = _holdTime;
        // Keeping the gap at arrival avoids a snap onto the catcher's origin: caught at x 5.2 with
        // the catcher at 5, the node sits at 7.2 once the catcher reaches 7.
        catchOffset_ = Node().Position() - _catcher->Position();
        ++catches_;
    });
}

void ArcShuttle::ReturnHome() {
    phase_ = Phase::Returning;
    mover_->StartMoveToPoint(home_, _speed, [this] {
        phase_ = Phase::Resting;
        wait_ = _holdTime;
    });
}

void ArcShuttle::Update() {
    // A disabled mover freezes the whole cycle, waits included.
    if (!mover_ || !mover_->IsActiveAndEnabled()) return;
    const float dt = platform::Time::DeltaTime();
    switch (phase_) {
        case Phase::Resting:
            // The wait does not run down without a catcher. With the default start delay of 0, the
            // first update that finds one throws at once.
            if (!_catcher) return;
            wait_ -= dt;
            if (wait_ <= 0) Throw();
            return;
        case Phase::ToCatcher:
            // A catcher gone in mid-flight: the chase has nothing to end on, so go back.
            if (!_catcher) ReturnHome();
            return;
        case Phase::Caught:
            if (!_catcher) {
                ReturnHome();
                return;
            }
            Node().SetPosition(_catcher->Position() + catchOffset_);
            wait_ -= dt;
            if (wait_ <= 0) ReturnHome();
            return;
        case Phase::Returning:
            return;
    }
}

void ArcShuttle::OnDestroy() {
    // The mover may outlive this component: its arrival call must not reach a destroyed one.
    if (mover_) mover_->_completeAction = nullptr;
}

void ArcShuttle::VisitFields(platform::FieldVisitor& v) {
    v.Field("_catcher", _catcher);
    v.Field("_speed", _speed);
    v.Field("_holdTime", _holdTime);
    v.Field("_startDelay", _startDelay);
}

SQUAD_REGISTER_COMPONENT(ArcShuttle);

}  // namespace gameplay
