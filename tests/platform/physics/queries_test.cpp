// Ray casts, box sweeps and sphere overlaps: masks, trigger policy, order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class QueryTest : public PhysicsFixture {};

TEST_F(QueryTest, LayersHaveTheirPresetNamesAndCanBeRenamed) {
    EXPECT_EQ(Layers::NameToLayer("Units"), Layers::kUnits);
    EXPECT_EQ(Layers::LayerToName(Layers::kFloor), "Floor");
    EXPECT_EQ(Layers::LayerToName(Layers::kIgnoreRaycast), "Ignore Raycast");
    // A name that matches no layer adds no bit, so the mask is 256 + 512 = 768, as if "Nope" had
    // not been listed.
    EXPECT_EQ(Layers::GetMask({"Units", "Floor", "Nope"}), (1u << 8) | (1u << 9));
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    Layers::SetLayerName(20, "Hazards");
    EXPECT_EQ(Layers::NameToLayer("Hazards"), 20);
    // Layers are bits of a 32-bit mask, so 31 is the highest usable index and 32 is the first one
    // out of range.
    EXPECT_THROW(Layers::SetLayerName(32, "x"), std::out_of_range);
}

// Sizes are full extents, so a box's near face is half its depth before its centre: Unit at 2 -
// 0.5 = 1.5, Floor at 5 - 0.5 = 4.5, Ignored at 1 - 0.25 = 0.75. Ignored is nearest of all, so any
// mask that lets it in must report it first.
TEST_F(QueryTest, RaycastReturnsTheNearestColliderOnTheMaskedLayers) {
    Box("Unit", {0, 0, 2}, {1, 1, 1}, Layers::kUnits);
    Box("Floor", {0, 0, 5}, {1, 1, 1}, Layers::kFloor);
    Box("Ignored", {0, 0, 1}, {0.5f, 0.5f, 0.5f}, Layers::kIgnoreRaycast);

    struct Case { uint32_t mask; const char* expected; float distance; };
    const Case cases[] = {
        {Layers::kDefaultRaycastLayers, "Unit", 1.5f},
        {Layers::GetMask({"Floor"}), "Floor", 4.5f},
        {Layers::GetMask({"Units", "Floor"}), "Unit", 1.5f},
        {Layers::kAllLayers, "Ignored", 0.75f},
    };
    for (const Case& c : cases) {
        auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, c.mask);
        ASSERT_TRUE(hit) << c.expected;
        EXPECT_EQ(hit->node->Name(), c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.expected;
        // The normal points back along the ray, which shows that the near face was hit and not the
        // far one.
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    }
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Layers::GetMask({"Water"})));
    // Unit's face is at 1.5, beyond the ray's length of 1.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 1.0f, Layers::GetMask({"Units"})));  // too short
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, 100, Layers::kAllLayers));

    // Each box gives one hit, not one for entry and another for exit. The boxes were made in the
    // order Unit, Floor, Ignored, so the expected order can come only from distance.
    auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, Layers::kAllLayers);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].node->Name(), "Ignored");
    EXPECT_EQ(all[1].node->Name(), "Unit");
    EXPECT_EQ(all[2].node->Name(), "Floor");
}

TEST_F(QueryTest, TriggerPolicyDecidesWhetherRaysStopAtTriggers) {
    Box("Zone", {0, 0, 2}, {1, 1, 1}, Layers::kDefault, true);
    Box("Wall", {0, 0, 5}, {1, 1, 1});
    // Turns a miss into the name "none", so hits and misses are checked by the same string
    // comparison.
    auto first = [](QueryTriggerInteraction q) {
        auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Layers::kAllLayers, q);
        return hit ? hit->node->Name() : std::string("none");
    };
    EXPECT_EQ(first(QueryTriggerInteraction::Collide), "Zone");
    EXPECT_EQ(first(QueryTriggerInteraction::Ignore), "Wall");
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Zone");
    // UseGlobal follows this switch at the time of the query, so the same call changes its answer
    // from Zone to Wall. An explicit Collide or Ignore does not depend on it.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Wall");
    EXPECT_EQ(first(QueryTriggerInteraction::Collide), "Zone");
}

