// Geometry the navigation mesh cannot be built from never crashes the build: the bad piece is left
// out with an error naming its node, and what remains is built.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavGeometryCheck.h"
#include "platform/nav/detail/NavMeshBuilder.h"
#include "platform/nav/NavShapes.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/Layers.h"

using namespace platform;

namespace {

// NaN makes every ordered comparison false, so a range check written as "x > limit" would let it
// pass; infinity does not show that, which is why both are tried.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct BadPiece {
    const char* name;
    // Runs on a fresh node once the engine exists.
    std::function<void(SceneNode&)> make;  // puts the bad piece on the node "Bad"
    // Looked for in the build's log and in what CheckNavGeometry reports, so both must keep this
    // wording.
    const char* problem;                   // part of the error
};

// GoogleTest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the struct's bytes.
void PrintTo(const BadPiece& c, std::ostream* out) { *out << c.name; }

NavWalkable* Walkable(SceneNode& node, Vec3 size) {
    auto* w = node.AddComponent<NavWalkable>();
    w->size = size;
    return w;
}

const BadPiece kBadPieces[] = {
    {"FloorScaledToZero", [](SceneNode& n) { n.SetLocalScale({0, 0, 0}); Walkable(n, {10, 1, 10}); }, "without area"},
    {"FloorOfZeroSize", [](SceneNode& n) { Walkable(n, {0, 1, 10}); }, "without area"},
    {"HugeWalkableArea", [](SceneNode& n) { Walkable(n, {1e30f, 1, 1e30f}); }, "out of range"},
    {"InfiniteWalkableArea", [](SceneNode& n) { Walkable(n, {kInf, 1, 10}); }, "out of range"},
    {"NaNPosition", [](SceneNode& n) { n.SetPosition({kNaN, 0, 0}); Walkable(n, {10, 1, 10}); }, "out of range"},
    {"FarAwayFloor", [](SceneNode& n) { n.SetPosition({0, 0, 1e7f}); Walkable(n, {10, 1, 10}); }, "out of range"},
    {"FloorColliderScaledToZero", [](SceneNode& n) {
         // No NavWalkable here: the box collider on the "Floor" layer is itself the piece, so the
         // same error is expected for floors that come from physics colliders.
         n.SetLayer(Layers::NameToLayer("Floor"));
         n.SetLocalScale({0, 0, 0});
         n.AddComponent<BoxCollider>()->SetSize({10, 1, 10});
     }, "without area"},
    {"HugeObstacle", [](SceneNode& n) { n.AddComponent<NavObstacle>()->size = {1e30f, 1, 1e30f}; }, "out of range"},
};

class BadNavGeometry : public ::testing::TestWithParam<BadPiece> {};

}  // namespace

TEST_P(BadNavGeometry, IsLeftOutWithAnErrorNamingItsNode) {
    // Alone, nothing remains once the bad piece is dropped, so Build returns false; beside a good
    // floor it returns true. The error is the same both times.
    for (bool alone : {true, false}) {
        SCOPED_TRACE(alone ? "alone" : "beside a good floor");
        Engine engine;
        if (!alone) Walkable(*SceneNode::Create("Good"), {10, 1, 10});
        SceneNode* bad = SceneNode::Create("Bad");
        GetParam().make(*bad);
        // Created after the scene is set up and just before Build, so that the one error counted
        // below comes from the build.
        LogCapture log;
        const bool built = engine.RequireSystem<NavigationWorld>().Build();
        EXPECT_EQ(built, !alone);
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        const std::string error = log.Texts(LogLevel::Error)[0];
        EXPECT_NE(error.find("Bad"), std::string::npos) << error;
        EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
        // Tested for empty before [0] is read: if the check finds nothing, the text stays empty
        // and the expectation below fails with a message.
        const std::string problems = CheckNavGeometry(*bad, NavBuildSettings{}).empty()
                                         ? ""
                                         : CheckNavGeometry(*bad, NavBuildSettings{})[0].message;
        EXPECT_NE(problems.find(GetParam().problem), std::string::npos) << "the content check disagrees: " << problems;
    }
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, BadNavGeometry, ::testing::ValuesIn(kBadPieces),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(BadNavGeometry, FloorsTooFarApartForOneMeshAreRefusedAsAWhole) {
    Engine engine;
    Walkable(*SceneNode::Create("Near"), {10, 1, 10});
    SceneNode* far = SceneNode::Create("Far");
    // Each floor is fine by itself, but together they span from -5 to 4005 on x and z. No single
    // piece is to blame, so none is left out and the whole build fails.
    far->SetPosition({4000, 0, 4000});
    Walkable(*far, {10, 1, 10});
    LogCapture log;
    EXPECT_FALSE(engine.RequireSystem<NavigationWorld>().Build());
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find("more than one navigation mesh covers"), std::string::npos)
        << log.Texts(LogLevel::Error)[0];
}

TEST(BadNavGeometry, TheBuilderRefusesInputNoSceneWouldGive) {
    // In order: a NaN coordinate; an index of 7 where the corners are 0 to 2; an infinite
    // coordinate in the third list beside a sound triangle; a triangle with sides of 1e9.
    const NavMeshInput inputs[] = {
        {{0, 0, 0, 1, 0, 0, kNaN, 0, 1}, {0, 1, 2}, {}},
        {{0, 0, 0, 1, 0, 0, 0, 0, 1}, {0, 1, 7}, {}},
        {{0, 0, 0, 10, 0, 0, 0, 0, 10}, {0, 2, 1}, {{{0, 0, 0, kInf, 0, 0, 1, 0, 1}, 0, 1}}},
        {{0, 0, 0, 1e9f, 0, 0, 0, 0, 1e9f}, {0, 2, 1}, {}},
    };
    for (const NavMeshInput& input : inputs) {
        NavMeshBuildResult result = BuildNavMesh(input, NavBuildSettings{});
        EXPECT_EQ(result.mesh, nullptr);
        EXPECT_FALSE(result.error.empty());
    }
    // All corners in one point: nothing to build, and no error.
    NavMeshBuildResult point = BuildNavMesh({{1, 0, 1, 1, 0, 1, 1, 0, 1}, {0, 1, 2}, {}}, NavBuildSettings{});
    // A null mesh therefore does not mean failure by itself; the error text tells the two outcomes
    // apart.
    EXPECT_EQ(point.mesh, nullptr);
    EXPECT_EQ(point.error, "");
}
