// Scene effects: tweened motion, mesh dents, particles drawn to a target, emotion clouds,
// self-removal and bar marks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "gameplay/effects/AutoDestroy.h"
#include "gameplay/effects/CloudHandler.h"
#include "gameplay/effects/DeformationObject.h"
#include "gameplay/effects/FillingBarZones.h"
#include "gameplay/effects/MotionEffects.h"
#include "gameplay/effects/RubberEffect.h"
#include "gameplay/effects/TargetParticles.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/render/MeshRenderer.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/render/Mesh.h"
#include "platform/reflect/Operations.h"
#include "platform/render/ParticleEffect.h"

namespace {

using namespace gameplay;
using platform::SceneNode;
using platform::Vec3;

// Runs each scene effect on a small node tree in an engine of its own, advances game time in fixed
// 0.02 s steps and reads back what the effect did to transforms, particles, meshes or the node
// itself. Delays and speeds are therefore counted in frames, 50 to the second. Where an effect's
// settings must be in place before it wakes, the test builds it on an inactive node and activates
// that node last. Nodes that remove themselves are watched through a Ref, which turns false once
// the node is gone.
constexpr float kDt = 0.02f;

TEST(FillingBarZones, MarksSplitTheBarEvenlyAndZeroMarksLeaveOneZone) {
    platform::Engine engine;
    SceneNode* bar = SceneNode::Create("Bar");
    auto* zones = bar->AddComponent<FillingBarZones>();
    zones->LeftBoard = SceneNode::Create("Left", bar);
    zones->RightBoard = SceneNode::Create("Right", bar);
    zones->LeftBoard->SetLocalPosition({-4, 1, 0});
    zones->RightBoard->SetLocalPosition({4, 1, 0});
    SceneNode* line = SceneNode::Create("Line");
    // The prefab is inactive, yet the marks are expected to be active, so SetLines has to switch
    // its copies on.
    line->SetActive(false);
    zones->prefabLine = line;

    // The boards stand 8 apart, so three marks make four zones 2 wide: the marks sit at x = -2, 0
    // and 2, and the returned share of one zone is 1/4.
    EXPECT_FLOAT_EQ(zones->SetLines(3), 0.25f);
    ASSERT_EQ(zones->inGame.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SceneNode* mark = zones->inGame[static_cast<size_t>(i)].Get();
        EXPECT_EQ(mark->Parent(), bar);
        EXPECT_TRUE(mark->ActiveSelf());
        EXPECT_EQ(mark->LocalPosition(), Vec3(-4 + 2.0f * static_cast<float>(i + 1), 1, 0));
    }
    EXPECT_FLOAT_EQ(zones->SetLines(1), 0.5f);  // the old marks go
    EXPECT_EQ(zones->inGame.size(), 1u);
    EXPECT_FLOAT_EQ(zones->SetLines(0), 1);
    EXPECT_TRUE(zones->inGame.empty());
    // The list of marks is already empty here, but the children are counted only after a step,
    // which gives the removed nodes time to leave the tree.
    engine.Step(kDt);
    EXPECT_EQ(bar->ChildCount(), 2u);  // only the boards
}

TEST(PunchScaler, ASecondPunchRestartsFromTheInitialScaleAndEndsThere) {
    platform::Engine engine;
    SceneNode* node = SceneNode::Create("Holder");
    SceneNode* target = SceneNode::Create("Target", node);
    target->SetLocalScale({2, 2, 2});
    auto* punch = node->AddComponent<PunchScaler>();
    punch->_target = target;
    engine.Step(kDt);  // started: the initial scale is taken
    punch->Scale();
    // 0.06 s in, the punch is still under way, so x and y are off their initial value.
    engine.StepFrames(3, kDt);
    EXPECT_NE(target->LocalScale(), Vec3(2, 2, 2));
    EXPECT_FLOAT_EQ(target->LocalScale().z, 2);  // no punch on z
    punch->Scale();
    // No step lies between the second punch and this check, so the restart itself must put the
    // scale back. Starting from the half-punched scale would let repeated punches drift away from
    // (2, 2, 2).
    EXPECT_EQ(target->LocalScale(), Vec3(2, 2, 2));
    // 0.3 s is enough for the punch to run out, and it must land on the initial scale exactly, not
    // nearly.
    engine.StepFrames(15, kDt);
    EXPECT_EQ(target->LocalScale(), Vec3(2, 2, 2));
}

TEST(PunchScaler, ContentCallbacksCanPunch) {
    platform::Engine engine;
    SceneNode* node = SceneNode::Create("Holder");
    auto* punch = node->AddComponent<PunchScaler>();
    punch->_target = node;
    engine.Step(kDt);
    // The operation is looked up by its name as a string, so renaming the method without its
    // registration fails here rather than in content.
    const platform::OperationInfo* scale = platform::Operations::Find(punch, "Scale");
    ASSERT_NE(scale, nullptr);
    ASSERT_TRUE(scale->call(punch, {}));
    engine.Step(kDt);
    EXPECT_NE(node->LocalScale(), Vec3(1, 1, 1));
    const platform::OperationInfo* setTarget = platform::Operations::Find(node->AddComponent<TargetParticles>(), "SetTarget");
    ASSERT_NE(setTarget, nullptr);
    EXPECT_EQ(setTarget->arg, platform::OperationArg::Object);
}

TEST(Rotatable, TurnsOnceEveryFiveSecondsAndStopsWhenDisabled) {
    platform::Engine engine;
    SceneNode* node = SceneNode::Create("Coin");
    auto* rotatable = node->AddComponent<Rotatable>();
    engine.StepFrames(125, kDt);  // 2.5 s: half a turn
    EXPECT_NEAR(Vec3::Angle(node->Forward(), {0, 0, -1}), 0, 1.0f);
    engine.StepFrames(125, kDt);  // a whole turn, and it keeps going
    EXPECT_NEAR(Vec3::Angle(node->Forward(), {0, 0, 1}), 0, 1.0f);
    // 62 frames are 1.24 s; at 360 / 5 = 72 degrees a second that is about 89 degrees, well past
    // the 45 asked for.
    engine.StepFrames(62, kDt);
    EXPECT_GT(Vec3::Angle(node->Forward(), {0, 0, 1}), 45);
    rotatable->SetEnabled(false);
    const Vec3 facing = node->Forward();
    engine.StepFrames(20, kDt);
    EXPECT_EQ(node->Forward(), facing);
}

TEST(UpDownMovement, BobsAroundItsHeightAtItsSpeedStartingInItsDirection) {
    // The node starts at y = 1 and bobs one unit to either side. Starting upward it is at the top,
    // 2, after one second and at the bottom, 0, after three; starting downward swaps the two.
    struct Case { UpDownMovement::Direction start; float afterOneSecond; float afterThreeSeconds; };
    for (const Case& c : {Case{UpDownMovement::Direction::Up, 2, 0}, Case{UpDownMovement::Direction::Down, 0, 2}}) {
        platform::Engine engine;
        SceneNode* node = SceneNode::Create("Pickup");
        node->SetPosition({0, 1, 0});
        node->SetActive(false);
        auto* bob = node->AddComponent<UpDownMovement>();
        // A random delay would shift the phase, and the heights at fixed times could not be
        // predicted.
        bob->_randomDelay = false;
        bob->_startDirection = c.start;
        node->SetActive(true);
        engine.StepFrames(50, kDt);
        EXPECT_NEAR(node->Position().y, c.afterOneSecond, 0.03f);
        engine.StepFrames(100, kDt);
        EXPECT_NEAR(node->Position().y, c.afterThreeSeconds, 0.03f);
        node->SetActive(false);
        const float y = node->Position().y;
        node->SetActive(true);  // restarts around where it is now
        // No step has run since the activation, so the new middle height must be taken while the
        // node is being activated.
        EXPECT_FLOAT_EQ(bob->_initialPositionY, y);
    }
}

// The turn and the bobbing of a pickup hold still while its renderer is out of the main camera's
// view and go on from where they stood when it comes back; one placed out of view starts still.
TEST(MotionEffects, TurningAndBobbingPauseWhileTheirRendererIsOutOfViewAndResumeInView) {
    enum class Kind { Turn, Bob };
    struct Case { Kind kind; bool startsInView; };
    for (const Case& c : {Case{Kind::Turn, true}, Case{Kind::Turn, false}, Case{Kind::Bob, true}, Case{Kind::Bob, false}}) {
        SCOPED_TRACE(testing::Message() << (c.kind == Kind::Turn ? "turn" : "bob") << (c.startsInView ? ", in view" : ", out of view"));
        platform::Engine engine;
        SceneNode* eye = SceneNode::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<platform::Camera>();  // at the origin, looking along +z
        // The second point is behind the camera, so it stays out of view whatever the camera's
        // field of view.
        const Vec3 inView{0, 0, 10}, outOfView{0, 0, -10};
        SceneNode* coin = SceneNode::Create("Coin");
        coin->SetPosition(c.startsInView ? inView : outOfView);
        // The coin is activated only after the renderer and the effect are both attached, so the
        // effect wakes with a renderer beside it.
        coin->SetActive(false);
        coin->AddComponent<platform::MeshRenderer>();
        if (c.kind == Kind::Turn) {
            coin->AddComponent<Rotatable>();
        } else {
            auto* bob = coin->AddComponent<UpDownMovement>();
            bob->_randomDelay = false;
        }
        coin->SetActive(true);
        // What the effect moves: the facing of the turn, the height of the bob.
        auto pose = [&] { return c.kind == Kind::Turn ? coin->Forward() : Vec3{0, coin->Position().y, 0}; };
        // Calling this advances the engine, so the order of the calls below matters. In 25 frames
        // (0.5 s) a running turn covers 36 degrees and shifts the facing by about 0.6, far above
        // the 0.01 threshold.
        auto moves = [&](int frames) {
            const Vec3 before = pose();
            engine.StepFrames(frames, kDt);
            return Vec3::Distance(before, pose()) > 0.01f;
        };
        // Keeps the height the bob has reached, so that carrying the coin in or out of view does
        // not itself change the motion under test.
        auto placeKeepingHeight = [&](Vec3 at) { coin->SetPosition({at.x, coin->Position().y, at.z}); };

        EXPECT_EQ(moves(25), c.startsInView);
        placeKeepingHeight(c.startsInView ? outOfView : inView);
        engine.Step(kDt);  // the frame that notices the change
        EXPECT_EQ(moves(25), !c.startsInView);
        placeKeepingHeight(c.startsInView ? inView : outOfView);
        engine.Step(kDt);
        EXPECT_EQ(moves(25), c.startsInView);
        // A coin that started in view is already there and must simply keep moving; one that
        // started out of view comes back for the second time.
        placeKeepingHeight(inView);
        engine.Step(kDt);
        EXPECT_TRUE(moves(25)) << "in view again";
    }
}

TEST(AutoDestroy, RemovesItsNodeAfterTheDelayOfGameTime) {
    platform::Engine engine;
    SceneNode* node = SceneNode::Create("Puff");
    node->AddComponent<AutoDestroy>();
    platform::Ref<SceneNode> ref(node);
    // Alive at 0.38 s and gone at 0.42 s brackets a delay of about 0.4 s.
    engine.StepFrames(19, kDt);  // 0.38 s
    EXPECT_TRUE(ref);
    engine.StepFrames(2, kDt);
    EXPECT_FALSE(ref);
}

TEST(CloudHandler, AnEmotionWithoutAContainerStillPlaysTheMainEffectAndLeavesAfterFiveSeconds) {
    platform::Engine engine;
    SceneNode* cloud = SceneNode::Create("Cloud");
    auto* main = SceneNode::Create("Main", cloud)->AddComponent<platform::ParticleEffect>();
    main->playOnAwake = false;
    SceneNode* happyNode = SceneNode::Create("Happy", cloud);
    auto* happy = happyNode->AddComponent<platform::ParticleEffect>();
    // With playing on wake turned off, emission can only come from Initialize.
    happy->playOnAwake = false;
    happyNode->SetActive(false);
    auto* handler = cloud->AddComponent<CloudHandler>();
    handler->mainParticle = main;
    handler->emotions.push_back({happy, EmoType::Happy});
    platform::Ref<SceneNode> ref(cloud);

    // Only Happy has an entry, so Scared matches nothing: the main effect must play all the same
    // and the Happy node must stay hidden.
    handler->Initialize(EmoType::Scared);
    EXPECT_TRUE(main->IsEmitting());
    EXPECT_FALSE(happyNode->ActiveSelf());
    // 249 frames are 4.98 s; the two that follow make 5.02 s and cross the five-second limit.
    engine.StepFrames(249, kDt);
    EXPECT_TRUE(ref);
    engine.StepFrames(2, kDt);
    EXPECT_FALSE(ref);
}

TEST(CloudHandler, TheMatchingEmotionIsShownAndPlayed) {
    platform::Engine engine;
    SceneNode* cloud = SceneNode::Create("Cloud");
    SceneNode* cryNode = SceneNode::Create("Cry", cloud);
    auto* cry = cryNode->AddComponent<platform::ParticleEffect>();
    cry->playOnAwake = false;
    cryNode->SetActive(false);
    auto* handler = cloud->AddComponent<CloudHandler>();
    handler->emotions.push_back({cry, EmoType::Cry});
    // No main particle has been assigned here, so Initialize must also work with the emotion
    // alone.
    handler->Initialize(EmoType::Cry);
    EXPECT_TRUE(cryNode->ActiveSelf());
    EXPECT_TRUE(cry->IsEmitting());
}

TEST(TargetParticles, ParticlesEndTheirLivesOnTheTarget) {
    platform::Engine engine;
    SceneNode* burst = SceneNode::Create("Burst");
    burst->SetActive(false);  // settings in place before the components wake
    auto* effect = burst->AddComponent<platform::ParticleEffect>();
    effect->burstCount = 30;
    effect->startLifetime = 1;
    auto* pull = burst->AddComponent<TargetParticles>();
    pull->_effect = effect;
    burst->SetActive(true);
    SceneNode* target = SceneNode::Create("Counter");
    target->SetPosition({5, 8, 0});
    pull->SetTarget(target);
    float nearest = 1e9f;
    // The loop ends only when the effect stops by itself, so the effect must not be set to loop.
    while (effect->IsPlaying()) {
        engine.Step(kDt);
        // Only particles in their last two frames count, so one that merely passes the target
        // earlier is not taken for an arrival. If none qualifies, nearest keeps its huge start
        // value and the check below fails.
        for (const platform::Particle& p : effect->Particles())
            if (p.lifetime - p.age < 2 * kDt) nearest = std::min(nearest, Vec3::Distance(p.position, target->Position()));
    }
    EXPECT_LT(nearest, 0.5f);
    EXPECT_GT(pull->_count, 0);
}

TEST(TargetParticles, WithoutAnEffectItDisablesItself) {
    platform::Engine engine;
    auto* pull = SceneNode::Create("Burst")->AddComponent<TargetParticles>();
    // Checked without a step: the component has to switch itself off as it wakes.
    EXPECT_FALSE(pull->Enabled());
}

TEST(DeformationObject, DentsNearbyVerticesWithinMaxDeformAndRebuildsTheCollider) {
    platform::Engine engine;
    SceneNode* node = SceneNode::Create("Car");
    auto* filter = node->AddComponent<platform::MeshFilter>();
    auto* collider = node->AddComponent<platform::MeshCollider>();
    auto* deform = node->AddComponent<DeformationObject>();
    engine.Step(kDt);
    // This is a copy, while the vertices read after the hits are a reference into the mesh. Taking
    // a reference here too would compare the mesh with itself.
    const auto before = filter->mesh->Vertices();
    const uint64_t version = filter->mesh->Version();
    // A hit on the +x face: vertices there move toward −x. A vertex is pushed while it is less
    // than maxDeform from its place, by at most maxDeform a hit.
    for (int i = 0; i < 5; ++i) deform->AddDepresion({0.5f, 0, 0}, 0.5f, 1);
    const auto& after = filter->mesh->Vertices();
    int moved = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        const float shift = Vec3::Distance(after[i], before[i]);
        if (shift > 0) ++moved;
        // A vertex may be pushed from just under maxDeform by at most another maxDeform, so its
        // total shift stays below twice that, however many hits land.
        EXPECT_LT(shift, 2 * deform->maxDeform) << i;
        EXPECT_LE(after[i].x, before[i].x) << i;
        // Vertices at or beyond the hit radius must keep their exact position, so the comparison
        // has no tolerance.
        if (Vec3::Distance(before[i], {0.5f, 0, 0}) >= 0.5f) {
            EXPECT_EQ(after[i], before[i]) << i;
        }
    }
    EXPECT_GT(moved, 0);
    EXPECT_GT(filter->mesh->Version(), version);
    EXPECT_EQ(collider->Triangles().size(), filter->mesh->Triangles().size());
}

TEST(RubberEffect, LagsBehindAJumpByAtMostItsLimits) {
    platform::Engine engine;
    SceneNode* node = SceneNode::Create("Jelly");
    auto* rubber = node->AddComponent<RubberEffect>();
    // A step at the starting pose comes first, so that the move below counts as a jump from a
    // known place.
    engine.Step(kDt);
    node->SetPosition({1, 0, 0});
    node->SetRotation(platform::Quat::Euler(0, 90, 0));
    engine.Step(kDt);
    // The node was put at x = 1, and the effect shows it trailing by the whole translation limit;
    // the 90 degree turn is cut to its own limit in the same frame.
    EXPECT_NEAR(node->Position().x, 1 - rubber->maxTranslation, 1e-4f);
    EXPECT_NEAR(platform::Quat::Angle(node->Rotation(), platform::Quat::Euler(0, 90, 0)), rubber->maxRotationDegrees, 0.01f);
    engine.StepFrames(200, kDt);  // with the animation holding still it springs back
    EXPECT_NEAR(node->Position().x, 1 - rubber->maxTranslation, 1e-3f);
}

}  // namespace
