/*
 * Checks how a CameraDirector picks among virtual cameras and drives the real camera on its own
 * node. On each engine step a virtual camera works out its position from its target, offset and
 * damping, lets extensions and hooks adjust it, and the director then shows or blends the result.
 * Because this happens during the step, tests change settings first, step, and then look.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/CameraExtension.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class VirtualCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The director shares a node with the real camera, and it is that node's position the
        // tests read as the output.
        SceneNode* main = SceneNode::Create("Main Camera");
        main->SetTag("MainCamera");
        mainCamera = main->AddComponent<Camera>();
        director = main->AddComponent<CameraDirector>();
    }
    VirtualCamera* MakeCamera(const char* name, int priority, Vec3 at) {
        SceneNode* n = SceneNode::Create(name);
        n->SetPosition(at);
        auto* vc = n->AddComponent<VirtualCamera>();
        vc->Priority = priority;
        return vc;
    }

    Engine engine;
    Camera* mainCamera = nullptr;
    CameraDirector* director = nullptr;
};

// The steps build on each other and cannot be reordered: each one starts from the priorities and
// disabled cameras left by the ones before.
TEST_F(VirtualCameraTest, TheDirectorShowsTheLiveCameraOfHighestPriorityAndFollowsChanges) {
    VirtualCamera* a = MakeCamera("A", 10, {0, 0, 0});
    VirtualCamera* b = MakeCamera("B", 11, {5, 0, 0});
    VirtualCamera* c = MakeCamera("C", 9, {9, 0, 0});
    struct Step {
        const char* what;
        std::function<void()> change;
        VirtualCamera* expected;
    };
    const Step steps[] = {
        {"highest priority", [] {}, b},
        {"raised priority", [&] { c->Priority = 12; }, c},
        {"disabled camera is skipped", [&] { c->SetEnabled(false); }, b},
        {"deactivated node is skipped", [&] { b->Node().SetActive(false); }, a},
        {"re-enabled camera wins again", [&] { c->SetEnabled(true); }, c},
        {"tie goes to the most recently enabled", [&] {
             // Lowers C to A's priority of 10. B is still inactive, so switching A off and on
             // again makes it the newest of the two and breaks the tie.
             c->Priority = 10;
             a->SetEnabled(false);
             a->SetEnabled(true);
         }, a},
        {"destroyed camera is dropped", [&] { a->Node().Destroy(); }, c},
    };
    for (const Step& step : steps) {
        step.change();
        engine.Step(kDt);
        EXPECT_EQ(director->ActiveVirtualCamera(), step.expected) << step.what;
        EXPECT_TRUE(step.expected->IsLive()) << step.what;
        EXPECT_EQ(mainCamera->Node().Position(), step.expected->State().position) << step.what;
    }
}

TEST_F(VirtualCameraTest, TheBodyFollowsItsTargetWithTheOffsetAndTheAimLooksAtItsTarget) {
    SceneNode* target = SceneNode::Create("Target");
    VirtualCamera* vc = MakeCamera("Follow", 10, {});
    vc->Follow = target;
    vc->LookAt = target;
    vc->FollowOffset = {0, 5, -10};
    mainCamera->fieldOfView = 40;
    vc->FieldOfView = 50;
    // With no damping set, the camera is at target plus offset within the same step, even after
    // the target jumps.
    for (Vec3 at : {Vec3{0, 0, 0}, Vec3{3, 0, 7}}) {
        target->SetPosition(at);
        engine.Step(kDt);
        EXPECT_EQ(mainCamera->Node().Position(), at + vc->FollowOffset);
        Vec3 toTarget = (at - mainCamera->Node().Position()).Normalized();
        EXPECT_NEAR(Vec3::Angle(mainCamera->Node().Forward(), toTarget), 0.0f, 0.05f);
    }
    // The virtual camera's field of view overwrites the 40 set on the real camera.
    EXPECT_FLOAT_EQ(mainCamera->fieldOfView, 50.0f);
    // A destroyed target leaves the camera where it was.
    Vec3 before = vc->Node().Position();
    // Follow and LookAt are still set when the target goes away, so the camera has to cope with a
    // target that no longer exists.
    target->Destroy();
    engine.Step(kDt);
    EXPECT_EQ(vc->State().position, before);
}

TEST_F(VirtualCameraTest, ADampedBodyStartsAtItsGoalThenClosesTheGapGradually) {
    SceneNode* target = SceneNode::Create("Target");
    VirtualCamera* vc = MakeCamera("Damped", 10, {});
    vc->Follow = target;
    vc->FollowOffset = {};
    vc->Damping = 0.5f;
    // There is no earlier position to ease from, so the first step goes straight to the goal.
    engine.Step(kDt);
    EXPECT_EQ(vc->State().position, Vec3::Zero());
    target->SetPosition({10, 0, 0});
    engine.Step(kDt);
    // Each step closes 1 - exp(-dt / damping) of the gap: exp(-1/30) leaves about 0.967, so x
    // moves to roughly 0.33 of the 10 units.
    EXPECT_NEAR(vc->State().position.x, 10.0f * (1.0f - std::exp(-kDt / 0.5f)), 1e-3f);
    // 300 frames are 5 s, or ten times the damping, which leaves a gap of about 0.0005.
    engine.StepFrames(300, kDt);
    EXPECT_NEAR(vc->State().position.x, 10.0f, 1e-2f);
}

// Runs after the follow position is computed and changes it in place through the reference,
// leaving x and z alone.
class PinY : public CameraExtension {
public:
    float y = 5;
    void PostBody(VirtualCamera&, Vec3& position) override { position.y = y; }
};

TEST_F(VirtualCameraTest, PostBodyStagesPinAnAxisOnlyWhileEnabled) {
    SceneNode* target = SceneNode::Create("Target");
    target->SetPosition({1, 20, 2});
    VirtualCamera* vc = MakeCamera("Pinned", 10, {});
    vc->Follow = target;
    vc->FollowOffset = {0, 1, -4};

    auto* pin = vc->Node().AddComponent<PinY>();
    engine.Step(kDt);
    // Target plus offset is (1, 21, -2), and the pin replaces only the 21.
    EXPECT_EQ(vc->State().position, (Vec3{1, 5, -2}));

    pin->SetEnabled(false);
    // With the pin disabled, y returns to 21 and only the hook's change to x remains. The returned
    // id is what removes the hook again.
    int id = vc->AddPostBodyHook([](VirtualCamera&, Vec3& p) { p.x = -7; });
    engine.Step(kDt);
    EXPECT_EQ(vc->State().position, (Vec3{-7, 21, -2}));

    vc->RemovePostBodyHook(id);
    engine.Step(kDt);
    EXPECT_EQ(vc->State().position, (Vec3{1, 21, -2}));
}

TEST(VirtualCameraNoiseTest, NoiseShakesOnlyWithAGainAndIsTheSameOnEveryRun) {
    auto run = [](float gain) {
        // A new engine for each run starts time and noise from the beginning, which the comparison
        // of two runs depends on.
        Engine local;
        SceneNode* main = SceneNode::Create("Main");
        auto* d = main->AddComponent<CameraDirector>();
        auto* vc = SceneNode::Create("V")->AddComponent<VirtualCamera>();
        vc->Noise().AmplitudeGain = gain;
        std::vector<Vec3> out;
        for (int i = 0; i < 30; ++i) {
            local.Step(kDt);
            out.push_back(d->Output().position);
        }
        return out;
    };
    for (Vec3 p : run(0)) EXPECT_EQ(p, Vec3::Zero());
    std::vector<Vec3> first = run(2), second = run(2);
    float maxOffset = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        // Compared exactly, without a tolerance: the same seed and steps must give identical
        // values.
        EXPECT_EQ(first[i].x, second[i].x);
        EXPECT_EQ(first[i].y, second[i].y);
        maxOffset = std::max(maxOffset, first[i].Magnitude());
    }
    // Without this, two runs that never moved would also count as equal.
    EXPECT_GT(maxOffset, 0.01f);
}

TEST_F(VirtualCameraTest, ABlendMovesLinearlyFromTheOldViewToTheNewCamera) {
    director->DefaultBlend = 0.5f;
    VirtualCamera* a = MakeCamera("A", 10, {0, 0, 0});
    VirtualCamera* b = MakeCamera("B", 5, {10, 0, 0});
    engine.Step(0.1f);
    EXPECT_EQ(mainCamera->Node().Position(), Vec3::Zero());  // the first camera is cut to
    b->Priority = 20;
    // Half of the 0.5 s blend, so the view is midway between x = 0 and x = 10. The step that
    // notices the new priority already counts towards the blend.
    engine.Step(0.25f);
    EXPECT_TRUE(director->IsBlending());
    EXPECT_NEAR(mainCamera->Node().Position().x, 5.0f, 1e-3f);
    engine.Step(0.25f);
    EXPECT_FALSE(director->IsBlending());
    EXPECT_EQ(mainCamera->Node().Position(), b->State().position);
    // Once the blend is over, the camera that was left is no longer live.
    EXPECT_FALSE(a->IsLive());
}

}  // namespace