// A collider switched between trigger and solid is seen as what it is now by the very next ray,
// before any step has run.
TEST_F(QueryTest, RaysSeeAColliderSwitchedToOrFromTriggerAtOnce) {
    auto* zone = Box("Zone", {0, 0, 2}, {1, 1, 1}, Layers::kDefault, true)->GetComponent<BoxCollider>();
    auto* wall = Box("Wall", {0, 0, 5}, {1, 1, 1})->GetComponent<BoxCollider>();
    auto first = [] {
        // With triggers ignored, a collider is visible to this ray only while it is solid, so the
        // name returned tells which state the query sees.
        auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Layers::kAllLayers, QueryTriggerInteraction::Ignore);
        return hit ? hit->node->Name() : std::string("none");
    };
    EXPECT_EQ(first(), "Wall");
    zone->SetIsTrigger(false);
    EXPECT_EQ(first(), "Zone");
    zone->SetIsTrigger(true);
    // Both boxes are triggers now, so the ray has nothing left to stop at.
    wall->SetIsTrigger(true);
    EXPECT_EQ(first(), "none");
    // Stepping must not bring back the earlier solid state: the answer has to be the same before
    // and after the frame.
    Frames(1);
    EXPECT_EQ(first(), "none");
    wall->SetIsTrigger(false);
    EXPECT_EQ(first(), "Wall");
}

