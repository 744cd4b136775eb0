/*
 * Checks the timers by running an engine frame by frame and recording which callbacks fired. A
 * test starts timers through the static `Timers` calls, steps the engine by a fixed frame length,
 * and compares the recorded strings, so both the firing and its order are tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/timers/Timers.h"

namespace {

using platform::Timers;
using platform::TimerClock;

TEST(Timers, GameTimersStopWithTheTimeScaleAndUnscaledOnesDoNot) {
    platform::Engine engine;
    std::vector<std::string> fired;
    Timers::Start(0.1, [&] { fired.push_back("game"); });
    Timers::Start(0.1, [&] { fired.push_back("unscaled"); }, TimerClock::Unscaled);
    platform::Time::SetTimeScale(0);
    // Ten frames of 0.02 s are 0.2 s of real time, twice the delay, while game time stands still
    // at scale 0.
    engine.StepFrames(10, 0.02f);
    EXPECT_EQ(fired, (std::vector<std::string>{"unscaled"}));
    platform::Time::SetTimeScale(1);
    engine.StepFrames(10, 0.02f);
    EXPECT_EQ(fired, (std::vector<std::string>{"unscaled", "game"}));
}

TEST(Timers, ACallbackMayCancelItself_AnotherDueTimer_AndStartANewOne) {
    platform::Engine engine;
    std::vector<std::string> fired;
    // Declared before the callbacks, which capture them by reference and read the ids only when
    // they fire, after both `Start` calls have returned.
    platform::TimerId self = 0, later = 0;
    self = Timers::Start(0.05, [&] {
        fired.push_back("self");
        EXPECT_FALSE(Timers::Cancel(self));  // it is firing: no longer pending
        EXPECT_TRUE(Timers::Cancel(later));  // due in the same frame, after it: never fires
        Timers::Start(0, [&] { fired.push_back("started from a callback"); });
    });
    later = Timers::Start(0.055, [&] { fired.push_back("later"); });
    engine.StepFrames(3, 0.02f);  // both fall due in the third frame
    EXPECT_EQ(fired, (std::vector<std::string>{"self"}));
    engine.Step(0.02f);
    EXPECT_EQ(fired, (std::vector<std::string>{"self", "started from a callback"}));
    EXPECT_FALSE(Timers::IsPending(later));
    EXPECT_EQ(engine.GetSystem<platform::TimerSystem>()->PendingCount(), 0u);
}

TEST(Timers, TimersFireInTheOrderTheyFallDue) {
    platform::Engine engine;
    std::string order;
    Timers::Start(0.3, [&] { order += "c"; });
    Timers::Start(0.1, [&] { order += "a"; });
    Timers::Start(0.2, [&] { order += "b"; });
    // One step passes all three due times, so only sorting by due time can give "abc"; starting
    // order would give "cab".
    engine.Step(0.5f);
    EXPECT_EQ(order, "abc");
}

}  // namespace
