// The body a collider reports stays right while bodies come and go and nodes move, although it
// is remembered between calls.
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class AttachedBodyTest : public PhysicsFixture {
protected:
    AttachedBodyTest() {
        parent = SceneNode::Create("Parent");
        other = SceneNode::Create("Other");
        child = SceneNode::Create("Child", parent);
        collider = child->AddComponent<SphereCollider>();
    }
    // The name of the node holding the collider's body, "" when it has none.
    std::string BodyNode() const {
        Rigidbody* body = collider->AttachedRigidbody();
        return body ? body->Node().Name() : "";
    }

    SceneNode* parent = nullptr;
    SceneNode* other = nullptr;
    SceneNode* child = nullptr;
    SphereCollider* collider = nullptr;
};

TEST_F(AttachedBodyTest, FollowsBodiesAddedRemovedAndNodesMoved) {
    Rigidbody* parentBody = nullptr;
    Rigidbody* childBody = nullptr;
    struct Change {
        const char* what;
        std::function<void()> apply;
        std::string expected;
    };
    const std::vector<Change> changes = {
        {"no body yet", [] {}, ""},
        {"a body added to the parent", [&] { parentBody = parent->AddComponent<Rigidbody>(); }, "Parent"},
        {"the parent's body disabled", [&] { parentBody->SetEnabled(false); }, ""},
        {"the parent's body enabled again", [&] { parentBody->SetEnabled(true); }, "Parent"},
        {"a body added to the collider's own node", [&] { childBody = child->AddComponent<Rigidbody>(); }, "Child"},
        {"the own body destroyed (not yet freed)", [&] { childBody->Destroy(); }, "Parent"},
        {"the frame ends and frees it", [&] { Frames(1); }, "Parent"},
        {"the parent node deactivated", [&] { parent->SetActive(false); }, ""},
        {"the parent node active again", [&] { parent->SetActive(true); }, "Parent"},
        {"moved under a node without a body", [&] { child->SetParent(other); }, ""},
        {"a body added to that node", [&] { other->AddComponent<Rigidbody>(); }, "Other"},
        {"moved back under the parent", [&] { child->SetParent(parent); }, "Parent"},
        {"the parent node destroyed (the collider with it)", [&] { parent->Destroy(); }, ""},
    };
    for (const Change& change : changes) {
        BodyNode();  // asked before the change, so that an answer is remembered
        change.apply();
        EXPECT_EQ(BodyNode(), change.expected) << change.what;
        EXPECT_EQ(BodyNode(), change.expected) << change.what << " (asked again)";
    }
}

class StayCounter : public Component {
public:
    int stays = 0;
    void OnTriggerStay(Collider&) override { ++stays; }
};

// "Stay" goes only to nodes whose components handle it, and which ones do is remembered too: a
// handler that appears later, on the collider's node or its body's, or that is switched off and
// on, is reached from the next step on.
TEST_F(AttachedBodyTest, StayReachesHandlersAddedOrEnabledLater) {
    child->SetPosition({0, 0, 0});
    parent->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Box("Trigger", {0, 0, 0}, {2, 2, 2}, Layers::kDefault, true);
    Frames(2);  // entered, then staying with nobody to tell
    auto* onBody = parent->AddComponent<StayCounter>();
    Frames(2);
    EXPECT_EQ(onBody->stays, 2);
    onBody->SetEnabled(false);
    auto* onCollider = child->AddComponent<StayCounter>();
    Frames(1);
    EXPECT_EQ(onBody->stays, 2);
    EXPECT_EQ(onCollider->stays, 1);
    onBody->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(onBody->stays, 3);
    EXPECT_EQ(onCollider->stays, 2);
}

// Adds a stay counter to another node from inside its own first "stay".
class CounterAdder : public Component {
public:
    SceneNode* target = nullptr;
    StayCounter* added = nullptr;
    int stays = 0;
    void OnTriggerStay(Collider&) override {
        ++stays;
        if (!added) added = target->AddComponent<StayCounter>();
    }
};

// A handler added by a notification is reached by the stays delivered after it in the same step,
// although what the colliders' components handle was read before the step's notifications began.
TEST_F(AttachedBodyTest, StayReachesAHandlerAddedByAnEarlierNotificationOfTheSameStep) {
    // A unit as the game has them: a capsule on its kinematic body's node.
    other->AddComponent<CapsuleCollider>();
    other->AddComponent<Rigidbody>()->SetIsKinematic(true);
    child->SetPosition({0, 10, 0});
    SceneNode* first = Box("First", {0, 0, 0}, {2, 2, 2}, Layers::kDefault, true);
    SceneNode* second = Box("Second", {0, 0, 0}, {2, 2, 2}, Layers::kDefault, true);
    Frames(2);  // entered, then staying with nobody to tell
    auto* adder = first->AddComponent<CounterAdder>();
    adder->target = second;
    Frames(1);
    ASSERT_NE(adder->added, nullptr);
    EXPECT_EQ(adder->stays, 1);
    EXPECT_EQ(adder->added->stays, 1);
    Frames(1);
    EXPECT_EQ(adder->added->stays, 2);
}

}  // namespace
}  // namespace physics_test
