/*
 * Counts time passed in by the owner and calls back at each interval.
 */
#include "framework/routines/CallbackTimer.h"

#include <utility>

namespace framework {

CallbackTimer::CallbackTimer(float interval, std::function<void()> callback)
    : _interval(interval), _callback(std::move(callback)) {}

void CallbackTimer::Update(float value) {
    if (!_isStarted) return;
    ElapsedTime += value;
    if (ElapsedTime < _interval) return;
    // Runs before the reset, so the callback still sees the full count.
    if (_callback) _callback();
    ElapsedTime = 0;
}

}  // namespace framework
