/*
 * Checks vector, rotation and scene-node transform arithmetic against known values and by round
 * trips. ExpectNear compares each component within an explicit tolerance, while checks on == lean
 * on the types' own tolerance, whose limits for Vec3 the first test pins down. The scene-node test
 * chains its steps: the world position reached in one step is the expected value for the
 * re-parenting that follows.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"

using namespace platform;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(VectorRules, EqualityAndNormalisationThresholds) {
    // Equality is approximate: a difference of about 0.000005 still counts as equal, one of 0.0001
    // does not.
    EXPECT_TRUE(Vec3(1, 2, 3) == Vec3(1, 2, 3.000005f));
    EXPECT_FALSE(Vec3(1, 2, 3) == Vec3(1, 2, 3.0001f));
    // A vector of length 0.000009 normalises to zero instead of being blown up to unit length;
    // 0.00002 is already long enough.
    EXPECT_EQ(Vec3(0.000009f, 0, 0).Normalized().SqrMagnitude(), 0.0f);
    EXPECT_NEAR(Vec3(0.00002f, 0, 0).Normalized().x, 1.0f, 1e-5f);
}

TEST(Rotation, YawMapsForwardClockwiseSeenFromAbove) {
    // Angle 0 points along +z; a global angle a gives (sin a, 0, cos a).
    for (float a : {0.0f, 30.0f, 90.0f, 135.0f, 270.0f}) {
        Vec3 dir = Quat::Euler(0, a, 0) * Vec3::Forward();
        ExpectNear(dir, {std::sin(a * kDeg2Rad), 0, std::cos(a * kDeg2Rad)});
    }
}

TEST(Rotation, EulerRoundTripsInZxyOrder) {
    const Vec3 cases[] = {{10, 20, 30}, {80, 200, 5}, {350, 10, 270}, {0, 0, 0}, {45, 0, 0}};
    for (Vec3 e : cases) {
        Quat q = Quat::Euler(e);
        // The rotations are compared, not the angles, because different angle triples can describe
        // the same rotation.
        Quat back = Quat::Euler(q.EulerAngles());
        EXPECT_TRUE(q == back) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(Quat::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
}

TEST(Rotation, LookRotationPointsForwardAndKeepsUp) {
    Vec3 dir = Vec3(1, 0.5f, -2).Normalized();
    Quat q = Quat::LookRotation(dir);
    ExpectNear(q * Vec3::Forward(), dir);
    EXPECT_NEAR((q * Vec3::Right()).y, 0.0f, 1e-5f);  // no roll
    EXPECT_TRUE(Quat::LookRotation(Vec3::Zero()) == Quat::Identity());
    // Straight up is parallel to the usual up vector, so roll is undefined here and only the
    // forward direction is checked.
    ExpectNear(Quat::LookRotation(Vec3::Up()) * Vec3::Forward(), Vec3::Up());
}

TEST(Rotation, RotateTowardsAndSlerpStopAtTheTarget) {
    Quat a = Quat::Identity(), b = Quat::Euler(0, 90, 0);
    EXPECT_NEAR(Quat::Angle(a, Quat::RotateTowards(a, b, 30)), 30.0f, 1e-2f);
    EXPECT_TRUE(Quat::RotateTowards(a, b, 200) == b);
    EXPECT_TRUE(Quat::Slerp(a, b, 0.5f) == Quat::Euler(0, 45, 0));
    ExpectNear(Vec3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    ExpectNear(Vec3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
    EXPECT_NEAR(Vec3::Angle({1, 0, 0}, {0, 0, 1}), 90.0f, 1e-4f);
    // The difference wraps at 360: 10 - 350 = -340, and adding 360 gives 20.
    EXPECT_NEAR(mathf::DeltaAngle(350, 10), 20.0f, 1e-4f);
}

TEST(Transform, WorldLocalRoundTripUnderRotatedScaledParents) {
    Engine engine;
    SceneNode* root = SceneNode::Create("Root");
    root->SetLocalPosition({1, 2, 3});
    root->SetLocalRotation(Quat::Euler(0, 90, 0));
    root->SetLocalScale({2, 2, 2});
    SceneNode* mid = SceneNode::Create("Mid", root);
    mid->SetLocalPosition({0, 0, 1});
    mid->SetLocalRotation(Quat::Euler(30, 0, 0));
    SceneNode* leaf = SceneNode::Create("Leaf", mid);

    ExpectNear(mid->Position(), {3, 2, 3});  // +z of a parent yawed 90 is +x, scaled by 2
    leaf->SetPosition({5, -1, 7});
    ExpectNear(leaf->Position(), {5, -1, 7});
    ExpectNear(mid->InverseTransformPoint(mid->TransformPoint({1, 2, 3})), {1, 2, 3});
    leaf->SetRotation(Quat::Euler(0, 45, 0));
    EXPECT_TRUE(leaf->Rotation() == Quat::Euler(0, 45, 0));

    // Re-parenting keeps the world placement, or the local values when asked.
    Vec3 before = leaf->Position();
    leaf->SetParent(nullptr, true);
    ExpectNear(leaf->Position(), before);
    // Without a parent, local and world position coincide, so `before` is also the local value
    // that must survive this call.
    leaf->SetParent(root, false);
    ExpectNear(leaf->LocalPosition(), before);
    EXPECT_EQ(leaf->Path(), "Root/Leaf");
    EXPECT_EQ(root->Find("Mid"), mid);
}
