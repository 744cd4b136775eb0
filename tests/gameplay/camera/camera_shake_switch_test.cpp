// Camera shake through the noise gain, axis pinning, and switching the live virtual camera.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "flow/events/CameraEM.h"
#include "flow/events/GameStatesEM.h"
#include "framework/events/EventManager.h"
#include "gameplay/camera/CameraShaker.h"
#include "gameplay/camera/LockCameraY.h"
#include "gameplay/camera/VirtualCameraSwitcher.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraDirector.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"

namespace {

using namespace gameplay;
using platform::AnimationCurve;
using platform::SceneNode;
using platform::Vec3;
using platform::VirtualCamera;

// The shaker, the axis lock and the switcher are driven in frames of 1/60 second, and their effect
// is read back from the virtual cameras as noise gain, position, priority or node activity. Shakes
// start and stop by direct call or through global events, while the switcher leaves the way a
// camera becomes live to a mode object. Both fixtures set fields on an inactive node and activate
// it last, so the components wake with their settings in place.
constexpr float kDt = 1.0f / 60;

class CameraShake : public ::testing::Test {
protected:
    // The default arguments give a shake that follows the curve and ends with it. With
    // untilStopped set, the fixed amplitude is used instead and the curve may be empty.
    CameraShaker* MakeShaker(AnimationCurve curve, bool untilStopped = false, float amplitude = 0) {
        SceneNode* node = SceneNode::Create("Virtual");
        camera = node->AddComponent<VirtualCamera>();
        node->SetActive(false);  // settings first, as content loading does
        CameraShaker* shaker = node->AddComponent<CameraShaker>();
        shaker->_amplitudeByRealTime = std::move(curve);
        shaker->_shakingUntilStoped = untilStopped;
        shaker->_amplitude = amplitude;
        node->SetActive(true);
        return shaker;
    }
    float Gain() const { return camera->Noise().AmplitudeGain; }
    void Frames(int n) { engine.StepFrames(n, kDt); }

