/*
 * Builds the delayed calls from two small routines started on the component itself: one waits out
 * a time, the other polls a condition frame by frame. An empty end action is allowed and simply
 * skipped.
 */
#include "framework/routines/ExtendedComponent.h"

#include <utility>

namespace framework {

namespace {

// Coroutines take their state as parameters: a lambda's captures would not live in the frame.
platform::Routine WaitThenCall(float time, std::function<void()> endAction) {
    co_await platform::Wait::Seconds(time);
    if (endAction) endAction();
}

platform::Routine CallWhen(std::function<bool()> cond, std::function<void()> endAction) {
    for (;;) {
        if (cond()) {
            if (endAction) endAction();
            // This extra frame keeps the routine running when the call returns, even if the
            // condition held at once.
            co_await platform::Wait::NextFrame();
            co_return;
        }
        co_await platform::Wait::NextFrame();
    }
}

}  // namespace

platform::RoutineHandle ExtendedComponent<void>::InvokeAtTime(float time, std::function<void()> endAction) {
    return StartRoutine(WaitThenCall(time, std::move(endAction)));
}

platform::RoutineHandle ExtendedComponent<void>::InvokeAtCondition(std::function<bool()> cond,
                                                                   std::function<void()> endAction) {
    return StartRoutine(CallWhen(std::move(cond), std::move(endAction)));
}

}  // namespace framework
