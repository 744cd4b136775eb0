// Trigger and collision notifications: counts, both sides, contacts, exits on removal.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/Collision.h"

namespace physics_test {
namespace {

// Records every physics notification its node receives.
class Recorder : public Component {
public:
    std::vector<std::string> log;
    std::vector<Collision> collisions;
    void OnTriggerEnter(Collider& c) override { log.push_back("TriggerEnter " + c.Node().Name()); }
    void OnTriggerStay(Collider& c) override { log.push_back("TriggerStay " + c.Node().Name()); }
    void OnTriggerExit(Collider& c) override { log.push_back("TriggerExit " + c.Node().Name()); }
    void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c); }

    int Count(const std::string& entry) const { return int(std::count(log.begin(), log.end(), entry)); }

private:
    void Add(const std::string& what, const Collision& c) {
        log.push_back(what + " " + c.node->Name());
        collisions.push_back(c);
    }
};

class NotificationTest : public PhysicsFixture {};

TEST_F(NotificationTest, SphereFallingThroughTriggerEntersOnceStaysAndExitsOnceOnBothSides) {
    SceneNode* zone = Box("Zone", {0, 0, 0}, {4, 1, 4}, Layers::kDefault, true);
    SceneNode* ball = Ball("Ball", {0, 3, 0}, 0.25f);
    auto* zoneLog = zone->AddComponent<Recorder>();
    auto* ballLog = ball->AddComponent<Recorder>();
    Frames(150);  // about 3 s: falls through and well below

    for (auto [rec, other] : {std::pair{zoneLog, "Ball"}, std::pair{ballLog, "Zone"}}) {
        std::string o = other;
        EXPECT_EQ(rec->Count("TriggerEnter " + o), 1);
        EXPECT_EQ(rec->Count("TriggerExit " + o), 1);
        EXPECT_GT(rec->Count("TriggerStay " + o), 0);
        // Enter, then only stays, then exit.
        ASSERT_FALSE(rec->log.empty());
        EXPECT_EQ(rec->log.front(), "TriggerEnter " + o);
        EXPECT_EQ(rec->log.back(), "TriggerExit " + o);
        EXPECT_EQ(rec->Count("TriggerStay " + o), int(rec->log.size()) - 2);
    }
    EXPECT_LT(ball->Position().y, -2.0f);  // a trigger has no contact response
}

TEST_F(NotificationTest, KinematicBodyWalkedByItsNodeEntersAndLeavesAStaticTrigger) {
    SceneNode* trap = Box("Trap", {5, 0, 0}, {2, 2, 2}, Layers::kDefault, true);
    SceneNode* wall = Box("Wall", {0, 0, 0.9f}, {20, 2, 1});  // static and solid: brushed, never reported
    SceneNode* unit = SceneNode::Create("Unit");
    unit->AddComponent<CapsuleCollider>();
    unit->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* trapLog = trap->AddComponent<Recorder>();
    auto* unitLog = unit->AddComponent<Recorder>();
    auto* wallLog = wall->AddComponent<Recorder>();
    for (int i = 0; i <= 100; ++i) {  // walks x = 0 → 10 by moving its node, like an agent does
        unit->SetPosition({0.1f * float(i), 0, 0});
        Frames(1);
    }
    EXPECT_EQ(trapLog->Count("TriggerEnter Unit"), 1);
    EXPECT_EQ(trapLog->Count("TriggerExit Unit"), 1);
    EXPECT_EQ(unitLog->Count("TriggerEnter Trap"), 1);
    EXPECT_EQ(unitLog->Count("TriggerExit Trap"), 1);
    EXPECT_GT(unitLog->Count("TriggerStay Trap"), 10);
    EXPECT_TRUE(wallLog->log.empty());
}