TEST_F(QueryTest, BoxSweepReturnsHitsNearestFirstAndKeepsTheNearestWhenLimited) {
    // Made far-to-near so creation order cannot pass for distance order.
    Box("Far", {0.8f, 0, 9}, {1, 1, 1}, Layers::kFloor);
    // The swept box covers x -1 to 1. Middle spans -1.3 to -0.3 and Far 0.3 to 1.3, so both are
    // caught by the sweep's width although a ray down the middle would miss them.
    Box("Middle", {-0.8f, 0, 6}, {1, 1, 1}, Layers::kFloor);
    Box("Near", {0, 0, 3}, {1, 1, 1}, Layers::kFloor);
    // Lies in the sweep's path between Near and Middle, so the mask alone keeps it out. Aside is
    // on the right layer but starts at x = 4.5, well outside the path.
    Box("OffMask", {0, 0, 4.5f}, {1, 1, 1}, Layers::kUnits);
    Box("Aside", {5, 0, 4}, {1, 1, 1}, Layers::kFloor);

    auto hits = Physics::BoxCastAll({0, 0, 0}, {1, 0.5f, 0.5f}, {0, 0, 1}, Quat::Identity(), 900,
                                    Layers::GetMask({"Floor"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].node->Name(), "Near");
    EXPECT_EQ(hits[1].node->Name(), "Middle");
    EXPECT_EQ(hits[2].node->Name(), "Far");
    EXPECT_NEAR(hits[0].distance, 2.0f, 0.05f);  // box front at 0.5 meets the face at 2.5
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_LT(hits[1].distance, hits[2].distance);

    // Room for two of the three hits, whose distances are 2, 5 and 8. The limit must drop Far, the
    // farthest, rather than whichever was found last, and the return value counts the entries
    // written.
    std::array<RaycastHit, 2> buffer{};
    int n = Physics::BoxCastNonAlloc({0, 0, 0}, {1, 0.5f, 0.5f}, {0, 0, 1}, buffer, Quat::Identity(), 900,
                                     Layers::GetMask({"Floor"}));
    ASSERT_EQ(n, 2);
    EXPECT_EQ(buffer[0].node->Name(), "Near");
    EXPECT_EQ(buffer[1].node->Name(), "Middle");
}

TEST_F(QueryTest, OverlapSphereFindsTouchingCollidersOnTheMask) {
    Box("Inside", {0, 0, 0}, {1, 1, 1}, Layers::kUnits);
    // Its centre is outside the sphere, but its near face is at 1.2 - 0.5 = 0.7, within the radius
    // of 1. Overlap is judged by the shape, not the node's position.
    Box("Touching", {1.2f, 0, 0}, {1, 1, 1}, Layers::kUnits);
    Box("Outside", {4, 0, 0}, {1, 1, 1}, Layers::kUnits);
    // Reaches down to y = 0.5, so it does overlap the sphere and is left out by its layer alone.
    Box("OtherLayer", {0, 1, 0}, {1, 1, 1}, Layers::kFloor);
    auto found = Physics::OverlapSphere({0, 0, 0}, 1.0f, Layers::GetMask({"Units"}));
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->Node().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Inside", "Touching"}));
}

TEST_F(QueryTest, StaticCollidersFollowTheirNodeWhenMoved) {
    SceneNode* wall = Box("Wall", {0, 0, 3}, {1, 1, 1});
    // The first frame runs with the wall at its old place, so the test covers a collider that is
    // moved after it has been stepped. If it stayed behind, the ray would report 2.5 instead of
    // 7.5.
    Frames(1);
    wall->SetPosition({0, 0, 8});
    Frames(1);
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(QueryTest, EveryShapeKindIsHitAtItsScaledAndOffsetSurface) {
    // Each shape sits at z = 10 with its center offset by +1 in z (local) and the node scaled x2,
    // so the near surface lies at 10 + 2 × (1 − half depth).
    struct Case { const char* name; float expected; };
    SceneNode* n;
    // Leaves n pointing at the node just made, so the lines after each call add their collider to
    // that node. The x values go up by 10 in the same order as the cases below, and the loop
    // relies on that to aim its rays.
    auto place = [&](const char* name, float x) {
        n = SceneNode::Create(name);
        n->SetPosition({x, 0, 10});
        n->SetLocalScale({2, 2, 2});
    };
    place("Box", 0);
    auto* box = n->AddComponent<BoxCollider>();
    box->SetSize({1, 1, 1});
    box->SetCenter({0, 0, 1});
    place("Sphere", 10);
    auto* sphere = n->AddComponent<SphereCollider>();
    sphere->SetRadius(0.5f);
    sphere->SetCenter({0, 0, 1});
    place("Capsule", 20);
    auto* capsule = n->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.25f);
    // The height includes the round caps, so half the length is 0.5 and the near tip is at 10 + 2
    // × (1 - 0.5) = 11.
    capsule->SetHeight(1.0f);
    capsule->SetDirection(2);  // along z: half length 0.5
    capsule->SetCenter({0, 0, 1});
    place("Mesh", 30);
    // A quad facing the ray at local z = 0.5 (two triangles), offset by the center like the others.
    auto* mesh = n->AddComponent<MeshCollider>();
    // The quad has no depth and sits behind its centre, so the offset adds to its own z: 10 + 2 ×
    // (0.5 + 1) = 13.
    mesh->SetTriangles({{-1, -1, 0.5f}, {1, -1, 0.5f}, {1, 1, 0.5f}, {-1, -1, 0.5f}, {1, 1, 0.5f}, {-1, 1, 0.5f}});
    mesh->SetCenter({0, 0, 1});

    const Case cases[] = {{"Box", 11}, {"Sphere", 11}, {"Capsule", 11}, {"Mesh", 13}};
    float x = 0;
    for (const Case& c : cases) {
        auto hit = Physics::Raycast({x, 0, 0}, {0, 0, 1});
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit->node->Name(), c.name);
        EXPECT_NEAR(hit->distance, c.expected, 0.02f) << c.name;
        x += 10;
    }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(QueryTest, OverlapBoxFindsCollidersInsideItsTurnedVolume) {
    Box("Centre", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    // Lies about 2.12 from the origin along the diagonal, within the turned box's half length of
    // 3. OffDiagonal is equally far away but across the thin side, where the half width is 0.3.
    Box("OnDiagonal", {1.5f, 0, 1.5f}, {0.2f, 0.2f, 0.2f});
    Box("OffDiagonal", {1.5f, 0, -1.5f}, {0.2f, 0.2f, 0.2f});
    // A long thin box turned 45° about y covers the (1, 0, 1) diagonal only.
    auto found = Physics::OverlapBox({0, 0, 0}, {3, 0.5f, 0.3f}, Quat::Euler(0, -45, 0));
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->Node().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Centre", "OnDiagonal"}));
}

TEST_F(QueryTest, ClosestPointLiesOnTheSurfaceOrIsThePointItselfInside) {
    SceneNode* n = SceneNode::Create("Shapes");
    n->SetPosition({10, 0, 0});
    n->SetLocalScale({2, 2, 2});
    auto* box = n->AddComponent<BoxCollider>();  // half extent 1 after scale
    auto* sphere = n->AddComponent<SphereCollider>();  // radius 1 after scale
    auto* capsule = n->AddComponent<CapsuleCollider>();  // radius 1, segment half length 1 along y
    // Each collider is queried directly, so it does not matter that the three shapes overlap on
    // one node. Outside a box each axis is clamped by itself: (15, 5, 0) gives (11, 1, 0). For the
    // capsule, the nearest point of the inner segment is pushed out by the radius: (13, 0.5, 0)
    // goes through (10, 0.5, 0) to (11, 0.5, 0), and a query above the end reaches 1 + 1 = 2.
    struct Case { Collider* collider; Vec3 query; Vec3 expected; };
    const Case cases[] = {
        {box, {15, 0, 0}, {11, 0, 0}},
        {box, {15, 5, 0}, {11, 1, 0}},
        {box, {10.5f, 0.5f, 0}, {10.5f, 0.5f, 0}},
        {sphere, {10, 5, 0}, {10, 1, 0}},
        {sphere, {10.2f, 0, 0}, {10.2f, 0, 0}},
        {capsule, {13, 0.5f, 0}, {11, 0.5f, 0}},
        {capsule, {10, 5, 0}, {10, 2, 0}},
    };
    for (const Case& c : cases) {
        Vec3 p = c.collider->ClosestPoint(c.query);
        EXPECT_EQ(p, c.expected) << "query " << c.query.x << "," << c.query.y << " got " << p.x << "," << p.y;
    }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// A standalone collider with a center offset is where its node puts the offset: turned with the
// node, and following it when the node moves and turns after the collider was built.
TEST_F(QueryTest, AnOffsetColliderFollowsItsNodesMovesAndTurns) {
    SceneNode* n = Box("Offset", {0, 0, 0}, {1, 1, 1});
    n->GetComponent<BoxCollider>()->SetCenter({0, 0, 2});
    n->SetRotation(Quat::Euler(0, 90, 0));  // local +z is world +x: the box sits at (2, 0, 0)
    struct Place { Vec3 position; float yaw; Vec3 boxAt; };
    // boxAt is the position plus the offset (0, 0, 2) turned by the yaw: 90 gives +2 in x, 180
    // gives -2 in z, and 0 leaves +2 in z, so the last box is at 5 + 2 = 7.
    for (const Place& p : {Place{{0, 0, 0}, 90, {2, 0, 0}}, Place{{10, 0, 0}, 180, {10, 0, -2}},
                           Place{{-5, 0, 5}, 0, {-5, 0, 7}}}) {
        n->SetPosition(p.position);
        n->SetRotation(Quat::Euler(0, p.yaw, 0));
        Frames(1);
        // Starts 5 above the box's centre and meets its top face at y = 0.5, hence 4.5.
        auto hit = Physics::Raycast(p.boxAt + Vec3{0, 5, 0}, Vec3::Down(), 10);
        ASSERT_TRUE(hit) << p.boxAt.x << ", " << p.boxAt.z;
        EXPECT_NEAR(hit->distance, 4.5f, 0.02f);
        // The box is centred 2 away and reaches 0.5 to each side, so a ray through the node hits
        // only if the offset was lost.
        EXPECT_FALSE(Physics::Raycast(p.position + Vec3{0, 5, 0}, Vec3::Down(), 10)) << "nothing at the node itself";
    }
    // The same for a trigger carried by a moving body (it follows the body's node).
    n->Destroy();
    SceneNode* carrier = Box("Carrier", {0, 0, 0}, {1, 1, 1}, Layers::kDefault, true);
    carrier->GetComponent<BoxCollider>()->SetCenter({0, 0, 2});
    carrier->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // The body is kinematic, so it is moved by giving it a target. The frames that follow carry it
    // there, and the trigger's centre ends at (20, 0, 2).
    carrier->GetComponent<Rigidbody>()->MovePosition({20, 0, 0});
    Frames(2);
    // Collide is passed because the box is a trigger, so the result does not hang on the global
    // switch.
    auto hit = Physics::Raycast({20, 5, 2}, Vec3::Down(), 10, Layers::kAllLayers, QueryTriggerInteraction::Collide);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node, carrier);
    EXPECT_NEAR(hit->distance, 4.5f, 0.02f);
}

}  // namespace
}  // namespace physics_test
