// Rigid bodies: gravity, forces, kinematic bodies, movement locks, manual stepping, joints.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsWorld.h"

namespace physics_test {
namespace {

class BodyTest : public PhysicsFixture {};

TEST_F(BodyTest, GravityPullsSimulatedBodiesAndCanBeChanged) {
    SceneNode* ball = Ball("Ball", {0, 10, 0});
    Frames(50);  // 1 s of free fall
    // Half of 9.81 is about 4.9, so the ball should be near y = 5.1; the tolerance leaves room for
    // integrating in steps of 0.02 s.
    EXPECT_NEAR(ball->Position().y, 10 - 0.5f * 9.81f, 0.25f);
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->Velocity().y, -9.81f, 0.3f);

    Physics::SetGravity({0, 0, 0});
    // Switching gravity off does not take away the speed already gained, about 9.8 downward, so it
    // is cleared for the ball to hang still.
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    float y = ball->Position().y;
    Frames(10);
    EXPECT_NEAR(ball->Position().y, y, 1e-4f);
}

TEST_F(BodyTest, KinematicBodiesIgnoreForcesAndGravityButFollowKinematicMoves) {
    SceneNode* n = Ball("Kinematic", {0, 5, 0});
    auto* body = n->GetComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->AddForce({1000, 0, 0});
    body->AddForce({0, 50, 0}, ForceMode::VelocityChange);
    body->SetVelocity({3, 0, 0});
    Frames(20);
    EXPECT_EQ(n->Position(), (Vec3{0, 5, 0}));
    EXPECT_EQ(body->Velocity(), Vec3{});

    // Both targets are set before a single frame, and that one step has to reach both exactly.
    body->MovePosition({2, 5, 0});
    body->MoveRotation(Quat::Euler(0, 90, 0));
    Frames(1);
    EXPECT_EQ(n->Position(), (Vec3{2, 5, 0}));
    EXPECT_EQ(n->Rotation(), Quat::Euler(0, 90, 0));
}

TEST_F(BodyTest, KinematicBodyPushesSimulatedBodies) {
    SceneNode* pusher = Box("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
    auto* pusherBody = pusher->AddComponent<Rigidbody>();
    pusherBody->SetIsKinematic(true);
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneNode* ball = Ball("Ball", {0, 0.5f, 0});
    Frames(5);
    // Fifty moves of 0.05 take the pusher's centre from x = -2 to 0.5 and its front face from -1.5
    // to 1. The ball starts with its near side at -0.5, so it gets caught and shoved along;
    // untouched it would stay at x = 0.
    for (int i = 1; i <= 50; ++i) {
        pusherBody->MovePosition({-2 + 0.05f * float(i), 0.5f, 0});
        Frames(1);
    }
    EXPECT_GT(ball->Position().x, 0.4f);
}

TEST_F(BodyTest, MovementLocksHoldAgainstForcesAndCollisions) {
    struct Case { uint32_t flags; Vec3 push; Vec3 spin; };
    const Case cases[] = {
        {kFreezePositionX, {30, 0, 0}, {}},
        {kFreezePositionY | kFreezePositionZ, {0, 0, 30}, {}},
        {kFreezeRotation, {}, {5, 5, 5}},
        {kFreezePosition | kFreezeRotation, {30, 30, 30}, {5, 5, 5}},
    };
    for (const Case& c : cases) {
        SceneNode* n = Ball("Locked", {0, 5, 0});
        auto* body = n->GetComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetConstraints(c.flags);
        Vec3 start = n->Position();
        Quat startRot = n->Rotation();
        for (int i = 0; i < 20; ++i) {
            body->AddForce(c.push, ForceMode::Acceleration);
            body->AddTorque(c.spin, ForceMode::Impulse);
            Frames(1);
        }
        Vec3 p = n->Position();
        for (int axis = 0; axis < 3; ++axis) {
            // Relies on the flags for x, y and z being neighbouring bits in that order: shifting
            // the x flag by 1 gives y, by 2 gives z.
            bool locked = c.flags & (uint32_t(kFreezePositionX) << axis);
            if (locked) {
                EXPECT_FLOAT_EQ(p[axis], start[axis]) << "flags " << c.flags << " axis " << axis;
            } else if (c.push[axis] != 0) {
                EXPECT_GT(std::abs(p[axis] - start[axis]), 0.5f) << "flags " << c.flags;
            }
        }
        // kFreezeRotation is several bits, so the masked value is compared with the whole; a lock
        // on just some axes would not promise an unchanged rotation.
        if ((c.flags & kFreezeRotation) == kFreezeRotation) {
            EXPECT_EQ(n->Rotation(), startRot);
        }
        // Clears the ball away, with a frame to finish it, before the next case puts its own in
        // the same place.
        n->Destroy();
        Frames(1);
    }
}

TEST_F(BodyTest, ManualSimulationStepsOnlyWhenAsked) {
    SceneNode* ball = Ball("Ball", {0, 10, 0});
    // Frames still run after this, but they leave the bodies where they are.
    Physics::SetAutoSimulation(false);
    Frames(20);
    EXPECT_EQ(ball->Position(), (Vec3{0, 10, 0}));
    // Ten steps are 0.2 s of fall, about 0.2 units, which puts the ball near 9.8 and under the
    // bound of 9.9.
    for (int i = 0; i < 10; ++i) Physics::Simulate(0.02f);
    EXPECT_LT(ball->Position().y, 9.9f);
    float y = ball->Position().y;
    // Moves the bodies although automatic simulation is still off.
    engine.StepPhysics(0.1f);  // five engine physics steps
    EXPECT_LT(ball->Position().y, y);
    Physics::SetAutoSimulation(true);
    EXPECT_TRUE(Physics::AutoSimulation());
}

TEST_F(BodyTest, CharacterJointKeepsABodyHangingFromItsConnectedBody) {
    SceneNode* anchor = Box("Anchor", {0, 5, 0}, {0.2f, 0.2f, 0.2f});
    auto* anchorBody = anchor->AddComponent<Rigidbody>();
    anchorBody->SetIsKinematic(true);
    SceneNode* bone = Box("Bone", {0, 4, 0}, {0.2f, 1.0f, 0.2f});
    bone->AddComponent<Rigidbody>();
    auto* joint = bone->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(anchorBody);
    // Given in the bone's own space: half its height of 1 puts the joint at its top end, y = 4.5.
    joint->SetAnchor({0, 0.5f, 0});
    joint->SetAxis({0, 1, 0});
    joint->SetSwing1Limit(20);
    joint->SetSwing2Limit(20);
    joint->SetLowTwistLimit(-10);
    joint->SetHighTwistLimit(10);
    Frames(100);
    // Without the joint it would have fallen about 20 m.
    EXPECT_NEAR(bone->Position().y, 4.0f, 0.1f);

    // Removing the connected body lets go of the bone.
    anchor->Destroy();
    // Half a second of free fall is about 1.2 units, so a bone let go at y = 4 ends near 2.8,
    // below the bound of 3.
    Frames(25);
    EXPECT_LT(bone->Position().y, 3.0f);
}

}  // namespace
}  // namespace physics_test
