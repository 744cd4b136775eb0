// Dragging blocks over the ground, launching the player from a booster and the removal helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "flow/legacy/GameLogic.h"
#include "framework/config/Errors.h"
#include "gameplay/interaction/Ballistics.h"
#include "gameplay/interaction/Booster.h"
#include "gameplay/interaction/DestroyObject.h"
#include "gameplay/interaction/DragObject.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace gameplay;
using platform::SceneNode;
using platform::Vec3;

// Checks the launch formula, the booster that applies it to a player's body, dragging a block with
// the pointer, and the components that remove nodes. The Boosters fixture can launch a ball
// through simulated contact with a trigger pad or through a direct call to the booster. The
// Dragging fixture scripts input as text lines stamped with the next frame's number, so an event
// is written first and takes effect in the step that follows. Each test runs an engine of its own,
// advanced by hand in steps of kDt.
constexpr float kDt = 0.02f;

// Gravity is set here because the expected speed depends on it: at 45 degrees on level ground it
// is sqrt(g * distance), so 10 units need sqrt(98.1). The zero vector and NaN are two different
// results, and the booster tests below show that they lead to different outcomes.
TEST(Ballistics, LaunchVelocitiesForReachableUnreachableAndOverheadTargets) {
    platform::Engine engine;
    platform::Physics::SetGravity({0, -9.81f, 0});
    const Vec3 v = CalculateVelocity({0, 0, 0}, {10, 0, 0}, 45);
    EXPECT_NEAR(v.Magnitude(), std::sqrt(9.81f * 10), 1e-3f);  // the range formula: about 9.9
    EXPECT_EQ(v.Normalized(), Vec3(1, 1, 0).Normalized());
    EXPECT_EQ(CalculateVelocity({1, 2, 3}, {1, 7, 3}, 45), Vec3(0, 0, 0)) << "straight above: no direction";
    EXPECT_TRUE(IsNaN(CalculateVelocity({0, 0, 0}, {4, -5, 0}, 45))) << "below the launch line";
    EXPECT_FALSE(IsNaN(CalculateVelocity({0, 0, 0}, {4, -3, 0}, 45)));
    const float nan = std::nanf("");
    struct Case { Vec3 v; bool isNaN; };
    // A NaN in any single component is enough. Squaring 1e30 overflows a float to infinity, so the
    // last case would expose a check that takes overflow for NaN.
    for (const Case& c : {Case{{nan, 0, 0}, true}, Case{{1, nan, 1}, true}, Case{{0, 0, nan}, true}, Case{{0, 0, 0}, false},
                          Case{{1e30f, 1e30f, 1e30f}, false}})
        EXPECT_EQ(IsNaN(c.v), c.isNaN) << c.v.x << " " << c.v.y << " " << c.v.z;
}

// A booster pad with a target to throw at. The target keeps its default position until a test
// places it, which must happen before the launch that reads it.
class Boosters : public ::testing::Test {
protected:
    Boosters() {
        engine.CreateScene("Test");
        platform::Physics::SetGravity({0, -9.81f, 0});
        pad = SceneNode::Create("Booster");
        // A trigger reports the ball's entry without pushing it away, and the kinematic body keeps
        // the pad where it is when gravity acts.
        pad->AddComponent<platform::BoxCollider>()->SetIsTrigger(true);
        pad->AddComponent<platform::Rigidbody>()->SetIsKinematic(true);
        booster = pad->AddComponent<Booster>();
        target = SceneNode::Create("Target");
        booster->_target = target;
    }
    // The SinglePlayer component is the marker the booster looks for; the crate in a later test
    // lacks it and is not launched. Passing withBody = false gives a marked player that has a
    // collider but nothing to apply a velocity to.
    SceneNode* Ball(Vec3 at, bool withBody = true) {
        SceneNode* ball = SceneNode::Create("Ball");
        ball->SetPosition(at);
        ball->AddComponent<platform::SphereCollider>()->SetRadius(0.25f);
        if (withBody) ball->AddComponent<platform::Rigidbody>()->SetUseGravity(true);
        ball->AddComponent<flow::SinglePlayer>();
        return ball;
    }
    platform::Engine engine;
    SceneNode* pad;
    Booster* booster;
    SceneNode* target;
};

