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

}  // namespace
}  // namespace physics_test
