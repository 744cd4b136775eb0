// Trajectory previews: the integrated and the simulated path, the throw-away world that leaves
// the live bodies alone, the ball row, the recompute filter and the preview-aware reactions.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gameplay/trajectory/MathCalculation.h"
#include "gameplay/trajectory/PhysicBodyBase.h"
#include "gameplay/trajectory/PhysicCalculatedBody.h"
#include "gameplay/trajectory/PhysicCalculation.h"
#include "gameplay/trajectory/PhysicReact.h"
#include "gameplay/trajectory/TrajectoryCallOptimazed.h"
#include "gameplay/trajectory/TrajectoryDisplay.h"
#include "helpers/ContentFixture.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ScratchPhysicsWorld.h"
#include "platform/resources/Resources.h"

namespace {

using namespace gameplay;
using platform::SceneNode;
using platform::Vec3;

// The radius of 0.1 matters to the wall test: it keeps the centre of the simulated ball that far
// from the wall's face.
constexpr const char* kBall = R"({ "name": "Ball", "components": [
  { "type": "SphereCollider", "radius": 0.1 }, { "type": "MeshRenderer", "shape": "Sphere" } ] })";
constexpr const char* kMarker = R"({ "name": "Marker", "components": [ { "type": "MeshRenderer", "shape": "Cube" } ] })";

// A static solid box, as it has no Rigidbody. The size is the full width, not half: width 1
// centred at x = 3 puts the near face at 2.5.
SceneNode* Box(Vec3 at, Vec3 size) {
    SceneNode* node = SceneNode::Create("Box");
    node->SetPosition(at);
    node->AddComponent<platform::BoxCollider>()->SetSize(size);
    return node;
}

// Gives each test a content folder with the trajectory configuration and both prefabs, and builds
// displays on top of them.
class TrajectoryPreview : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Config(20, 5);
        Write("Prefabs/Ball.json", kBall);
        Write("Prefabs/Marker.json", kMarker);
    }
    // Writes the configuration file anew. A test wanting other counts calls this before it creates
    // its display; the ball-row test, which changes counts between cases, edits the loaded
    // instance instead.
    void Config(int balls, int emit) {
        Write("Configs/TrajectoryConfig.json",
              R"({ "_objectsCount": )" + std::to_string(balls) + R"(, "_emitBallEachSimulationStep": )" +
                  std::to_string(emit) +
                  R"(, "_sizeByDistance": { "keys": [ {"time": 0, "value": 1}, {"time": 5, "value": 0.5} ] },
                     "_rigballCollisionPrefab": "Prefabs/Marker" })");
    }
    // Returns shared ownership. Where a test passes BallTemplate().get(), the temporary keeps the
    // template alive until the end of that full expression, so for the whole call.
    std::shared_ptr<platform::Template> BallTemplate() { return platform::Resources::Load<platform::Template>("Prefabs/Ball"); }
    TrajectoryDisplay* Display(Vec3 at, Vec3 velocity, bool physics) {
        SceneNode* node = SceneNode::Create("Thrower");
        node->SetPosition(at);
        // The node stays inactive while the fields are filled, so the display is first enabled
        // with its prefab, velocity and mode already in place.
        node->SetActive(false);
        auto* display = node->AddComponent<TrajectoryDisplay>();
        display->_bulletPrefab.SetPath("Prefabs/Ball");
        display->_velocity = velocity;
        display->UsePhysicMode = physics;
        node->SetActive(true);
        return display;
    }
};

const Vec3 kOrigin{0, 5, 0};
// Has no z part, so the path stays in one plane. At 3 per second along x it needs about 0.83 s to
// reach a face at x = 2.5, well within 100 steps of 0.02 s.
const Vec3 kThrow{3, 4, 0};

// The config is constructed directly, not loaded, so the file written by SetUp plays no part in
// its values. A fresh MathCalculation already has its 100 points before a path is asked for.
TEST_F(TrajectoryPreview, TheDefaultsOfTheConfigurationAreThoseOfANewAsset) {
    TrajectoryConfig config;
    EXPECT_FLOAT_EQ(config.StartCalculateToleraste(), 0.1f);
    EXPECT_FLOAT_EQ(config.TrajectorySimulationToleraste(), 0.02f);
    EXPECT_EQ(config.SimulationFramesCount(), 100);
    EXPECT_FLOAT_EQ(config.TargetCalculationToleraste(), 1.0f);
    EXPECT_EQ(MathCalculation().Result_().Points.size(), 100u);
}