TEST_F(Boosters, ThePlayerEnteringThePadFliesInAnArcOntoTheTarget) {
    target->SetPosition({0, 1, 8});
    SceneNode* ball = Ball({0, 0, 0});
    auto* body = ball->GetComponent<platform::Rigidbody>();
    // The ball starts on the pad, so the physics steps themselves have to report the contact and
    // trigger the launch.
    engine.StepFrames(2, kDt);
    ASSERT_GT(body->Velocity().y, 3) << "launched upward";
    float nearest = 1e9f, peak = 0;
    for (int i = 0; i < 200; ++i) {
        engine.Step(kDt);
        // The target has no collider, so the ball flies through it and on. The closest approach
        // over 200 frames (4 s) is recorded instead of a final position.
        nearest = std::min(nearest, (ball->Position() - target->Position()).Magnitude());
        peak = std::max(peak, ball->Position().y);
    }
    EXPECT_LT(nearest, 0.35f) << "lands on its target";
    // The start is at height 0 and the target at height 1, so a straight flight would not rise
    // above 1.
    EXPECT_GT(peak, 1.8f) << "an arc, not a straight line";
}

TEST_F(Boosters, ABodyWithoutThePlayerMarkerIsLeftAloneAndAnUnreachableTargetKeepsTheVelocity) {
    SceneNode* crate = SceneNode::Create("Crate");
    crate->AddComponent<platform::SphereCollider>();
    auto* crateBody = crate->AddComponent<platform::Rigidbody>();
    crateBody->SetUseGravity(false);
    // The handler is called directly and no frame is stepped, so only the booster could have
    // changed the velocity.
    booster->OnTriggerEnter(*crate->GetComponent<platform::Collider>());
    EXPECT_EQ(crateBody->Velocity(), Vec3(0, 0, 0));

    target->SetPosition({0, -20, 2});
    SceneNode* ball = Ball({0, 0, 0});
    auto* body = ball->GetComponent<platform::Rigidbody>();
    body->SetUseGravity(false);
    // The non-zero start tells a velocity that was kept from one that was set to zero, which is
    // what the second target below leads to.
    body->SetVelocity({1, 0, 0});
    booster->Jump(*body);
    EXPECT_EQ(body->Velocity(), Vec3(1, 0, 0));
    target->SetPosition({0, 5, 0});  // straight above: the launch stops the body
    booster->Jump(*body);
    EXPECT_EQ(body->Velocity(), Vec3(0, 0, 0));
}

// The player is recognised by its marker first, and only then is the missing body an error. The
// text is compared byte for byte, so a change of the message has to be made here too.
TEST_F(Boosters, APlayerWithoutARigidBodyFailsWithTheMessageNamingIt) {
    SceneNode* ball = Ball({0, 0, 0}, false);
    ball->SetName("Hero");
    try {
        booster->OnTriggerEnter(*ball->GetComponent<platform::Collider>());
        FAIL() << "no error";
    } catch (const framework::NullReferenceError& e) {
        EXPECT_STREQ(e.what(), "у Hero отсутсвтует риджетбоди, без него бустер работать не может");
    }
}

