#pragma once
// Runs timed routines on a shared host, from any thread, with frame and second delays.
//
// The host is the CoroutineUtility singleton component (a MonoSingleton: it lives under the
// persistent "Singletons" node while its keep-alive setting is on); one must exist in the loaded
// scenes, else the calls throw NullReferenceError "[framework::CoroutineUtility] Instance not
// found!". Starting and stopping go through Dispatcher::Invoke: at once on the main thread,
// otherwise the caller blocks until the main thread has done it (next frame).
#include <chrono>
#include <functional>

#include "framework/config/MonoSingleton.h"
#include "platform/core/Routine.h"

namespace framework {

class CoroutineUtility final : public MonoSingleton<CoroutineUtility> {
public:
    static platform::RoutineHandle Run(platform::Routine routine);
    // An empty (or finished) handle does nothing.
    static void StopRunning(platform::RoutineHandle handle);

    // Calls `action` at the end of the current frame.
    static platform::RoutineHandle RunAfterOneFrame(std::function<void()> action);
    // Waits for the end of a frame `framesToWait` times, then calls `action`; with 0 the action
    // runs inside this call.
    static platform::RoutineHandle RunAfterFrameDelay(std::function<void()> action, int framesToWait);
    // Waits `secondsToWait` seconds of game time, then calls `action`.
    static platform::RoutineHandle RunAfterSecondsDelay(std::function<void()> action, float secondsToWait);
    template <class Rep, class Period>
    static void RunAfterDelay(std::function<void()> action, std::chrono::duration<Rep, Period> delay) {
        RunAfterSecondsDelay(std::move(action), std::chrono::duration<float>(delay).count());
    }
};

}  // namespace framework