    platform::Engine engine;
    VirtualCamera* camera = nullptr;
};

TEST_F(CameraShake, ACurveShakeFollowsRealTimeEvenWhenPausedAndEndsAtZero) {
    // The curve holds 0.8 from 0 to 0.5 seconds, so its length can be counted in frames.
    CameraShaker* shaker = MakeShaker(AnimationCurve::Constant(0, 0.5f, 0.8f));
    ASSERT_EQ(shaker->Camera(), camera);
    // Game time stands still from here on; a shake timed by it would never end.
    platform::Time::SetTimeScale(0);
    // A marker value that the shake itself never produces, so a write during the start would show.
    camera->Noise().AmplitudeGain = 0.3f;
    framework::EventManager::Invoke(flow::CameraEM::StartShake);
    EXPECT_TRUE(shaker->HasShake());
    EXPECT_FLOAT_EQ(Gain(), 0.3f) << "the frame of the start leaves the gain as it was";
    int shaken = 0;
    // The limit of 60 frames, twice the expected length, keeps a shake that never ends from
    // hanging the test.
    for (int i = 0; i < 60 && shaker->HasShake(); ++i) {
        Frames(1);
        if (std::abs(Gain() - 0.8f) < 1e-5f) ++shaken;
    }
    // 0.5 s at 60 frames per second is 30; the tolerance of 1 covers the frame in which the end is
    // noticed.
    EXPECT_NEAR(shaken, 30, 1) << "about half a second of frames at 60 per second";
    EXPECT_FALSE(shaker->HasShake());
    EXPECT_EQ(Gain(), 0.0f);
    // The time scale is set through a static call, so it is put back to normal before the test
    // ends.
    platform::Time::SetTimeScale(1);
}

TEST_F(CameraShake, StartingAgainRestartsTheCurveAndStopEventsZeroTheGain) {
    // On this curve the gain equals the elapsed seconds, so reading the gain tells how far the
    // shake has run.
    CameraShaker* shaker = MakeShaker(AnimationCurve::Linear(0, 0, 1, 1));
    shaker->StartShake();
    // The first frame samples the curve at 0, so 31 frames reach 30/60 = 0.5. In the same way, two
    // frames after the restart give 1/60.
    Frames(31);
    EXPECT_NEAR(Gain(), 0.5f, 0.02f);
    shaker->StartShake();
    EXPECT_EQ(Gain(), 0.0f) << "the running shake is cut";
    Frames(2);
    EXPECT_NEAR(Gain(), kDt, 1e-4f) << "the curve starts again from 0";

    struct Stop { const char* what; void (*raise)(); };
    for (const Stop& stop : {Stop{"EndGame", [] { framework::EventManager::Invoke(flow::GameStatesEM::EndGame); }},
                             Stop{"StopShake", [] { framework::EventManager::Invoke(flow::CameraEM::StopShake); }}}) {
        shaker->StartShake();
        Frames(20);
        // About 19/60 is expected here. Without a gain clearly above zero, the zero after the stop
        // would prove nothing.
        ASSERT_GT(Gain(), 0.1f) << stop.what;
        stop.raise();
        EXPECT_EQ(Gain(), 0.0f) << stop.what;
        EXPECT_FALSE(shaker->HasShake()) << stop.what;
        // A routine that was still running would write the gain again within these frames.
        Frames(5);
        EXPECT_EQ(Gain(), 0.0f) << stop.what << ": the routine is gone";
    }
    // The gain may have been set by something else, so a stop without a held shake must leave it
    // alone.
    camera->Noise().AmplitudeGain = 0.4f;
    framework::EventManager::Invoke(flow::CameraEM::StopShake);
    EXPECT_EQ(Gain(), 0.4f) << "no shake held: a stop touches nothing";
}

TEST_F(CameraShake, AConstantShakeHoldsItsAmplitudeUntilAStopEvent) {
    CameraShaker* shaker = MakeShaker(AnimationCurve(), true, 0.6f);
    shaker->StartShake();
    // Checked before any frame is stepped: unlike a curve shake, this one writes its gain in the
    // start call.
    EXPECT_FLOAT_EQ(Gain(), 0.6f) << "set at once";
    Frames(120);
    EXPECT_FLOAT_EQ(Gain(), 0.6f);
    // HasShake reports the held handle, not a running routine. The stop event below relies on
    // this, since without a handle it would leave the gain at 0.6.
    EXPECT_TRUE(shaker->HasShake()) << "the handle outlives the finished routine";
    framework::EventManager::Invoke(flow::CameraEM::StopShake);
    EXPECT_EQ(Gain(), 0.0f);
}

TEST_F(CameraShake, DisablingStopsTheShakeWithoutResettingTheGainAndDestroyUnsubscribes) {
    CameraShaker* shaker = MakeShaker(AnimationCurve::Constant(0, 2, 0.7f));
    shaker->StartShake();
    Frames(3);
    shaker->SetEnabled(false);
    // 200 frames are over 3 seconds, past the curve's 2. A routine that was still alive would have
    // ended and set the gain to zero, so 0.7 shows that it was cut off.
    Frames(200);
    EXPECT_FLOAT_EQ(Gain(), 0.7f);
    // The virtual camera sits on the same node, so Gain() must not be called after this. The next
    // frame lets the destruction finish before the events are raised.
    shaker->Node().Destroy();
    Frames(1);
    // A subscription left behind would call into the destroyed shaker here; the test passes by
    // getting through both events.
    framework::EventManager::Invoke(flow::CameraEM::StartShake);  // nobody listens any more
    framework::EventManager::Invoke(flow::CameraEM::StopShake);
    SUCCEED();
}

TEST(LockCameraY, LockedAxesTakeTheirValuesOnlyWhileEnabled) {
    platform::Engine engine;
    SceneNode* target = SceneNode::Create("Target");
    target->SetPosition({1, 2, 3});
    SceneNode* node = SceneNode::Create("Virtual");
    auto* camera = node->AddComponent<VirtualCamera>();
    camera->Follow = target;
    camera->FollowOffset = {0, 10, -10};
    auto* lock = node->AddComponent<LockCameraY>();
    EXPECT_FALSE(lock->_xLock || lock->_yLock || lock->_zLock);
    EXPECT_EQ(lock->_xPosition, 5);
    camera->UpdateState(kDt);
    // Target (1, 2, 3) plus offset (0, 10, -10).
    EXPECT_EQ(camera->State().position, Vec3(1, 12, -7)) << "nothing locked";
    lock->_yLock = true;
    lock->_zLock = true;
    lock->_zPosition = -4;
    camera->UpdateState(kDt);
    // The y value is the lock's default of 5, as no _yPosition was set; z takes the -4 given
    // above, and the unlocked x still follows the target.
    EXPECT_EQ(camera->State().position, Vec3(1, 5, -4));
    lock->SetEnabled(false);
    camera->UpdateState(kDt);
    // The lock replaces only the computed position, not the target or the offset, so the followed
    // position returns as soon as it is disabled.
    EXPECT_EQ(camera->State().position, Vec3(1, 12, -7));
}

class CameraSwitcher : public ::testing::Test {
protected:
    // Three cameras below the switcher's node, the first the start camera.
    VirtualCameraSwitcher* Make(std::unique_ptr<IVirtualCameraSwitchMode> mode) {
        root = SceneNode::Create("Cameras");
        // Keeps the cameras and the switcher asleep until the mode, the start camera and the list
        // are filled in; activating the root at the end wakes them together.
        root->SetActive(false);
        for (const char* name : {"A", "B", "C"}) {
            SceneNode* n = SceneNode::Create(name);
            n->SetParent(root);
            cams.push_back(n->AddComponent<VirtualCamera>());
            cams.back()->Priority = 3;  // the mode resets it when the switcher is created
        }
        auto* switcher = root->AddComponent<VirtualCameraSwitcher>();
        switcher->_type = std::move(mode);
        switcher->_startCamera = cams[0];
        // The order of this list is the order in which SetNext walks through the cameras.
        for (VirtualCamera* c : cams) switcher->_cameras.emplace_back(c);
        root->SetActive(true);
        return switcher;
    }
    std::vector<int> Priorities() const {
        std::vector<int> out;
        for (VirtualCamera* c : cams) out.push_back(c->Priority);
        return out;
    }
    std::vector<bool> Active() const {
        std::vector<bool> out;
        // Reads the node's own flag, which does not depend on whether the parent is active.
        for (VirtualCamera* c : cams) out.push_back(c->Node().ActiveSelf());
        return out;
    }

