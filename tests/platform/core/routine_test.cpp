/*
 * Starts coroutines on a component of a small scene and steps the engine by hand, to pin down when
 * a waiting routine resumes, when it ends and what stops it. The routines report through
 * references to locals of the test, so a test reads progress directly and a handle only tells
 * whether the routine still runs.
 */
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

using namespace platform;

namespace {

class Host : public Component {};

Routine WaitGame(float seconds, bool& done) {
    co_await Wait::Seconds(seconds);
    done = true;
}

Routine WaitReal(float seconds, bool& done) {
    co_await Wait::SecondsRealtime(seconds);
    done = true;
}

Routine CountFrames(int& frames) {
    for (;;) {
        ++frames;
        co_await Wait::NextFrame();
    }
}

Routine Child(int& step) {
    step = 1;
    co_await Wait::NextFrame();
    step = 2;
}

Routine Parent(int& step, bool& done) {
    co_await Child(step);
    done = (step == 2);
}

struct RoutineFixture : ::testing::Test {
    Engine engine;
    SceneNode* node = SceneNode::Create("Host");
    Host* host = node->AddComponent<Host>();
};

}  // namespace

TEST_F(RoutineFixture, GameTimeWaitFollowsTheTimeScale) {
    bool done = false;
    Time::SetTimeScale(0.5f);
    host->StartRoutine(WaitGame(2.0f, done));
    int frames = 0;
    // Each frame adds 0.1 * 0.5 = 0.05 game seconds, so 2 seconds take 40 frames. The limit of
    // 1000 keeps a wait that never ends from hanging the test.
    while (!done && frames < 1000) { engine.Step(0.1f); ++frames; }
    EXPECT_EQ(frames, 40);  // 4 seconds of 0.1 s frames
}

TEST_F(RoutineFixture, GameTimeWaitNeverEndsUnderTimeScaleZeroButRealTimeWaitDoes) {
    bool game = false, real = false;
    Time::SetTimeScale(0);
    host->StartRoutine(WaitGame(0.5f, game));
    host->StartRoutine(WaitReal(0.5f, real));
    // 100 frames of 0.1 s are 10 real seconds, far past the 0.5 s wait.
    engine.StepFrames(100, 0.1f);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
}

TEST_F(RoutineFixture, ZeroSecondWaitStillWaitsForTheNextFrame) {
    bool done = false;
    host->StartRoutine(WaitGame(0, done));
    EXPECT_FALSE(done);
    engine.Step(0.01f);
    EXPECT_TRUE(done);
}

TEST_F(RoutineFixture, DestroyingOrDeactivatingTheHostStopsItsRoutines) {
    int frames = 0;
    RoutineHandle h = host->StartRoutine(CountFrames(frames));
    engine.StepFrames(3, 0.01f);
    // StartRoutine runs the body up to its first wait, which counts 1; the three frames add 3.
    EXPECT_EQ(frames, 4);
    node->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    node->SetActive(true);
    h = host->StartRoutine(CountFrames(frames));
    host->Destroy();
    EXPECT_FALSE(h.IsRunning());
    engine.StepFrames(3, 0.01f);
    // Only the second start added to the 4, before its host was destroyed.
    EXPECT_EQ(frames, 5);
}

TEST_F(RoutineFixture, AwaitingANestedRoutineResumesWhenItEnds) {
    int step = 0;
    bool done = false;
    RoutineHandle h = host->StartRoutine(Parent(step, done));
    EXPECT_EQ(step, 1);
    // One step resumes the child, ends it and lets the parent run on to its end.
    engine.Step(0.01f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineFixture, StopEndsOneRoutineOnly) {
    int a = 0, b = 0;
    RoutineHandle ha = host->StartRoutine(CountFrames(a));
    host->StartRoutine(CountFrames(b));
    host->StopRoutine(ha);
    engine.StepFrames(2, 0.01f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
}
