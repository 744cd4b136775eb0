/*
 * Turns delayed actions into routines that run on one shared host component. The RunAfter calls
 * check the action, wrap it in a small routine that waits and then calls it, and pass that to Run,
 * which starts it on the host through the dispatcher. The handle that comes back is what
 * StopRunning takes to cancel it.
 */
#include "framework/routines/CoroutineUtility.h"

#include <stdexcept>
#include <utility>

#include "framework/routines/Dispatcher.h"
#include "platform/reflect/TypeRegistry.h"

namespace framework {

namespace {

// Checked inside the caller's own call, so an empty action throws there and not later in the
// routine.
void RequireAction(const std::function<void()>& action) {
    if (!action) throw std::invalid_argument("CoroutineUtility: the delayed action is empty");
}

platform::Routine AfterFrames(std::function<void()> action, int framesToWait) {
    // Zero or a negative count skips the loop, so the action runs with no wait.
    for (int i = 0; i < framesToWait; ++i) co_await platform::Wait::EndOfFrame();
    action();
}

platform::Routine AfterSeconds(std::function<void()> action, float seconds) {
    co_await platform::Wait::Seconds(seconds);
    action();
}

}  // namespace

platform::RoutineHandle CoroutineUtility::Run(platform::Routine routine) {
    platform::RoutineHandle handle;
    // Invoke returns only once the action has run, so the references stay valid.
    Dispatcher::Invoke([&] { handle = Instance().StartRoutine(std::move(routine)); });
    return handle;
}

void CoroutineUtility::StopRunning(platform::RoutineHandle handle) {
    // An empty handle returns here without needing the host.
    if (handle.Id() == 0) return;
    Dispatcher::Invoke([&] { Instance().StopRoutine(handle); });
}

platform::RoutineHandle CoroutineUtility::RunAfterOneFrame(std::function<void()> action) {
    return RunAfterFrameDelay(std::move(action), 1);
}

platform::RoutineHandle CoroutineUtility::RunAfterFrameDelay(std::function<void()> action, int framesToWait) {
    RequireAction(action);
    return Run(AfterFrames(std::move(action), framesToWait));
}

platform::RoutineHandle CoroutineUtility::RunAfterSecondsDelay(std::function<void()> action, float secondsToWait) {
    RequireAction(action);
    return Run(AfterSeconds(std::move(action), secondsToWait));
}

}  // namespace framework

SQUAD_REGISTER_COMPONENT(framework::CoroutineUtility);