TEST_F(TrajectoryPreview, InEmptySpaceTheSimulatedPathIsTheIntegratedOneTwoStepsOn) {
    MathCalculation math;
    PhysicCalculation physics;
    const auto& stepped = math.ShowTrajectory(nullptr, kOrigin, kThrow, {});
    const auto& simulated = physics.ShowTrajectory(BallTemplate().get(), kOrigin, kThrow, {});
    ASSERT_EQ(stepped.Points.size(), 100u);
    EXPECT_EQ(stepped.Points[0], kOrigin);
    EXPECT_EQ(stepped.Points[1], kOrigin) << "the first step is recorded before the move";
    // The integrator records a point before moving, the simulation after its step.
    for (size_t j = 0; j + 2 < stepped.Points.size(); ++j)
        EXPECT_NEAR(Vec3::Distance(simulated.Points[j], stepped.Points[j + 2]), 0, 2e-3f) << j;
    EXPECT_FALSE(stepped.FirstCollisionPoint);
    EXPECT_FALSE(stepped.SecondCollisionPointIndex);
    EXPECT_FALSE(simulated.SecondCollisionPointIndex);
}

TEST_F(TrajectoryPreview, AWallBouncesTheIntegratedPathAndStopsTheSimulatedOne) {
    Box({3, 5, 0}, {1, 20, 20});  // its face at x = 2.5
    MathCalculation math;
    PhysicCalculation physics;
    const auto& stepped = math.ShowTrajectory(nullptr, kOrigin, kThrow, {});
    ASSERT_TRUE(stepped.FirstCollisionPoint);
    // The integrated path is that of a bare point, so it touches the face itself, with no ball
    // radius taken off.
    EXPECT_NEAR(stepped.FirstCollisionPoint->x, 2.5f, 1e-3f);
    EXPECT_FALSE(stepped.SecondCollisionPointIndex);
    EXPECT_LT(stepped.Points.back().x, 2.5f - 1.0f) << "the path comes back after the bounce";
    const auto& simulated = physics.ShowTrajectory(BallTemplate().get(), kOrigin, kThrow, {});
    float furthest = 0;
    for (Vec3 p : simulated.Points) furthest = std::max(furthest, p.x);
    // The centre may come to 2.5 - 0.1 = 2.4, with 0.02 of slack. The lower bound below makes sure
    // that the ball did reach the wall and did not stop short.
    EXPECT_LE(furthest, 2.5f - 0.1f + 0.02f) << "the ball's surface stops at the wall";
    EXPECT_GT(furthest, 2.2f);
}

TEST_F(TrajectoryPreview, ASecondHitEndsTheIntegratedPathWhereItStopped) {
    Box({3, 5, 0}, {1, 20, 20});
    // One unit thick and centred at -0.5, so its top is at 0. The path bounces off the wall first
    // and then falls onto this.
    Box({0, -0.5f, 0}, {40, 1, 40});  // floor at y = 0
    MathCalculation math;
    const auto& r = math.ShowTrajectory(nullptr, kOrigin, kThrow, {});
    ASSERT_TRUE(r.FirstCollisionPoint);
    ASSERT_TRUE(r.SecondCollisionPointIndex);
    const size_t stop = size_t(*r.SecondCollisionPointIndex);
    // The index names the first point after the flight has ended: the one before it is the last in
    // the air, and the rest of the fixed-length list repeats that one.
    EXPECT_GT(r.Points[stop - 1].y, 0.0f);
    for (size_t k = stop; k < r.Points.size(); ++k) EXPECT_EQ(r.Points[k], r.Points[stop - 1]) << k;
}

TEST_F(TrajectoryPreview, TheThrowAwayWorldCopiesOnlyStaticSolidColliders) {
    Box({0, 0, 0}, {1, 1, 1});
    SceneNode* trigger = Box({5, 0, 0}, {1, 1, 1});
    trigger->GetComponent<platform::BoxCollider>()->SetIsTrigger(true);
    SceneNode* moving = Box({9, 0, 0}, {1, 1, 1});
    moving->AddComponent<platform::Rigidbody>();
    SceneNode* excluded = Box({-5, 0, 0}, {1, 1, 1});
    // Of the four boxes the trigger, the one with a Rigidbody and the node passed as excluded must
    // all be left out, so only the first is counted.
    platform::ScratchPhysicsWorld world(platform::PhysicsWorld::Current(), excluded);
    EXPECT_EQ(world.StaticCount(), 1);
}

