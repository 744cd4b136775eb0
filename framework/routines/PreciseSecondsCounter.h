#pragma once
// Waits that add up without drift. A counter remembers the clock reading when it was made and the
// total of the waits asked of it; each wait ends when the clock reaches creation + total, so a
// chain of one-second waits ends at 1 s, 2 s, 3 s … after creation whatever each frame overshoots.
//
//     PreciseSecondsCounterScaled counter;            // game time
//     for (;;) { Tick(); co_await WaitForSecondsPrecise(counter, 1.0f); }
//
// Main thread only; needs a running engine (the clock).
#include "platform/core/Routine.h"

namespace framework {

class PreciseSecondsCounter {
public:
    virtual ~PreciseSecondsCounter() = default;
    // Adds `seconds` to the total wait time.
    void AddWait(float seconds) { _totalWaitTime += seconds; }
    // The clock reads at least creation time + total wait time.
    bool TotalWaitTimeMet() const { return Now() >= _timeOnCreation + _totalWaitTime; }

protected:
    explicit PreciseSecondsCounter(float timeOnCreation) : _timeOnCreation(timeOnCreation) {}
    virtual float Now() const = 0;

private:
    float _timeOnCreation;
    float _totalWaitTime = 0;
};

// Follows game time (stops while the time scale is 0).
class PreciseSecondsCounterScaled final : public PreciseSecondsCounter {
public:
    PreciseSecondsCounterScaled();
protected:
    float Now() const override;
};

// Follows unscaled (real) time.
class PreciseSecondsCounterUnscaled final : public PreciseSecondsCounter {
public:
    PreciseSecondsCounterUnscaled();
protected:
    float Now() const override;
};

// A wait on a counter: adds `seconds` to it when made, then keeps waiting while the counter's
// total is not met. The counter must outlive the wait (keep it in the routine).
class WaitForSecondsPrecise {
public:
    WaitForSecondsPrecise(PreciseSecondsCounter& counter, float seconds);
    bool KeepWaiting() const { return !_counter->TotalWaitTimeMet(); }
    platform::detail::WaitAwaiter operator co_await() const;

private:
    PreciseSecondsCounter* _counter;
};

}  // namespace framework