    platform::Engine engine;
    SceneNode* root = nullptr;
    std::vector<VirtualCamera*> cams;
};

TEST_F(CameraSwitcher, PriorityModeMovesOneStepFromTheLiveCameraToTheNextAndWraps) {
    VirtualCameraSwitcher* switcher = Make(std::make_unique<VirtualCameraPriorityMode>());
    engine.StepFrames(1, kDt);
    // The reset takes the cameras from 3 to 10. The start camera is also the live one, so it loses
    // 1 and gains 1 and stays at 10.
    EXPECT_EQ(Priorities(), (std::vector<int>{10, 10, 10})) << "the start camera is lowered and raised";
    EXPECT_EQ(switcher->Current(), cams[0]);
    struct Step { std::vector<int> priorities; VirtualCamera* current; };
    // A move takes 1 from the live camera and adds 1 to the next. From 10, 10, 10 it gives 9, 11,
    // 10; then B falls to 10 and C rises to 11; then C falls to 10 and A climbs from 9 to 10,
    // which closes the circle.
    const Step steps[] = {{{9, 11, 10}, cams[1]}, {{9, 10, 11}, cams[2]}, {{10, 10, 10}, cams[0]}, {{9, 11, 10}, cams[1]}};
    for (const Step& s : steps) {
        switcher->SetNext();
        EXPECT_EQ(Priorities(), s.priorities);
        EXPECT_EQ(switcher->Current(), s.current);
    }
}

TEST_F(CameraSwitcher, ActivationModeShowsOnlyTheLiveCamerasNode) {
    VirtualCameraSwitcher* switcher = Make(std::make_unique<VirtualCameraActivationMode>());
    // No frame has run yet: creation only switches the cameras off, and the start camera comes on
    // in the first frame.
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false})) << "every camera off when created";
    engine.StepFrames(1, kDt);
    EXPECT_EQ(Active(), (std::vector<bool>{true, false, false}));
    switcher->SetNext();
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));
    switcher->ChangeCamera(cams[2]);
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, true}));
    switcher->SetNext();
    EXPECT_EQ(Active(), (std::vector<bool>{true, false, false})) << "the last wraps to the first";
}

TEST_F(CameraSwitcher, ACurrentCameraOutsideTheListGivesTheFirstAndResetFindsInactiveCameras) {
    // 20 and 5 differ from the 10 and 1 expected after Reset, so a mode left untouched would be
    // noticed.
    VirtualCameraSwitcher* switcher = Make(std::make_unique<VirtualCameraPriorityMode>(20, 5));
    engine.StepFrames(1, kDt);
    SceneNode* other = SceneNode::Create("Other");
    auto* outside = other->AddComponent<VirtualCamera>();
    // This camera is not in the switcher's list, so SetNext finds no position to go on from and
    // takes the first entry.
    switcher->ChangeCamera(outside);
    switcher->SetNext();
    EXPECT_EQ(switcher->Current(), cams[0]);

    cams[2]->Node().SetActive(false);
    switcher->Reset();
    // Looked up only after Reset, since a pointer taken earlier would dangle if the mode object
    // were replaced.
    auto* mode = dynamic_cast<VirtualCameraPriorityMode*>(switcher->_type.get());
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->_defaultPriority, 10);
    EXPECT_EQ(mode->_step, 1);
    // The camera outside has no parent here, so the count of 3 also shows that only cameras below
    // the switcher are collected.
    ASSERT_EQ(switcher->_cameras.size(), 3u) << "inactive cameras included";
    EXPECT_EQ(switcher->_cameras[2].Get(), cams[2]);
}

TEST_F(CameraSwitcher, ThePriorityModeDrivesTheDirectorsLiveCamera) {
    SceneNode* main = SceneNode::Create("Main Camera");
    main->SetTag("MainCamera");
    main->AddComponent<platform::Camera>();
    auto* director = main->AddComponent<platform::CameraDirector>();
    VirtualCameraSwitcher* switcher = Make(std::make_unique<VirtualCameraPriorityMode>());
    engine.StepFrames(1, kDt);
    // Three cameras tied at 10: the most recently enabled one is live.
    EXPECT_EQ(director->ActiveVirtualCamera(), cams[2]);
    switcher->SetNext();
    engine.StepFrames(1, kDt);
    // The priorities are now 9, 11, 10, so B wins outright and the order of enabling no longer
    // matters.
    EXPECT_EQ(director->ActiveVirtualCamera(), cams[1]);
}

}  // namespace
