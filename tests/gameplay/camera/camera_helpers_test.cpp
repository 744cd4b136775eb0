// Camera helpers: the visible ground bound, screen and pointer conversions, the virtual-camera
// registry and the depth-texture switch.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "gameplay/camera/CameraManager.h"
#include "gameplay/camera/ScreenBound.h"
#include "gameplay/camera/SysUtils.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"

namespace {

using namespace gameplay;
using platform::SceneNode;
using platform::Vec2;
using platform::Vec3;

// Small scenes are built in code and the helpers' answers are compared with values worked out by
// hand from the camera's pose. MainCamera supplies the tagged camera, and the Conversions fixture
// adds scripted pointer input to a camera that looks straight down. Apart from the angle folding,
// the helpers need a live engine, so it is created before any node. Pointer moves, component
// starts and destruction are checked only after a frame has been stepped.
constexpr float kDt = 1.0f / 60;

// The component is added last, so the node already has its tag and pose when the camera is
// created. The x angle is the downward pitch: 45 looks down at a slant, 90 straight down.
platform::Camera* MainCamera(Vec3 at, Vec3 euler) {
    SceneNode* node = SceneNode::Create("Main Camera");
    node->SetTag("MainCamera");
    node->SetPosition(at);
    node->SetEulerAngles(euler);
    return node->AddComponent<platform::Camera>();
}

// Angles above 180 lose a full turn: 270 becomes -90 and 181 becomes -179, while 180 itself and
// negative angles pass unchanged. The vector form folds its components one by one.
TEST(SysUtils, ClampAngle180FoldsOnlyAnglesAbove180) {
    struct Case { float in, out; };
    for (const Case& c : {Case{270, -90}, Case{180, 180}, Case{181, -179}, Case{-30, -30}, Case{90, 90}})
        EXPECT_FLOAT_EQ(SysUtils::ClampAngle180(c.in), c.out) << c.in;
    EXPECT_EQ(SysUtils::ClampVector3Angles180({350, 10, 200}), Vec3(-10, 10, -160));
}

TEST(ScreenBound, WithoutAnInstanceBothEntriesThrowTheirMessages) {
    platform::Engine engine;
    // A try block instead of EXPECT_THROW, because the message text is compared as well as the
    // type. FAIL leaves the test when nothing is thrown.
    try {
        ScreenBound::GetBound();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Screen bound instacne not found");
    }
    try {
        ScreenBound::RecalculateBound();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Screen bound instance not found");
    }
}

TEST(ScreenBound, ATiltedCameraSeesATrapezoidWhoseInsideAndDiagonalCount) {
    platform::Engine engine;
    MainCamera({0, 10, -10}, {45, 0, 0});
    auto* bound = SceneNode::Create("Bound")->AddComponent<ScreenBound>();
    const ScreenBound::Bound& b = ScreenBound::GetBound();
    // The bottom edge's centre ray runs 45 + 30 degrees below the horizon.
    const float nearZ = -10 + 10 / std::tan(75.0f * 3.14159265f / 180);
    // The mean of the two lower corners is where the bottom edge's centre ray meets the ground:
    // -10 + 10 / tan(75°) is about -7.32.
    EXPECT_NEAR((b.LeftDownBound.z + b.RightDownBound.z) / 2, nearZ, 0.05f);
    // The camera stands at x = 0 without yaw, so the left and right corners mirror each other.
    EXPECT_NEAR(b.LeftDownBound.x, -b.RightDownBound.x, 1e-3f);
    EXPECT_FLOAT_EQ(b.LeftDownBound.y, 0);
    EXPECT_GT(b.LeftUpBound.z, b.LeftDownBound.z);
    EXPECT_GT(b.RightUpBound.x - b.LeftUpBound.x, b.RightDownBound.x - b.LeftDownBound.x);  // wider far away
    EXPECT_GT(b.LeftUpBoundUnscaled.z, b.LeftUpBound.z);
    // On the diagonal shared by the two triangles, inside, and outside.
    const Vec3 onDiagonal = (b.LeftUpBound + b.RightDownBound) * 0.5f;
    // If both triangles left out their edges, points on this line would belong to neither and a
    // gap would run across the middle of the view.
    EXPECT_TRUE(ScreenBound::IsContainTopDown(onDiagonal));
    EXPECT_TRUE(ScreenBound::IsContainTopDown(b.LeftDownBound));
    EXPECT_TRUE(ScreenBound::IsContainTopDown({0, 0, nearZ + 1}));
    EXPECT_FALSE(ScreenBound::IsContainTopDown({0, 0, nearZ - 1}));
    // One unit to the right of the far right corner at the same depth, so only the x coordinate
    // puts it outside.
    EXPECT_FALSE(ScreenBound::IsContainTopDown({b.RightUpBound.x + 1, 0, b.RightUpBound.z}));
    // The step gives the destruction a frame to take effect; after it the static entry must throw
    // again instead of returning the bound of a dead component.
    bound->Node().Destroy();
    engine.Step(kDt);
    EXPECT_THROW(ScreenBound::GetBound(), std::logic_error);
}

class Conversions : public ::testing::Test {
protected:
    void SetUp() override {
        engine.AddSystem<platform::InputSystem>(std::make_unique<platform::ScriptedInputSource>());
        camera = MainCamera({0, 10, 0}, {90, 0, 0});  // straight down
    }
    // The command is stamped with the coming frame's number and that frame is stepped at once: at
    // frame count 4 it reads "5 down x y". Callers can therefore read the new position straight
    // away.
    void PointerAt(float x, float y) {
        engine.GetSystem<platform::InputSystem>()->SourceAs<platform::ScriptedInputSource>()->Append(
            std::to_string(platform::Time::FrameCount() + 1) + " down " + std::to_string(x) + " " + std::to_string(y));
        engine.Step(kDt);
    }
    platform::Engine engine;
    platform::Camera* camera = nullptr;
};

TEST_F(Conversions, PointerAndWorldPointsAtTheCentreAndCornersOfTheScreen) {
    const float w = static_cast<float>(platform::Screen::Width()), h = static_cast<float>(platform::Screen::Height());
    struct Case { Vec2 pointer; Vec2 fromCentre; };
    // Pointer input counts from a corner of the screen, the result from its centre, so {0, 0}
    // comes back as minus half the width and height.
    for (const Case& c : {Case{{w / 2, h / 2}, {0, 0}}, Case{{0, 0}, {-w / 2, -h / 2}}, Case{{w, h}, {w / 2, h / 2}},
                          Case{{0, h}, {-w / 2, h / 2}}}) {
        PointerAt(c.pointer.x, c.pointer.y);
        EXPECT_EQ(SysUtils::GetCorrectMousePosition(), c.fromCentre) << c.pointer.x << "," << c.pointer.y;
    }
    PointerAt(w / 2, h / 2);
    // The camera hangs at height 10 over the origin, so the ray through the screen's centre meets
    // the ground at the origin. The next check goes the other way, from that point back to the
    // centre.
    EXPECT_EQ(SysUtils::GetMousePositionInWorld(), Vec3(0, 0, 0));
    const Vec3 onScreen = SysUtils::GetWorldPositionOnScreen({0, 0, 0});
    EXPECT_NEAR(onScreen.x, 0, 1e-2f);
    EXPECT_NEAR(onScreen.y, 0, 1e-2f);
    // The screen's top-right corner is forward-right of the camera, which looks down with its top to +z.
    PointerAt(w, h);
    const Vec3 corner = SysUtils::GetMousePositionInWorld();
    EXPECT_GT(corner.x, 0);
    EXPECT_GT(corner.z, 0);
    EXPECT_FLOAT_EQ(corner.y, 0);
    // The length is scaled by real width over 1080, so 100 would become 50 on a screen 540 wide.
    EXPECT_FLOAT_EQ(SysUtils::GetFloatValueProportionatelyTargetScreenWidth(100), w / 1080 * 100);
}

TEST_F(Conversions, AnInterfaceCanvasScaleDividesTheConversions) {
    SceneNode* ui = SceneNode::Create("UI");
    auto* canvas = ui->AddComponent<platform::Canvas>();
    auto* gui = ui->AddComponent<Gui>();
    gui->canvas = canvas;
    const float scale = canvas->PixelsPerUnit();
    PointerAt(0, 0);
    const float halfW = static_cast<float>(platform::Screen::Width() / 2);
    // With a Gui that holds a canvas, the result is in canvas units: the pixel distance from the
    // centre divided by the scale.
    EXPECT_NEAR(SysUtils::GetCorrectMousePosition().x, -halfW / scale, 1e-3f);
}

TEST(SysUtils, RelativePositionIsInTheFirstNodesAxes) {
    platform::Engine engine;
    SceneNode* from = SceneNode::Create("From");
    from->SetEulerAngles({0, 0, 90});  // its x axis points up
    SceneNode* to = SceneNode::Create("To");
    to->SetPosition({0, 3, 0});
    // In world axes the offset is (0, 3). Seen from a node turned by 90 degrees, up is its own x
    // axis, so the result is (3, 0).
    const Vec2 rel = SysUtils::GetTransformScreenPositionRelateToOther(*from, *to);
    EXPECT_NEAR(rel.x, 3, 1e-4f);
    EXPECT_NEAR(rel.y, 0, 1e-4f);
}

TEST(CameraManager, TheFirstInstanceRegistersCamerasAndSwitchesByPriority) {
    platform::Engine engine;
    platform::Camera* main = MainCamera({}, {});
    auto* manager = SceneNode::Create("Cameras")->AddComponent<CameraManager>();
    ASSERT_EQ(CameraManager::Instance(), manager);
    ASSERT_TRUE(manager->Brain);
    EXPECT_EQ(&manager->Brain->Node(), &main->Node());
    SceneNode* second = SceneNode::Create("Second manager");
    second->AddComponent<CameraManager>();
    // The Ref tells whether the node still exists, which the raw pointer could not once the
    // duplicate manager's node is destroyed.
    platform::Ref<SceneNode> secondRef(second);
    engine.Step(kDt);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(CameraManager::Instance(), manager);

    auto* a = SceneNode::Create("A")->AddComponent<platform::VirtualCamera>();
    auto* b = SceneNode::Create("B")->AddComponent<platform::VirtualCamera>();
    a->Priority = 20;
    manager->AddCamera(a);
    // Added twice on purpose: the count of 2 below shows that a duplicate is ignored.
    manager->AddCamera(a);
    manager->AddCamera(b);
    EXPECT_EQ(manager->Cameras.size(), 2u);
    engine.Step(kDt);
    ASSERT_EQ(manager->GetActiveCamera(), a);
    SceneNode* hero = SceneNode::Create("Hero");
    manager->SetFollowTarget(hero);
    EXPECT_EQ(a->Follow.Get(), hero);
    // The switch works through priorities alone: b ends at 20 and a at 19, and the brain picks b
    // as the higher one in the next frame.
    manager->SwitchCamera(b);
    EXPECT_EQ(b->Priority, 20);
    EXPECT_EQ(a->Priority, 19);
    engine.Step(kDt);
    EXPECT_EQ(manager->GetActiveCamera(), b);
    manager->Node().Destroy();
    engine.Step(kDt);
    EXPECT_EQ(CameraManager::Instance(), nullptr);
}

TEST(DepthTexture, TurnsOnTheDepthTextureOfItsCameraWhenStarted) {
    platform::Engine engine;
    platform::Camera* camera = MainCamera({}, {});
    EXPECT_FALSE(camera->depthTexture);
    camera->Node().AddComponent<DepthTexture>();
    // Gives the component a frame to start in, which is when it changes the camera's flag.
    engine.Step(kDt);
    EXPECT_TRUE(camera->depthTexture);
}

}  // namespace