// A ball in flight (registered for previews) over a floor, 60 frames; previews on each frame when asked.
struct Flight {
    Vec3 position, velocity, angularVelocity;
    platform::Quat rotation;
};
// Runs the same flight with or without previews and returns the final state by value. It works on
// the current engine, so the caller chooses the world by what it makes current. Falling from 2
// with upward speed 3, the ball of radius 0.3 meets the floor after about 0.97 s; the 1.2 s flown
// therefore include the contact.
Flight Fly(bool previews) {
    platform::LogCapture quiet;  // the display has no ball template here
    Box({0, -0.5f, 0}, {40, 1, 40});
    SceneNode* ball = SceneNode::Create("Thrown");
    ball->SetPosition({0, 2, 0});
    ball->AddComponent<platform::SphereCollider>()->SetRadius(0.3f);
    auto* body = ball->AddComponent<platform::Rigidbody>();
    ball->AddComponent<PhysicCalculatedBody>();
    body->SetVelocity({2, 3, 1});
    body->SetAngularVelocity({0, 0, -4});
    SceneNode* thrower = SceneNode::Create("Thrower");
    auto* display = thrower->AddComponent<TrajectoryDisplay>();
    display->UsePhysicMode = true;
    for (int frame = 0; frame < 60; ++frame) {
        // Asked for before the step, so each of the 60 physics steps directly follows a preview
        // and a disturbance would add up.
        if (previews) display->ShowTrajectory(nullptr, {0, 1, 0}, {1, 1, 0}, {});
        platform::Engine::Current().Step(1.0f / 50);
    }
    return {ball->Position(), body->Velocity(), body->AngularVelocity(), ball->Rotation()};
}


TEST_F(TrajectoryPreview, APreviewLeavesEveryLiveBodyAsItWouldHaveBeen) {
    const Flight alone = Fly(false);
    // The second flight gets an engine of its own with the same settings. In the fixture's engine
    // it would meet the ball and floor left by the first.
    platform::Engine twin(squad_test::TestEngineSettings(data_.Path(), root_.string()), platform::Engine::kDetached);
    Flight previewed;
    {
        platform::Engine::CurrentScope scope(twin);
        previewed = Fly(true);
        EXPECT_TRUE(platform::Physics::AutoSimulation()) << "switched back on";
    }
    // Compared exactly, without a tolerance: the preview must not change even the last bit of a
    // live body.
    EXPECT_EQ(previewed.position.x, alone.position.x);
    EXPECT_EQ(previewed.position.y, alone.position.y);
    EXPECT_EQ(previewed.position.z, alone.position.z);
    EXPECT_EQ(previewed.velocity.x, alone.velocity.x);
    EXPECT_EQ(previewed.velocity.y, alone.velocity.y);
    EXPECT_EQ(previewed.angularVelocity.z, alone.angularVelocity.z);
    EXPECT_EQ(previewed.rotation.w, alone.rotation.w);
    EXPECT_EQ(previewed.rotation.z, alone.rotation.z);
}

// Has no behaviour; the test only watches its enabled flag being switched off and on again.
class Muted : public platform::Component {};

// Counts the contacts that PhysicReact lets through from OnCollisionEnter to OnCollisionEnterSave.
class CountingReact : public PhysicReact {
public:
    void OnCollisionEnterSave(const platform::Collision&) override { ++reactions; }
    int reactions = 0;
};

TEST_F(TrajectoryPreview, APreviewMarksRegisteredBodiesAndMutesTheirReactionsUntilTheFrameEnds) {
    SceneNode* node = SceneNode::Create("Body");
    node->AddComponent<platform::Rigidbody>();
    // Inactive while the two lists are filled, so that the body registers itself with them
    // complete.
    node->SetActive(false);
    auto* saved = node->AddComponent<PhysicCalculatedBody>();
    auto* muted = node->AddComponent<Muted>();
    auto* react = node->AddComponent<CountingReact>();
    saved->_disableBySimulation.emplace_back(muted);
    saved->_reactors.emplace_back(react);
    node->SetActive(true);
    int ended = 0;
    auto subscription = saved->OnEndSimulate.Add(framework::Action<>([&] { ++ended; }));
    ASSERT_EQ(PhysicCalculatedBody::SavedBodies().size(), 1u);

    bool seenDuring = false;
    PhysicCalculatedBody::StartSimulation();
    // Read between start and end, because the end undoes it: the flag is up, the listed component
    // is off and the reactor knows of the simulation.
    seenDuring = saved->IsSimulate() && !muted->Enabled() && react->IsSimulationEnabled();
    PhysicCalculatedBody::EndSimulation();
    EXPECT_TRUE(seenDuring);
    EXPECT_FALSE(saved->IsSimulate());
    EXPECT_TRUE(muted->Enabled());
    EXPECT_EQ(ended, 1);

    platform::Collision contact;
    // Called by hand with an empty contact. The simulation has already ended here, yet the
    // reaction stays muted, since the muting lasts for the frame and not just until EndSimulation.
    react->OnCollisionEnter(contact);
    EXPECT_EQ(react->reactions, 0) << "a contact in the frame of a preview is ignored";
    engine.Step(1.0f / 60);
    react->OnCollisionEnter(contact);
    EXPECT_EQ(react->reactions, 1) << "one frame later it reacts";

    node->SetActive(false);
    EXPECT_TRUE(PhysicCalculatedBody::SavedBodies().empty()) << "a disabled body leaves the table";
}