TEST_F(NotificationTest, ATriggerOnABodyReportsOtherBodiesButNotItsOwnColliders) {
    SceneNode* carrier = Ball("Carrier", {0, 0, 0}, 0.5f);
    carrier->GetComponent<Rigidbody>()->SetIsKinematic(true);
    SceneNode* sensor = Box("Sensor", {0, 0, 0}, {3, 3, 3}, Layers::kDefault, true);
    sensor->SetParent(carrier);
    auto* carrierLog = carrier->AddComponent<Recorder>();
    auto* sensorLog = sensor->AddComponent<Recorder>();
    Box("Wall", {5, 0, 0}, {1, 1, 1});  // static: seen by a trigger that moves with a body
    Frames(3);
    EXPECT_TRUE(sensorLog->log.empty());
    carrier->GetComponent<Rigidbody>()->MovePosition({4, 0, 0});
    Frames(2);
    EXPECT_EQ(sensorLog->Count("TriggerEnter Wall"), 1);
    EXPECT_EQ(carrierLog->Count("TriggerEnter Wall"), 1);  // the body's node hears its trigger too
    EXPECT_EQ(sensorLog->Count("TriggerEnter Carrier"), 0);
}

TEST_F(NotificationTest, DisablingAColliderInsideATriggerEndsThePairAtOnce) {
    SceneNode* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, Layers::kDefault, true);
    SceneNode* ball = Ball("Ball", {0, 0, 0}, 0.25f);
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    auto* zoneLog = zone->AddComponent<Recorder>();
    auto* ballLog = ball->AddComponent<Recorder>();
    Frames(3);
    ASSERT_EQ(zoneLog->Count("TriggerEnter Ball"), 1);

    ball->GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(zoneLog->Count("TriggerExit Ball"), 1);
    EXPECT_EQ(ballLog->Count("TriggerExit Zone"), 1);  // the ball's other components still hear it
    size_t before = zoneLog->log.size();
    Frames(3);
    EXPECT_EQ(zoneLog->log.size(), before);

    ball->GetComponent<SphereCollider>()->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(zoneLog->Count("TriggerEnter Ball"), 2);
}

