// The vision sensor: its fan mesh, the refinement at obstacle edges and the target search.
#include <gtest/gtest.h>

#include <cmath>

#include "../platform/physics/PhysicsFixture.h"
#include "platform/core/Time.h"
#include "sensing/fov/FieldOfView.h"

namespace {

using namespace physics_test;
using sensing::FieldOfView;

// These are layer numbers, turned into masks with 1u << layer. kOther is in neither of the
// sensor's masks, so objects on it are neither found nor block the view.
constexpr int kTargets = 8, kObstacles = 9, kOther = 10;

class FieldOfViewTest : public PhysicsFixture {
protected:
    // Builds a sensor at pos, turned by headingDeg about the vertical axis, with the filter that
    // receives the fan mesh. Radius, angle and resolution keep their defaults unless the test
    // changes them before drawing or searching.
    FieldOfView* Sensor(Vec3 pos = {}, float headingDeg = 0) {
        SceneNode* n = SceneNode::Create("Guard");
        n->SetPosition(pos);
        n->SetEulerAngles({0, headingDeg, 0});
        auto* filter = n->AddComponent<MeshFilter>();
        auto* fov = n->AddComponent<FieldOfView>();
        fov->_viewMeshFilter = filter;
        fov->_targetLayer = 1u << kTargets;
        fov->_obstacleLayer = 1u << kObstacles;
        return fov;
    }
    // Counts entries instead of answering yes or no, because a node can be listed more than once.
    size_t Listed(FieldOfView* fov, SceneNode* target) {
        size_t n = 0;
        for (const auto& t : fov->VisibleTargets()) n += t.Get() == target;
        return n;
    }
};

TEST_F(FieldOfViewTest, DefaultsMatchANewSensor) {
    FieldOfView fov;
    EXPECT_FLOAT_EQ(fov._viewRadius, 10);
    EXPECT_FLOAT_EQ(fov._viewAngle, 90);
    EXPECT_FLOAT_EQ(fov._meshResolution, 5);
    EXPECT_FLOAT_EQ(fov._edgeDstThreshold, 0.5f);
    EXPECT_FLOAT_EQ(fov._edgeResolveIterations, 4);
    EXPECT_FLOAT_EQ(fov._findVisibleTargetsDelay, 0.25f);
    EXPECT_TRUE(fov.VisibleTargets().empty());
}

// 90 degrees at 5 rays per degree make 450 steps, hence 451 arc points; with the apex that is 452
// vertices and 450 triangles. The shifted and turned node shows that the vertices are local, as
// the apex stays at the origin.
TEST_F(FieldOfViewTest, OpenFanHas451PointsOnTheArcCentredOnTheHeading) {
    FieldOfView* fov = Sensor({1, 0, 2}, 30);
    EXPECT_EQ(fov->ViewMesh()->name, "Guard View Mesh");
    fov->DrawViewMesh();
    EXPECT_EQ(fov->GetComponent<MeshFilter>()->mesh, fov->ViewMesh());
    const Mesh& mesh = *fov->ViewMesh();
    ASSERT_EQ(mesh.Vertices().size(), 452u);
    EXPECT_EQ(mesh.TriangleCount(), 450u);
    EXPECT_EQ(mesh.Normals().size(), 452u);
    EXPECT_NEAR(mesh.Vertices()[0].Magnitude(), 0, 1e-5f);
    // Starts at 1 because vertex 0 is the apex. With no obstacle in the scene, each ray reaches
    // the full radius of 10.
    for (size_t k = 1; k < mesh.Vertices().size(); ++k) EXPECT_NEAR(mesh.Vertices()[k].Magnitude(), 10, 1e-3f);
    // Local space: the fan runs from -45 to +45 degrees around local forward.
    EXPECT_NEAR(mesh.Vertices()[1].x, -10 * std::sin(45 * kDeg2Rad), 1e-3f);
    // The middle ray is step 225, stored one place later behind the apex: -45 + 225 * 0.2 = 0
    // degrees.
    EXPECT_NEAR(mesh.Vertices()[226].x, 0, 1e-3f);
    EXPECT_NEAR(mesh.Vertices()[226].z, 10, 1e-3f);
    // Triangle k joins the apex with points k + 1 and k + 2, so the second triangle is 0, 2, 3.
    EXPECT_EQ(mesh.Triangles()[3], 0u);
    EXPECT_EQ(mesh.Triangles()[4], 2u);
    EXPECT_EQ(mesh.Triangles()[5], 3u);
}

TEST_F(FieldOfViewTest, StepCountRoundsHalvesToEvenAndNeverFallsBelowOne) {
    struct Case { float angle, resolution; int steps; };
    // The step count is angle times resolution, rounded: 2.5 gives 2 and 3.5 gives 4. 0.2 rounds
    // to 0 and -10 * 5 is negative; both are raised to 1, so a fan has at least one triangle.
    for (Case c : {Case{2.5f, 1, 2}, {3.5f, 1, 4}, {90, 5, 450}, {0.2f, 1, 1}, {0, 5, 1}, {-10, 5, 1}}) {
        FieldOfView* fov = Sensor();
        fov->_viewAngle = c.angle;
        fov->_meshResolution = c.resolution;
        EXPECT_EQ(fov->StepCount(), c.steps) << c.angle << " x " << c.resolution;
        fov->DrawViewMesh();
        // n steps need n + 1 rays, plus the apex.
        EXPECT_EQ(fov->ViewMesh()->Vertices().size(), static_cast<size_t>(c.steps) + 2) << c.angle;
    }
}

TEST_F(FieldOfViewTest, AWallOverHalfTheConeAddsTwoRefinedPointsAtItsEdge) {
    // A wall in front covering the right half (x > 0) of the cone at z = 5.
    Box("Wall", {5, 0, 5}, {10, 2, 0.2f}, kObstacles);
    FieldOfView* fov = Sensor();
    fov->_viewAngle = 90;
    fov->_meshResolution = 0.1f;  // 9 steps of 10 degrees
    fov->_edgeDstThreshold = 100;  // only the switch from hitting to missing counts as an edge
    fov->DrawViewMesh();
    const auto& v = fov->ViewMesh()->Vertices();
    // Apex, ten rays and the refined pair. The rays from -45 to -5 degrees fill indices 1 to 5, so
    // the pair lands at 6 and 7, ahead of the ray at +5.
    ASSERT_EQ(v.size(), 1u + 10u + 2u);
    // The edge lies at angle 0 (the wall's end at x = 0); the refined pair brackets it within
    // 10 / 2^4 degrees, one point on the open arc and one on the wall.
    Vec3 a = v[6], b = v[7];
    EXPECT_NEAR(a.Magnitude(), 10, 1e-3f);  // still missing the wall
    // The wall is centred at z = 5 and 0.2 thick, so its near face is at 5 - 0.1 = 4.9.
    EXPECT_NEAR(b.z, 4.9f, 1e-3f);           // on the wall's near face
    // With x first and z second, atan2 measures the angle from local forward, positive to the
    // right.
    float angleA = std::atan2(a.x, a.z) / kDeg2Rad, angleB = std::atan2(b.x, b.z) / kDeg2Rad;
    EXPECT_LT(angleA, 0);
    EXPECT_GE(angleB, 0);
    EXPECT_LE(angleB - angleA, 10.0f / 16 + 1e-3f);
}

TEST_F(FieldOfViewTest, TargetsInsideTheConeAreListedOnlyWhenInRangeInAngleAndInSight) {
    FieldOfView* fov = Sensor();
    SceneNode* ahead = Box("Ahead", {0, 0, 5}, {0.5f, 0.5f, 0.5f}, kTargets);
    // Even its near face, at 11.75, lies beyond the radius of 10.
    SceneNode* far = Box("Far", {0, 0, 12}, {0.5f, 0.5f, 0.5f}, kTargets);
    // The half angle of the cone is 45 degrees and the limit itself is excluded; the next box, at
    // about 44 degrees, is just inside.
    SceneNode* onBorder = Box("Border", {3, 0, 3}, {0.2f, 0.2f, 0.2f}, kTargets);   // exactly 45 degrees
    SceneNode* inside = Box("Inside", {2.9f, 0, 3}, {0.2f, 0.2f, 0.2f}, kTargets);
    SceneNode* behind = Box("Behind", {0, 0, -3}, {0.5f, 0.5f, 0.5f}, kTargets);
    SceneNode* screened = Box("Screened", {-4, 0, 6}, {0.5f, 0.5f, 0.5f}, kTargets);
    // Stands at the midpoint of the line from the sensor to the screened box.
    Box("Pillar", {-2, 0, 3}, {1, 2, 1}, kObstacles);
    SceneNode* pastGlass = Box("PastGlass", {4, 0, 6}, {0.5f, 0.5f, 0.5f}, kTargets);
    // Mirrors the pillar's position on the line to its target, but its layer is not in the
    // obstacle mask, so sight passes through.
    Box("Glass", {2, 0, 3}, {0.5f, 2, 0.5f}, kOther);
    fov->FindVisibleTargets();
    EXPECT_EQ(Listed(fov, ahead), 1u);
    EXPECT_EQ(Listed(fov, far), 0u);
    EXPECT_EQ(Listed(fov, onBorder), 0u);
    EXPECT_EQ(Listed(fov, inside), 1u);
    EXPECT_EQ(Listed(fov, behind), 0u);
    EXPECT_EQ(Listed(fov, screened), 0u);
    EXPECT_EQ(Listed(fov, pastGlass), 1u);
}

TEST_F(FieldOfViewTest, IgnoredCollidersAreNeverListedAndTwoCollidersListANodeTwice) {
    FieldOfView* fov = Sensor();
    SceneNode* own = Box("Own", {0, 0, 1}, {0.5f, 0.5f, 0.5f}, kTargets);
    // This box is ahead, in range and on the target layer, so the ignore list is the one thing
    // that keeps it out.
    fov->_ignoredColliders.emplace_back(own->GetComponent<Collider>());
    SceneNode* twin = Box("Twin", {0, 0, 4}, {0.5f, 0.5f, 0.5f}, kTargets);
    // The search adds one entry per collider, so a second collider on the same node yields a
    // second entry.
    twin->AddComponent<SphereCollider>()->SetRadius(0.3f);
    fov->FindVisibleTargets();
    EXPECT_EQ(Listed(fov, own), 0u);
    EXPECT_EQ(Listed(fov, twin), 2u);
}

TEST_F(FieldOfViewTest, TheSearchRunsAtItsIntervalWhileTheFanIsRebuiltEveryFrame) {
    FieldOfView* fov = Sensor();
    SceneNode* target = Box("Target", {0, 0, 5}, {0.5f, 0.5f, 0.5f}, kTargets);
    fov->_findVisibleTargetsDelay = 0.25f;
    engine.StepFrames(5, 0.04f);  // 0.2 s: no search yet
    EXPECT_TRUE(fov->VisibleTargets().empty());
    // The fan is complete before the first search has run. The target does not bend it, because
    // its layer is not an obstacle layer.
    EXPECT_EQ(fov->ViewMesh()->Vertices().size(), 452u);
    engine.StepFrames(2, 0.04f);  // 0.28 s
    EXPECT_EQ(Listed(fov, target), 1u);
    // The target is now behind the sensor, but the list is a snapshot and keeps it until the next
    // search.
    target->SetPosition({0, 0, -5});
    engine.StepFrames(2, 0.04f);  // 0.36 s: the next search is at 0.53 s
    EXPECT_EQ(Listed(fov, target), 1u);
    // 14 frames make 0.56 s, past the second search, which drops the target.
    engine.StepFrames(5, 0.04f);
    EXPECT_EQ(Listed(fov, target), 0u);
}

}  // namespace
