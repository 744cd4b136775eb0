// A body switched between kinematic and simulated keeps its placement across the switch, also
// when it was made kinematic from the start.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class KinematicSwitch : public PhysicsFixture {};

TEST_F(KinematicSwitch, ABodyBornKinematicFallsFromWhereItWasMovedAndStopsWhereItFell) {
    SceneNode* node = Ball("Bone", {0, 3, 0}, 0.2f);
    auto* body = node->GetComponent<Rigidbody>();
    body->SetIsKinematic(true);
    Frames(5);
    EXPECT_EQ(node->Position(), Vec3(0, 3, 0)) << "kinematic: gravity does nothing";
    node->SetPosition({1, 3, 0});  // moved by its animation
    body->SetIsKinematic(false);
    Frames(1);
    EXPECT_NEAR(node->Position().x, 1, 1e-5f);
    EXPECT_NEAR(node->Position().y, 3, 0.01f) << "no jump back to the last synced place";
    Frames(25);
    EXPECT_LT(node->Position().y, 2.0f) << "it falls once simulated";
    body->SetIsKinematic(true);
    const Vec3 fallen = node->Position();
    Frames(25);
    EXPECT_EQ(node->Position(), fallen);
}

}  // namespace
}  // namespace physics_test
