// Pointer presses find colliders through physics ray casts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/PointerPicking.h"

namespace physics_test {
namespace {

// Keeps the mouse callbacks in the order they arrive, so one vector comparison checks which ones
// came, how often and in what order.
class Pressable : public Component {
public:
    std::vector<std::string> calls;
    void OnMouseDown() override { calls.push_back("Down"); }
    void OnMouseUp() override { calls.push_back("Up"); }
};

class PointerPickingTest : public PhysicsFixture {};

TEST_F(PointerPickingTest, PressThroughTheScreenCentreReachesTheColliderBehindAnIgnoredOne) {
    SceneNode::Create("Cam")->AddComponent<Camera>();
    auto* target = Box("Target", {0, 0, 10}, {1, 1, 1})->AddComponent<Pressable>();
    // Glass spans z 4.5 to 5.5, squarely between the camera and Target, whose near face is at 9.5.
    // The press gets past it because of its layer, not its position.
    auto* ignored = Box("Glass", {0, 0, 5}, {1, 1, 1}, Layers::kIgnoreRaycast)->AddComponent<Pressable>();
    auto& input = engine.AddSystem<InputSystem>(std::make_unique<ScriptedInputSource>("1 down 540 960\n3 up"));
    UsePhysicsForPointerPresses(input);
    // Four frames run past the release scripted for frame 3, so both halves of the press have been
    // delivered when the calls are compared.
    engine.StepFrames(4, 1.0f / 60.0f);
    EXPECT_EQ(target->calls, (std::vector<std::string>{"Down", "Up"}));
    EXPECT_TRUE(ignored->calls.empty());
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

class PointerRayTest : public PhysicsFixture {};

TEST_F(PointerRayTest, TheRayAtThePointerComesFromTheMainCameraAndFindsTheColliderUnderIt) {
    EXPECT_FALSE(PointerRay().has_value());  // no camera yet
    SceneNode::Create("Cam")->AddComponent<Camera>();
    SceneNode* target = Box("Target", {0, 0, 10}, {1, 1, 1});
    // The script has no release, so the pointer is still held at this point when the ray is asked
    // for after two frames.
    auto& input = engine.AddSystem<InputSystem>(std::make_unique<ScriptedInputSource>("1 down 540 960"));
    (void)input;
    engine.StepFrames(2, 1.0f / 60.0f);
    std::optional<Ray> ray = PointerRay();
    ASSERT_TRUE(ray.has_value());
    // A pointer at the screen centre looks straight along the camera's forward axis, which is +z
    // for a camera left in its starting pose.
    EXPECT_NEAR(ray->direction.z, 1, 1e-3f);
    std::optional<RaycastHit> hit = RaycastAtPointer();
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->node, target);
    // The same ray that just hit Target finds nothing once the mask is narrowed to a layer Target
    // is not on.
    EXPECT_FALSE(RaycastAtPointer(nullptr, 1u << Layers::kUnits).has_value());
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

class ScenePressTest : public PhysicsFixture {};

TEST_F(ScenePressTest, AScriptedClickOnASceneObjectPressesThePointerOverItForOneFrame) {
    SceneNode::Create("Cam")->AddComponent<Camera>();
    // Off centre on purpose: the box covers x 1.5 to 2.5, so a press at the screen centre would
    // miss it. The test passes only if the node's position is turned into the matching screen
    // point.
    auto* target = Box("Target", {2, 1, 10}, {1, 1, 1})->AddComponent<Pressable>();
    SceneNode* plain = SceneNode::Create("Plain");
    plain->SetPosition({0, 0, 5});
    Box("Behind", {0, 0, -5}, {1, 1, 1});
    // Target's click takes two frames, down on 2 and up on 3, so the next click waits until 4.
    auto source = std::make_unique<ScriptedInputSource>("2 click Target\n4 click Plain\n5 click Behind\n6 click Nowhere");
    // The resolver and the click handler are both set before the source is moved into the input
    // system, since the local pointer is empty after that. A path that resolves to a screen point
    // becomes a pointer press and does not reach the handler, which is why Target is absent from
    // uiClicks.
    source->SetScenePressResolver([](const std::string& path) { return ScenePressPoint(path); });
    std::vector<std::string> uiClicks;
    source->SetClickHandler([&](const std::string& path) { uiClicks.push_back(path); });
    auto& input = engine.AddSystem<InputSystem>(std::move(source));
    UsePhysicsForPointerPresses(input);
    engine.StepFrames(2, 1.0f / 60.0f);
    EXPECT_TRUE(Input::PointerDown());
    engine.StepFrames(1, 1.0f / 60.0f);
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_EQ(target->calls, (std::vector<std::string>{"Down", "Up"}));
    // This brings the total to seven frames, one past the last scripted click.
    engine.StepFrames(4, 1.0f / 60.0f);
    // No collider, behind the camera, missing: left to the UI's click handler.
    EXPECT_EQ(uiClicks, (std::vector<std::string>{"Plain", "Behind", "Nowhere"}));
}

}  // namespace
}  // namespace physics_test