TEST_F(TrajectoryPreview, BallsSitOnEveryFifthPointWhileTheyLast) {
    struct Case { int balls, emit; std::vector<int> points; };
    // The spacing decides which points get a ball: 20 balls at every fifth point end at 95, and 4
    // balls run out at 15. A spacing of 0 shows a single ball at the start, and -1 puts one on
    // each point in turn.
    const Case cases[] = {
        {20, 5, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95}},
        {4, 5, {0, 5, 10, 15}},
        {3, 0, {0}},
        {3, -1, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        // The asset of this test's content folder: forgotten when the next test changes folders.
        TrajectoryConfig::Instance()->_objectsCount = c.balls;
        TrajectoryConfig::Instance()->_emitBallEachSimulationStep = c.emit;
        TrajectoryDisplay* display = Display(kOrigin, kThrow, false);
        display->UpdateTrajectory({});
        MathCalculation math;
        const auto& points = math.ShowTrajectory(nullptr, kOrigin, kThrow, {}).Points;
        const platform::AnimationCurve& size = TrajectoryConfig::Instance()->SizeByDistance();
        ASSERT_EQ(display->Balls().size(), size_t(c.balls));
        size_t shown = 0;
        for (size_t i = 0; i < display->Balls().size(); ++i) {
            SceneNode* ball = display->Balls()[i].Get();
            // Spare balls stay in the row but inactive, so the shown ones are matched in order
            // against the expected points.
            if (!ball->ActiveSelf()) continue;
            ASSERT_LT(shown, c.points.size()) << c.emit;
            const int k = c.points[shown++];
            EXPECT_EQ(ball->Position(), points[size_t(k)]) << c.emit << " ball " << i;
            // The size curve is read at point index over ball count, not at a distance: with 20
            // balls, point 50 reads it at 2.5.
            EXPECT_FLOAT_EQ(ball->LocalScale().x, size.Evaluate(float(k) / float(c.balls)));
            EXPECT_EQ(ball->GetComponent<platform::SphereCollider>()->Enabled(), false) << "balls only show points";
        }
        EXPECT_EQ(shown, c.points.size()) << c.emit;
        EXPECT_FALSE(display->Marker()->ActiveSelf()) << "no hit, no marker";
        display->Node().Destroy();
        engine.Step(1.0f / 60);
    }
}

TEST_F(TrajectoryPreview, TheMarkerShowsTheFirstHitAndBallsEndAtASecondHit) {
    // With 100 balls, one on each point, the row cannot run out before the second hit, so only
    // that hit can shorten it.
    Config(100, -1);
    Box({3, 5, 0}, {1, 20, 20});
    Box({0, -0.5f, 0}, {40, 1, 40});
    TrajectoryDisplay* display = Display(kOrigin, kThrow, false);
    display->EnableTrajectory();
    display->UpdateTrajectory({});
    // Kept by value, because the calculator is a temporary that is gone at the end of this
    // statement.
    const auto r = MathCalculation().ShowTrajectory(nullptr, kOrigin, kThrow, {});
    ASSERT_TRUE(r.SecondCollisionPointIndex);
    ASSERT_TRUE(display->Marker()->ActiveSelf());
    EXPECT_EQ(display->Marker()->Position(), *r.FirstCollisionPoint);
    size_t shown = 0;
    for (const auto& ball : display->Balls()) shown += ball->ActiveSelf() ? 1 : 0;
    // Points 0 up to the index make index + 1 balls.
    EXPECT_EQ(shown, size_t(*r.SecondCollisionPointIndex) + 1) << "up to and including the point of the second hit";

    // Ending the trajectory only hides the balls and the marker; the row is kept until the
    // component itself is disabled.
    display->DisableTrajectory();
    for (const auto& ball : display->Balls()) EXPECT_FALSE(ball->ActiveSelf());
    EXPECT_FALSE(display->Marker()->ActiveSelf());
    display->SetEnabled(false);
    EXPECT_TRUE(display->Balls().empty()) << "disabling destroys the balls";
}