// A camera looking straight down at a floor, a block on it to drag.
class Dragging : public ::testing::Test {
protected:
    Dragging() {
        // The scripted source replaces real pointer input and has to be in place before Script
        // looks it up.
        engine.AddSystem<platform::InputSystem>(std::make_unique<platform::ScriptedInputSource>());
        SceneNode* eye = SceneNode::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->SetPosition({0, 20, 0});
        eye->SetEulerAngles({90, 0, 0});
        camera = eye->AddComponent<platform::Camera>();
        SceneNode* floor = SceneNode::Create("Floor");
        floor->SetLayer(platform::Layers::kFloor);
        // The floor is 1 thick and centred at -0.5, which puts its upper face at y = 0, the height
        // the tests pass to Over.
        floor->SetPosition({0, -0.5f, 0});
        floor->AddComponent<platform::BoxCollider>()->SetSize({40, 1, 40});
        block = SceneNode::Create("Block");
        block->SetPosition({0, 0.5f, 0});
        block->AddComponent<platform::BoxCollider>();
        body = block->AddComponent<platform::Rigidbody>();
        body->SetIsKinematic(true);
        drag = block->AddComponent<DragObject>();
        drag->_movingBody = body;
        // The mask holds one bit per layer, so the layer's index is shifted into place and not
        // used as it is.
        drag->_groundMask = 1u << platform::Layers::kFloor;
        drag->_boxCastSize = {1, 1, 1};
        drag->_offset = {0, 0.5f, 0};
        drag->_moveConstraints = platform::kFreezePositionY | platform::kFreezeRotation;
        drag->_events.StartDrag.AddListener([this] { ++starts; });
        drag->_events.EndDrag.AddListener([this] { ++ends; });
        engine.Step(kDt);
    }
    // The screen point over a world point on the floor.
    platform::Vec2 Over(Vec3 world) {
        const Vec3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void Action(const std::string& what, platform::Vec2 at) {
        Script(what + " " + std::to_string(at.x) + " " + std::to_string(at.y));
    }
    // The line is stamped with the coming frame: when FrameCount() is 7, Script("up") appends "8
    // up". Calls made before the same Step therefore land in one frame, in the order they were
    // written, and a line has no effect until a Step follows.
    void Script(const std::string& line) {
        engine.GetSystem<platform::InputSystem>()->SourceAs<platform::ScriptedInputSource>()->Append(
            std::to_string(platform::Time::FrameCount() + 1) + " " + line + "\n");
    }
    platform::Engine engine;
    platform::Camera* camera;
    SceneNode* block;
    platform::Rigidbody* body;
    DragObject* drag;
    int starts = 0, ends = 0;
};

TEST_F(Dragging, APressOnTheBlockTakesThePressAndTheBlockFollowsThePointerOverTheGround) {
    // The camera stands straight above the origin, so this pointer position meets the block before
    // the floor.
    Action("down", Over({0, 0, 0}));
    engine.Step(kDt);
    EXPECT_TRUE(drag->IsDragging());
    EXPECT_TRUE(platform::Input::PointerPressClaimed()) << "the squad does not start on this press";
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(body->Constraints(), drag->_moveConstraints);
    Action("move", Over({4, 0, -3}));
    engine.Step(kDt);
    EXPECT_FALSE(platform::Input::PointerPressClaimed()) << "only for the frame of the press";
    // The swept box meets the floor with its centre half a box above it: that point of the ray,
    // lifted by the offset.
    const platform::Ray ray = camera->ScreenPointToRay(Over({4, 0, -3}));
    // Solving origin.y + t * direction.y = 0.5 for t gives the length along the ray. The offset
    // then adds another 0.5, so the block's centre is expected at y = 1.
    const Vec3 expected = ray.GetPoint((ray.origin.y - 0.5f) / -ray.direction.y) + drag->_offset;
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(block->Position()[axis], expected[axis], 0.02f) << axis;
}

TEST_F(Dragging, ReleasingEndsTheDragInThatFrameAndClearsEveryLockOfTheBody) {
    Action("down", Over({0, 0, 0}));
    engine.Step(kDt);
    // Release does not restore the constraints from before the drag or remove only its own; it
    // sets them all to none, so this lock goes as well.
    body->SetConstraints(body->Constraints() | platform::kFreezePositionX);  // a lock the drag did not set
    Script("up");
    engine.Step(kDt);
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(body->Constraints(), platform::kConstraintsNone);
    const Vec3 left = block->Position();
    // A pointer moving with no press held must leave the block where the release put it.
    Action("move", Over({5, 0, 5}));
    engine.Step(kDt);
    EXPECT_EQ(block->Position(), left);
}

TEST_F(Dragging, APressReleasedInTheSameFrameStartsAndEndsTheDragWithoutMovingTheBlock) {
    const Vec3 before = block->Position();
    const platform::Vec2 at = Over({0, 0, 0});
    Action("down", at);
    // Both lines get the same frame number, so the single Step below sees the press and the
    // release together. Each event must still fire exactly once.
    Action("up", at);
    engine.Step(kDt);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_EQ(body->Constraints(), platform::kConstraintsNone);
    EXPECT_EQ(block->Position(), before);
}

TEST_F(Dragging, APointerOffTheGroundPutsTheBlockOnTheRayAtTheLastGroundDistance) {
    Action("down", Over({0, 0, 0}));
    engine.Step(kDt);
    Action("move", Over({2, 0, 2}));
    engine.Step(kDt);
    const Vec3 onGround = block->Position();
    // Taking the offset off the block's position gives back the point on the ray, and its distance
    // from the ray's origin is the length the drag has to remember.
    const float distance = (onGround - drag->_offset - camera->ScreenPointToRay(Over({2, 0, 2})).origin).Magnitude();
    drag->_groundMask = 0;  // no ground anywhere now
    Action("move", Over({6, 0, 6}));
    engine.Step(kDt);
    // The remembered length is laid along the new ray. This ray slants more than the one over (2,
    // 0, 2), so the same length ends higher above the floor.
    const Vec3 expected = camera->ScreenPointToRay(Over({6, 0, 6})).GetPoint(distance);
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(block->Position()[axis], expected[axis], 1e-3f) << "without the offset";
}

TEST(Removal, InvokeDestroysItsOwnNodeOrItsTargetAndASecondRequestChangesNothing) {
    platform::Engine engine;
    SceneNode* self = SceneNode::Create("Self");
    auto* own = self->AddComponent<DestroyObject>();
    SceneNode* holder = SceneNode::Create("Holder");
    SceneNode* target = SceneNode::Create("Target");
    auto* other = holder->AddComponent<DestroyObject>();
    other->DestroySelfObject = false;
    other->Target = target;
    SceneNode* idle = SceneNode::Create("Idle");
    auto* none = idle->AddComponent<DestroyObject>();
    none->DestroySelfObject = false;
    // The nodes are about to be destroyed, so their survival is asked through Ref and not through
    // the raw pointers.
    platform::Ref<SceneNode> selfRef(self), holderRef(holder), targetRef(target), idleRef(idle);
    own->Invoke();
    other->Invoke();
    // This repeat comes before any step, while the first request is still fresh; the one at the
    // end of the test comes after the target has gone.
    other->Invoke();
    none->Invoke();
    engine.Step(kDt);
    EXPECT_FALSE(selfRef.IsAlive());
    EXPECT_FALSE(targetRef.IsAlive());
    EXPECT_TRUE(holderRef.IsAlive());
    EXPECT_TRUE(idleRef.IsAlive()) << "no target: nothing goes";
    other->Invoke();  // its target is gone
    engine.Step(kDt);
    EXPECT_TRUE(holderRef.IsAlive());
}

TEST(Removal, DestroyObjectOverTimeRemovesItsNodeAfterItsGameTime) {
    platform::Engine engine;
    SceneNode* node = SceneNode::Create("Temporary");
    node->AddComponent<DestroyObjectOverTime>()->_time = 0.5f;
    platform::Ref<SceneNode> ref(node);
    // The limit of 0.5 s falls on step 25. Checking after 20 and 27 steps stays clear of rounding
    // in the summed frame times.
    engine.StepFrames(20, kDt);
    EXPECT_TRUE(ref.IsAlive()) << "0.4 s";
    engine.StepFrames(7, kDt);
    EXPECT_FALSE(ref.IsAlive()) << "0.54 s";
}

}  // namespace
