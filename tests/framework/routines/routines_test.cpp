/*
 * Steps an Engine by hand and checks when delayed work runs: in which frame, at which point of it,
 * by how much game time, and on which thread. The fixture adds the CoroutineUtility component that
 * the static calls need, a marker that logs every update and a Host on which routines are started.
 * Tests then compare logs or counters after a known number of steps. The dispatcher part hands
 * work from pool threads to the thread that steps the engine.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "framework/config/Errors.h"
#include "framework/routines/CallbackTimer.h"
#include "framework/routines/CoroutineObject.h"
#include "framework/routines/CoroutineUtility.h"
#include "framework/routines/Dispatcher.h"
#include "framework/routines/ExtendedComponent.h"
#include "framework/routines/PreciseSecondsCounter.h"
#include "framework/routines/RuntimeDispatcher.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TaskPool.h"

namespace {

using framework::CoroutineUtility;
using platform::Engine;
using platform::SceneNode;

// Records when the update of each frame runs, so a call can be placed before or after it.
class FrameMarker final : public platform::Component {
public:
    // Update writes through this pointer without a check, so it must be set before the first Step
    // that the marker lives through.
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back("update " + std::to_string(platform::Time::FrameCount())); }
};

// Names itself as the template argument, so All, Active and Instance deal in Host pointers and
// need no cast.
class Host final : public framework::ExtendedComponent<Host> {};

class RoutinesTest : public ::testing::Test {
protected:
    RoutinesTest() {
        SceneNode::Create("Utility")->AddComponent<CoroutineUtility>();
        SceneNode::Create("Marker")->AddComponent<FrameMarker>()->log = &log;
        host = SceneNode::Create("Host")->AddComponent<Host>();
    }
    // Returns an action that logs its label with the frame number. The number is read when the
    // action runs, not when Mark is called, so the log shows the frame of execution.
    std::function<void()> Mark(std::string what) {
        return [this, what] { log.push_back(what + " " + std::to_string(platform::Time::FrameCount())); };
    }

    Engine engine;
    std::vector<std::string> log;
    Host* host = nullptr;
};

TEST_F(RoutinesTest, FrameDelaysRunInsideTheCallOrAtTheEndOfTheCurrentFrame) {
    CoroutineUtility::RunAfterFrameDelay(Mark("zero"), 0);
    EXPECT_EQ(log, std::vector<std::string>{"zero 0"});
    engine.Step(0.02f);
    // Drops the update line of frame 1, so the log compared below starts with frame 2.
    log.clear();
    // Asked during frame 2: runs at that frame's end, not in the next frame's update.
    host->InvokeAtCondition([] { return platform::Time::FrameCount() == 2; },
                            [&] { CoroutineUtility::RunAfterOneFrame(Mark("one")); });
    engine.Step(0.02f);
    engine.Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"update 2", "one 2", "update 3"}));
}

TEST_F(RoutinesTest, SecondDelaysFollowGameTime) {
    CoroutineUtility::RunAfterSecondsDelay(Mark("seconds"), 0.5f);
    CoroutineUtility::RunAfterDelay(Mark("span"), std::chrono::milliseconds(750));
    // Set after both delays were requested, and they still slow down: the waits follow game time
    // as it passes instead of fixing an end time in real seconds.
    engine.Time().timeScale = 0.5f;
    for (int i = 0; i < 8; ++i) engine.Step(0.25f);  // 0.125 s of game time each
    std::vector<std::string> calls;
    // Keeps only the lines made by Mark; rfind with position 0 tests whether the line starts with
    // "update".
    for (auto& line : log)
        if (line.rfind("update", 0) != 0) calls.push_back(line);
    // At 0.125 s of game time a frame, 0.5 s is reached in frame 4 and 0.75 s in frame 6.
    EXPECT_EQ(calls, (std::vector<std::string>{"seconds 4", "span 6"}));
    // An empty action is refused in the call itself, not when the delay ends.
    EXPECT_THROW(CoroutineUtility::RunAfterOneFrame({}), std::invalid_argument);

    int stopped = 0;
    auto handle = CoroutineUtility::RunAfterSecondsDelay([&] { ++stopped; }, 0.1f);
    CoroutineUtility::StopRunning(handle);
    CoroutineUtility::StopRunning({});  // an empty handle does nothing
    // At half speed these four frames cover 0.5 s of game time, well past the 0.1 s delay, so only
    // the stop can have kept the counter at 0.
    engine.StepFrames(4, 0.25f);
    EXPECT_EQ(stopped, 0);
}

TEST_F(RoutinesTest, InvokeAtTimeStretchesWithTheTimeScaleAndStopsWhileItIsZero) {
    int calls = 0;
    host->InvokeAtTime(0.5f, [&] { ++calls; });
    engine.Time().timeScale = 0;
    // 12.5 s of frames pass, but at scale 0 none of it counts towards the 0.5 s.
    for (int i = 0; i < 50; ++i) engine.Step(0.25f);
    EXPECT_EQ(calls, 0);
    engine.Time().timeScale = 0.5f;
    for (int i = 0; i < 3; ++i) engine.Step(0.25f);
    EXPECT_EQ(calls, 0);  // 0.375 s of game time after 0.75 s of frames
    // The fourth frame of 0.125 s completes the 0.5 s.
    engine.Step(0.25f);
    EXPECT_EQ(calls, 1);
    host->InvokeAtTime(0.1f, nullptr);  // a missing end action is skipped
    for (int i = 0; i < 20; ++i) engine.Step(0.02f);
}

TEST_F(RoutinesTest, InvokeAtConditionCallsInsideTheCallWhenAlreadyTrueElseOnTheFirstFrameItHolds) {
    int now = 0;
    auto routine = host->InvokeAtCondition([] { return true; }, [&] { ++now; });
    EXPECT_EQ(now, 1);
    EXPECT_TRUE(routine.IsRunning());  // ends one frame later
    engine.Step(0.02f);
    EXPECT_FALSE(routine.IsRunning());

    bool ready = false;
    int later = 0;
    host->InvokeAtCondition([&] { return ready; }, [&] { ++later; });
    engine.StepFrames(3, 0.02f);
    ready = true;
    // The condition holds in all three of these frames, yet the action runs only in the first of
    // them.
    engine.StepFrames(3, 0.02f);
    EXPECT_EQ(later, 1);
}

TEST_F(RoutinesTest, PreciseWaitsEndAtFixedOffsetsFromTheCounterCreation) {
    std::vector<double> ends;
    // The list is passed as a parameter, which the coroutine keeps in its own frame. A capture
    // would stay in the lambda object and be valid only as long as that lives.
    auto ticker = [](std::vector<double>* out) -> platform::Routine {
        // One counter serves all three waits, so their targets lie 1, 2 and 3 seconds after its
        // creation, however late each wait ended.
        framework::PreciseSecondsCounterScaled counter;
        for (int i = 0; i < 3; ++i) {
            co_await framework::WaitForSecondsPrecise(counter, 1.0f);
            out->push_back(platform::Time::GameTime());
        }
    };
    host->StartRoutine(ticker(&ends));
    for (int i = 0; i < 12; ++i) engine.Step(0.3f);
    ASSERT_EQ(ends.size(), 3u);
    // Frames of 0.3 s: plain one-second waits would end at 1.2, 2.4 and 3.6.
    EXPECT_NEAR(ends[0], 1.2, 1e-4);
    // The second target is 2.0 s, first passed by the frame at 2.1, although the first wait ended
    // late at 1.2. The third target, 3.0 s, falls on the tenth frame.
    EXPECT_NEAR(ends[1], 2.1, 1e-4);
    EXPECT_NEAR(ends[2], 3.0, 1e-4);
}

TEST(CallbackTimerTest, FiresOncePerUpdateDropsTheOverflowAndKeepsTimeOnlyWhenPaused) {
    int fired = 0;
    framework::CallbackTimer timer(1.0f, [&] { ++fired; });
    timer.Update(5);
    EXPECT_EQ(fired, 0);  // not started
    timer.Start();
    // 2.5 s would hold two full periods of 1 s, but the timer fires once and restarts from 0; the
    // other 1.5 s are lost.
    timer.Update(2.5f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timer.ElapsedTime, 0);
    timer.Update(0.5f);
    timer.Pause();
    // Ignored while paused, so the 0.5 s gathered before remain. After Unpause another 0.5 s
    // completes the period and fires a second time.
    timer.Update(1);
    EXPECT_EQ(timer.ElapsedTime, 0.5f);
    timer.Unpause();
    timer.Update(0.5f);
    EXPECT_EQ(fired, 2);
    timer.Update(0.5f);
    // Unlike Pause, Stop throws away the 0.5 s gathered so far.
    timer.Stop();
    EXPECT_FALSE(timer.IsStarted());
    EXPECT_EQ(timer.ElapsedTime, 0);
    framework::CallbackTimer silent(1.0f, nullptr);
    silent.Start();
    silent.Update(3);  // no callback: counts only
    EXPECT_EQ(silent.ElapsedTime, 0);
}

TEST_F(RoutinesTest, CoroutineObjectRestartsInsteadOfRunningTwiceAndReportsOnlyFinishedRuns) {
    int steps = 0;
    auto body = [](int* counter) -> platform::Routine {
        for (int i = 0; i < 3; ++i) {
            ++*counter;
            co_await platform::Wait::NextFrame();
        }
    };
    // Takes a function that makes the routine, not a finished routine, because every Start needs a
    // fresh run of the body.
    framework::CoroutineObject<> object(*host, [&] { return body(&steps); });
    int finished = 0;
    object.Finished.push_back([&] { ++finished; });
    object.Stop();  // idle: nothing happens
    object.Start();
    engine.Step(0.02f);
    object.Start();  // the first run stops
    EXPECT_TRUE(object.IsProcessing());
    engine.StepFrames(5, 0.02f);
    // The stopped run counted twice, once on starting and once in the frame that followed; the
    // second run went through all three rounds.
    EXPECT_EQ(steps, 2 + 3);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(object.IsProcessing());

    object.Start();
    // Stopped before its end, so finished stays at 1: Finished reports completed runs only.
    object.Stop();
    engine.StepFrames(5, 0.02f);
    EXPECT_EQ(finished, 1);

    framework::CoroutineObject<int> counted(*host, [&](int n) { return body(&steps); (void)n; });
    counted.Start(1);
    EXPECT_TRUE(counted.IsProcessing());
}

TEST_F(RoutinesTest, ExtendedComponentsTrackCreatedAndEnabledInstances) {
    Host* second = SceneNode::Create("Second")->AddComponent<Host>();
    EXPECT_EQ(Host::All(), (std::vector<Host*>{host, second}));
    EXPECT_EQ(Host::Instance(), host);
    // Disabling takes the instance out of Active but leaves it in All.
    second->SetEnabled(false);
    EXPECT_EQ(Host::Active(), std::vector<Host*>{host});
    host->Node().Destroy();
    engine.Step(0.02f);
    EXPECT_EQ(Host::All(), std::vector<Host*>{second});
    // The one instance left is still disabled, so nothing is active.
    EXPECT_TRUE(Host::Active().empty());

    FrameMarker* marker = nullptr;
    // There is no marker on this node yet, so the call adds one. It has no log to write to, and
    // therefore no Step may follow in this test.
    EXPECT_TRUE(second->TryGetOrAddComponent(marker));
    EXPECT_EQ(second->GetComponent<FrameMarker>(), marker);
}

TEST_F(RoutinesTest, DispatcherRunsWorkFromOtherThreadsOnTheMainThreadInTheNextFrame) {
    std::thread::id mainThread = std::this_thread::get_id();
    bool ranHere = false;
    framework::Dispatcher::InvokeAsync([&] { ranHere = true; });  // main thread: at once
    EXPECT_TRUE(ranHere);

    std::atomic<bool> returned{false};
    std::thread::id ranOn;
    std::vector<int> order;
    auto worker = platform::TaskPool::Shared().Submit([&] {
        framework::Dispatcher::InvokeAsync([&] { ranOn = std::this_thread::get_id(); order.push_back(1); });
        framework::Dispatcher::InvokeAsync([&] { order.push_back(2); });
        returned = true;
    });
    // Waiting without stepping is possible because InvokeAsync only queues and returns. The queued
    // actions have not run yet, so order is still empty.
    worker.wait();
    EXPECT_TRUE(returned);
    EXPECT_TRUE(order.empty());
    engine.Step(0.02f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(ranOn, mainThread);

    // A blocking Invoke (here through CoroutineUtility.Run) returns once the main thread ran it.
    std::atomic<bool> started{false};
    // This worker stays blocked until a frame runs its action, so the loop below steps the engine
    // while it waits. A plain wait() would leave both threads waiting for each other.
    auto waiter = platform::TaskPool::Shared().Submit([&] {
        CoroutineUtility::RunAfterFrameDelay([&] { started = true; }, 0);
    });
    while (waiter.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) engine.Step(0.02f);
    EXPECT_TRUE(started);

    // A failing action is logged and stops that frame's loop; the rest runs next frame.
    platform::LogCapture capture;
    bool after = false;
    auto failing = platform::TaskPool::Shared().Submit([&] {
        framework::Dispatcher::InvokeAsync([] { throw std::runtime_error("boom"); });
        framework::Dispatcher::InvokeAsync([&] { after = true; });
    });
    failing.wait();
    // The exception does not leave Step. The worker that queued the action is no longer waiting
    // for it, so the log is where the failure shows up.
    engine.Step(0.02f);
    EXPECT_FALSE(after);
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "Dispatcher: queued action failed: boom"));
    engine.Step(0.02f);
    EXPECT_TRUE(after);

    // A worker blocked in Invoke hears about its action's failure.
    std::atomic<bool> rethrown{false};
    auto blocked = platform::TaskPool::Shared().Submit([&] {
        try {
            // Here the worker does wait, so the exception thrown on the main thread is passed back
            // and can be caught around the call.
            framework::Dispatcher::Invoke([] { throw std::runtime_error("late"); });
        } catch (const std::runtime_error&) {
            rethrown = true;
        }
    });
    while (blocked.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) engine.Step(0.02f);
    EXPECT_TRUE(rethrown);
}

TEST(RuntimeDispatcherTest, StartUpMakesAPersistentMonoDispatcherNode) {
    Engine engine;
    engine.CreateScene("Boot");
    framework::RuntimeDispatcher& dispatcher = framework::RuntimeDispatcher::CreateAtStartup();
    EXPECT_EQ(framework::RuntimeDispatcher::Instance(), &dispatcher);
    EXPECT_EQ(dispatcher.Node().Name(), "Mono Dispatcher");
    // Boot exists as an ordinary scene, yet the node is placed in the engine's persistent one.
    EXPECT_EQ(dispatcher.Node().GetScene(), &engine.PersistentScene());
}

TEST(CoroutineUtilityTest, WithoutAHostTheCallsFailNamingTheType) {
    Engine engine;
    try {
        // The action is valid and no CoroutineUtility component was created, so the missing host
        // is the only thing that can fail.
        CoroutineUtility::RunAfterOneFrame([] {});
        FAIL() << "expected an error";
    } catch (const framework::NullReferenceError& e) {
        EXPECT_STREQ(e.what(), "[framework::CoroutineUtility] Instance not found!");
    }
}

}  // namespace