TEST_F(TrajectoryPreview, ThePhysicsModeSimulatesTheBallTemplateAndTheClosedFormRowFollowsGravity) {
    TrajectoryDisplay* display = Display(kOrigin, kThrow, true);
    display->UpdateTrajectory({});
    PhysicCalculation physics;
    const auto& simulated = physics.ShowTrajectory(BallTemplate().get(), kOrigin, kThrow, {});
    // With a ball on every fifth point, ball 1 stands on point 5.
    EXPECT_EQ(display->Balls()[1]->Position(), simulated.Points[5]);
    display->UpdateTrajectoryBalls({0, 0, 0}, {1, 0, 0});
    // The closed-form row moves one step of 0.02 s per ball and ignores the spacing of five: ball
    // 10 is at t = 0.2, so at x = 0.2 and y of about -0.196.
    const float t = 0.02f * 10;
    EXPECT_EQ(display->Balls()[10]->Position(), Vec3(t, -9.81f * 0.5f * t * t, 0));
}

// Writes down the calls that reach it, in order. std::to_string gives six decimals, hence
// "0.500000" in the expected list.
class Recorder : public TrajectoryBase {
public:
    void EnableTrajectory() override { calls.push_back("enable"); }
    void UpdateTrajectory(Vec3 p) override { calls.push_back("update " + std::to_string(p.x)); }
    void DisableTrajectory() override { calls.push_back("disable"); }
    std::vector<std::string> calls;
};

TEST_F(TrajectoryPreview, TheRecomputeFilterForwardsOnlyMovesBeyondItsTolerance) {
    SceneNode* node = SceneNode::Create("Filter");
    auto* recorder = node->AddComponent<Recorder>();
    auto* filter = node->AddComponent<TrajectoryCallOptimazed>();
    filter->_attachedTrajectory = recorder;
    filter->EnableTrajectory();
    // Distance is measured from the last forwarded position, zero at the start. 0.05 and 0.09 are
    // within 0.1 of zero; 0.5 passes; 0.55, 0.59 and 0.45 are within 0.1 of 0.5; 0.7 passes. The
    // 0.45 tells the rule apart from comparing neighbours, as it is 0.14 away from 0.59.
    for (float x : {0.05f, 0.09f, 0.5f, 0.55f, 0.59f, 0.45f, 0.7f}) filter->UpdateTrajectory({x, 0, 0});
    filter->DisableTrajectory();
    filter->EnableTrajectory();  // starts again from zero
    // Dropped only because enabling reset the reference to zero; measured from the earlier 0.7 it
    // would have been forwarded.
    filter->UpdateTrajectory({0.08f, 0, 0});
    filter->UpdateTrajectory({0.5f, 0, 0});
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"enable", "update 0.500000", "update 0.700000", "disable",
                                                         "enable", "update 0.500000"}));
}

TEST_F(TrajectoryPreview, TheBodyWrapperMapsToItsRigidbodyAndLogsWithoutOne) {
    SceneNode* node = SceneNode::Create("Body");
    auto* body = node->AddComponent<platform::Rigidbody>();
    auto* wrapper = node->AddComponent<RigidbodyPhysicBodyWrapper>();
    wrapper->SetVelocity({1, 2, 3});
    wrapper->SetAngularVelocity({0, 1, 0});
    EXPECT_EQ(body->Velocity(), Vec3(1, 2, 3));
    EXPECT_EQ(wrapper->GetAngularVelocity(), Vec3(0, 1, 0));

    platform::LogCapture log;
    // Without a Rigidbody the getters answer zero, the setters change nothing, and each of the
    // four calls leaves one info line, in call order.
    auto* bare = SceneNode::Create("Bare")->AddComponent<RigidbodyPhysicBodyWrapper>();
    EXPECT_EQ(bare->GetVelocity(), Vec3());
    bare->SetVelocity({1, 0, 0});
    EXPECT_EQ(bare->GetAngularVelocity(), Vec3());
    bare->SetAngularVelocity({1, 0, 0});
    EXPECT_EQ(log.Texts(platform::LogLevel::Info),
              (std::vector<std::string>{"velocity get", "velocity set", "angular velocity get", "angular velocity set"}));
}

}  // namespace
