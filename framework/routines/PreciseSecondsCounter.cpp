/*
 * Supplies the game-time and unscaled clocks for the counter, and the wait that polls it.
 */
#include "framework/routines/PreciseSecondsCounter.h"

#include "platform/core/Time.h"

namespace framework {

// The reading is passed in because a base constructor cannot reach the derived Now().
PreciseSecondsCounterScaled::PreciseSecondsCounterScaled()
    : PreciseSecondsCounter(static_cast<float>(platform::Time::GameTime())) {}
float PreciseSecondsCounterScaled::Now() const { return static_cast<float>(platform::Time::GameTime()); }

PreciseSecondsCounterUnscaled::PreciseSecondsCounterUnscaled()
    : PreciseSecondsCounter(static_cast<float>(platform::Time::UnscaledTime())) {}
float PreciseSecondsCounterUnscaled::Now() const { return static_cast<float>(platform::Time::UnscaledTime()); }

WaitForSecondsPrecise::WaitForSecondsPrecise(PreciseSecondsCounter& counter, float seconds) : _counter(&counter) {
    // Added on construction, not on co_await. With a counter made at 10 s, chained waits of 1 s
    // end at 11 and 12, even if the first resumes at 11.03.
    counter.AddWait(seconds);
}

platform::detail::WaitAwaiter WaitForSecondsPrecise::operator co_await() const {
    PreciseSecondsCounter* counter = _counter;
    return platform::Wait::While([counter] { return !counter->TotalWaitTimeMet(); });
}

}  // namespace framework