TEST_F(NotificationTest, DestroyingANodeInsideATriggerRaisesOneExit) {
    SceneNode* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, Layers::kDefault, true);
    SceneNode* ball = Ball("Ball", {0, 0, 0}, 0.25f);
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    auto* zoneLog = zone->AddComponent<Recorder>();
    Frames(2);
    ball->Destroy();
    Frames(3);
    EXPECT_EQ(zoneLog->Count("TriggerEnter Ball"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit Ball"), 1);
}

TEST_F(NotificationTest, BallLandingOnFloorRaisesCollisionEnterWithContactsOnBothSides) {
    SceneNode* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    SceneNode* ball = Ball("Ball", {0, 2, 0}, 0.5f);
    auto* floorLog = floor->AddComponent<Recorder>();
    auto* ballLog = ball->AddComponent<Recorder>();
    Frames(100);

    EXPECT_EQ(ballLog->Count("CollisionEnter Floor"), 1);
    EXPECT_EQ(floorLog->Count("CollisionEnter Ball"), 1);
    EXPECT_GT(ballLog->Count("CollisionStay Floor"), 0);
    EXPECT_NEAR(ball->Position().y, 0.5f, 0.05f);

    const Collision& onBall = ballLog->collisions.front();
    ASSERT_FALSE(onBall.contacts.empty());
    EXPECT_EQ(onBall.rigidbody, nullptr);  // the floor is static
    EXPECT_NEAR(onBall.contacts[0].normal.y, 1.0f, 1e-3f);  // from the floor toward the ball
    EXPECT_NEAR(onBall.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_LT(onBall.relativeVelocity.y, -1.0f);  // the ball was falling onto the floor
    const Collision& onFloor = floorLog->collisions.front();
    ASSERT_FALSE(onFloor.contacts.empty());
    EXPECT_NEAR(onFloor.contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(onFloor.rigidbody, ball->GetComponent<Rigidbody>());
}

TEST_F(NotificationTest, IgnoredColliderPairsAndLayerPairsPassThroughEachOther) {
    enum class Ignore { Colliders, Layers };
    for (Ignore how : {Ignore::Colliders, Ignore::Layers}) {
        SceneNode* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, Layers::kFloor);
        SceneNode* ball = Ball("Ball", {0, 1, 0}, 0.5f);
        ball->SetLayer(Layers::kUnits);
        auto* ballLog = ball->AddComponent<Recorder>();
        if (how == Ignore::Colliders)
            Physics::IgnoreCollision(*floor->GetComponent<Collider>(), *ball->GetComponent<Collider>());
        else
            Physics::IgnoreLayerCollision(Layers::kFloor, Layers::kUnits);
        Frames(50);
        EXPECT_TRUE(ballLog->log.empty());
        EXPECT_LT(ball->Position().y, -1.0f);
        floor->Destroy();
        ball->Destroy();
        Frames(1);
    }
    // Restoring the layer pair makes a new ball land again.
    Physics::IgnoreLayerCollision(Layers::kFloor, Layers::kUnits, false);
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, Layers::kFloor);
    SceneNode* ball = Ball("Ball", {0, 1, 0}, 0.5f);
    ball->SetLayer(Layers::kUnits);
    Frames(50);
    EXPECT_NEAR(ball->Position().y, 0.5f, 0.05f);
}

// Checks one side's log: per kind (trigger, collision) every stay and exit follows an enter of
// that kind, and an enter never comes while the pair already touches in that kind.
void ExpectWellFormed(const std::vector<std::string>& log, const std::string& other) {
    for (const char* kind : {"Trigger", "Collision"}) {
        bool touching = false;
        for (size_t i = 0; i < log.size(); ++i) {
            const std::string& e = log[i];
            if (e == kind + std::string("Enter ") + other) {
                EXPECT_FALSE(touching) << "second enter at entry " << i;
                touching = true;
            } else if (e == kind + std::string("Stay ") + other || e == kind + std::string("Exit ") + other) {
                EXPECT_TRUE(touching) << e << " without an enter at entry " << i;
                if (e.find("Exit") != std::string::npos) touching = false;
            }
        }
    }
}

// A collider switched between trigger and solid while it touches: the old kind's pair ends with
// its exit and the new kind's begins with its enter, in that order, on both sides.
TEST_F(NotificationTest, SwitchingTriggerAndSolidWhileTouchingExitsTheOldKindAndEntersTheNew) {
    struct Case {
        const char* name;
        bool switchFloor;  // the floor's collider switches; otherwise the ball's own
        bool startTrigger;
    };
    for (Case c : {Case{"floor solid to trigger", true, false}, Case{"floor trigger to solid", true, true},
                   Case{"ball solid to trigger", false, false}, Case{"ball trigger to solid", false, true}}) {
        SCOPED_TRACE(c.name);
        SceneNode* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
        // Resting on the floor when solid; sunk into it when either side starts as a trigger.
        SceneNode* ball = Ball("Ball", {0, c.startTrigger ? 0.3f : 0.5f, 0}, 0.5f);
        Collider* switched = c.switchFloor ? floor->GetComponent<Collider>() : ball->GetComponent<Collider>();
        switched->SetIsTrigger(c.startTrigger);
        if (c.startTrigger) ball->GetComponent<Rigidbody>()->SetUseGravity(false);
        auto* floorLog = floor->AddComponent<Recorder>();
        auto* ballLog = ball->AddComponent<Recorder>();
        Frames(c.startTrigger ? 3 : 30);
        const std::string oldKind = c.startTrigger ? "Trigger" : "Collision";
        const std::string newKind = c.startTrigger ? "Collision" : "Trigger";
        ASSERT_EQ(ballLog->Count(oldKind + "Enter Floor"), 1);
        ASSERT_GT(ballLog->Count(oldKind + "Stay Floor"), 0);
        const size_t floorBefore = floorLog->log.size(), ballBefore = ballLog->log.size();

        switched->SetIsTrigger(!c.startTrigger);
        Frames(1);
        for (auto [rec, before, other] : {std::tuple{floorLog, floorBefore, "Ball"}, std::tuple{ballLog, ballBefore, "Floor"}}) {
            const std::string o = other;
            ASSERT_EQ(rec->log.size(), before + 2) << "one exit and one enter in the step after the switch";
            EXPECT_EQ(rec->log[before], oldKind + "Exit " + o);
            EXPECT_EQ(rec->log[before + 1], newKind + "Enter " + o);
        }
        Frames(5);
        ExpectWellFormed(floorLog->log, "Ball");
        ExpectWellFormed(ballLog->log, "Floor");
        EXPECT_EQ(ballLog->Count(newKind + "Enter Floor"), 1);
        EXPECT_GT(ballLog->Count(newKind + "Stay Floor"), 0);
        floor->Destroy();
        ball->Destroy();
        Frames(1);
    }
}

// Where a mover is, at each trigger notification its trigger receives.
class PlacesOfNotifications : public Component {
public:
    const SceneNode* mover = nullptr;
    float enteredAt = -1, lastStayAt = -1, exitedAt = -1;
    void OnTriggerEnter(Collider&) override { enteredAt = mover->Position().x; }
    void OnTriggerStay(Collider&) override { lastStayAt = mover->Position().x; }
    void OnTriggerExit(Collider&) override { exitedAt = mover->Position().x; }
};

TEST_F(NotificationTest, AShapeWalkedThroughABoxTriggerLeavesItTheStepItStopsTouching) {
    // Spheres and boxes against a box are decided by Bullet's contact test, whose manifold may
    // keep a point from the step before; capsules by the overlap test. All enter at the first
    // step they touch and leave at the first step they do not.
    const std::vector<std::pair<std::string, std::function<void(SceneNode&)>>> movers = {
        {"sphere", [](SceneNode& n) { n.AddComponent<SphereCollider>()->SetRadius(0.5f); }},
        {"capsule", [](SceneNode& n) { n.AddComponent<CapsuleCollider>()->SetRadius(0.5f); }},
        {"box", [](SceneNode& n) { n.AddComponent<BoxCollider>()->SetSize({1, 1, 1}); }},
    };
    float y = 0;
    for (const auto& [name, addShape] : movers) {
        y += 20;  // each far from the others
        SceneNode* trap = Box("Trap", {5, y, 0}, {2, 2, 2}, Layers::kDefault, true);
        SceneNode* mover = SceneNode::Create("Mover");
        mover->SetPosition({0, y, 0});
        addShape(*mover);
        mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* places = trap->AddComponent<PlacesOfNotifications>();
        places->mover = mover;
        // From x = 0 to 10 in steps of 0.1: half a unit wide, it touches the trap (x 4 to 6) from
        // x = 3.5 to 6.5.
        for (int i = 0; i <= 100; ++i) {
            mover->SetPosition({0.1f * float(i), y, 0});
            Frames(1);
        }
        EXPECT_NEAR(places->enteredAt, 3.5f, 0.01f) << name;
        EXPECT_NEAR(places->lastStayAt, 6.5f, 0.01f) << name;
        EXPECT_NEAR(places->exitedAt, 6.6f, 0.01f) << name;
    }
}

TEST(PhysicsDeterminism, RunsOfTheSameSceneEndInTheSamePlacements) {
    auto run = [] {
        Engine e;
        e.CreateScene("S");
        SceneNode* floor = SceneNode::Create("Floor");
        floor->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        std::vector<SceneNode*> balls;
        for (int i = 0; i < 20; ++i) {
            SceneNode* b = SceneNode::Create("B");
            b->SetPosition({float(i % 5) * 0.3f, 1.0f + float(i) * 0.6f, float(i / 5) * 0.3f});
            b->AddComponent<SphereCollider>()->SetRadius(0.4f);
            b->AddComponent<Rigidbody>();
            balls.push_back(b);
        }
        e.StepFrames(120, 0.02f);
        std::vector<float> out;
        for (SceneNode* b : balls) {
            Vec3 p = b->Position();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
        return out;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace physics_test
