// World placements are cached per node: every change of a local placement, parent or scene must
// reach the node and all its descendants, and the cached values must equal, bit for bit, the
// composition of the local placements up the chain.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneNode.h"

using namespace platform;

namespace {

struct World {
    // Walk fills this by position, so both vectors have to stay ahead of the rotation.
    Vec3 position, scale;
    Quat rotation;
};

// The world placement composed by walking the chain, as the uncached engine computed it.
World Walk(const SceneNode& n) {
    // A root's local placement is its world placement, which ends the recursion.
    if (!n.Parent()) return {n.LocalPosition(), n.LocalScale(), n.LocalRotation()};
    World p = Walk(*n.Parent());
    // The parent's scale applies first, then its rotation, then its position: under an unrotated
    // parent at x = 1 with scale 2, a child at local x = 3 lands at 1 + 2 * 3 = 7. The results are
    // compared exactly, so even regrouping these operations could change the last bits and fail
    // the tests.
    return {p.position + p.rotation * Vec3::Scale(p.scale, n.LocalPosition()), Vec3::Scale(p.scale, n.LocalScale()),
            p.rotation * n.LocalRotation()};
}

void ExpectSame(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_EQ(a.x, b.x) << what;
    EXPECT_EQ(a.y, b.y) << what;
    EXPECT_EQ(a.z, b.z) << what;
}

// Checks every node in the list and not just the changed one, since one change can reach a whole
// subtree and must leave the other nodes right as well.
void ExpectWalkedEverywhere(const std::vector<SceneNode*>& nodes, const std::string& step) {
    for (SceneNode* n : nodes) {
        const World w = Walk(*n);
        const std::string what = step + ": " + n->Name();
        ExpectSame(n->Position(), w.position, what + " position");
        ExpectSame(n->LossyScale(), w.scale, what + " scale");
        // Compared number by number: a quaternion and its negation describe the same rotation, yet
        // would fail here.
        const Quat r = n->Rotation();
        EXPECT_EQ(r.x, w.rotation.x) << what;
        EXPECT_EQ(r.y, w.rotation.y) << what;
        EXPECT_EQ(r.z, w.rotation.z) << what;
        EXPECT_EQ(r.w, w.rotation.w) << what;
    }
}

class SceneNodeWorld : public ::testing::Test {
protected:
    // Root ─ A ─ B ─ C, Root ─ D, and a second root E.
    SceneNodeWorld() {
        root = SceneNode::Create("Root");
        a = SceneNode::Create("A", root);
        b = SceneNode::Create("B", a);
        c = SceneNode::Create("C", b);
        d = SceneNode::Create("D", root);
        e = SceneNode::Create("E");
        nodes = {root, a, b, c, d, e};
        // k gives each node its own turned and unevenly scaled placement, so a value taken from
        // the wrong node shows up. Root (k = 1) gets position (1, -0.5, 2) and scale (1.25, 1,
        // 1.9); E (k = 6) gets (6, -3, 12) and (2.5, 1, 1.4).
        float k = 1;
        for (SceneNode* n : nodes) {
            n->SetLocalPosition({k, -0.5f * k, 2 * k});
            n->SetLocalRotation(Quat::Euler(10 * k, 25 * k, -5 * k));
            n->SetLocalScale({1 + 0.25f * k, 1, 2 - 0.1f * k});
            k += 1;
        }
    }

    // Members are built before the constructor body runs, so the engine exists when the first node
    // is created.
    Engine engine;
    SceneNode *root, *a, *b, *c, *d, *e;
    std::vector<SceneNode*> nodes;
};

}  // namespace

TEST_F(SceneNodeWorld, EveryChangeReachesTheNodeAndItsDescendantsAfterTheCacheWasRead) {
    // The steps run in order on one tree, each starting from what the one before left. The zero
    // scale has to be undone before the steps that set world positions, because a zero scale
    // cannot be inverted to get a local position back.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"read only", [] {}},
        {"root moved", [&] { root->SetLocalPosition({3, 1, -2}); }},
        {"middle turned", [&] { a->SetLocalRotation(Quat::Euler(0, 77, 12)); }},
        {"middle scaled", [&] { b->SetLocalScale({0.5f, 3, 1}); }},
        {"zero scale on the way", [&] { a->SetLocalScale({0, 1, 1}); }},
        {"scale back", [&] { a->SetLocalScale({2, 2, 2}); }},
        {"leaf world set", [&] { c->SetPosition({9, 8, 7}); c->SetRotation(Quat::Euler(5, 6, 7)); }},
        {"middle world set", [&] { b->SetPositionAndRotation({-1, 0, 4}, Quat::Euler(30, 0, 0)); }},
        {"translate and rotate", [&] { a->Translate({1, 0, 0}); root->Rotate({0, 15, 0}, true); b->Rotate({4, 0, 0}); }},
        {"look at", [&] { b->LookAt({10, 2, -3}); }},
        {"reparent keeping world", [&] { b->SetParent(d, true); }},
        {"reparent keeping local", [&] { b->SetParent(e, false); }},
        {"made a root", [&] { a->SetParent(nullptr); }},
        {"back under root", [&] { a->SetParent(root, false); b->SetParent(a, true); }},
        {"sibling order", [&] { d->SetSiblingIndex(0); }},
        {"deactivated", [&] { a->SetActive(false); root->SetLocalPosition({0, 5, 0}); }},
        {"reactivated", [&] { a->SetActive(true); a->SetLocalScale({1, 1, 1}); }},
        {"moved to another scene", [&] { a->MoveToScene(engine.CreateScene("Other")); }},
        {"new child of a cached parent", [&] {
             SceneNode* f = SceneNode::Create("F", c);
             f->SetLocalPosition({0, 1, 0});
             // The loop that reads the nodes has finished before the change runs, so growing the
             // list here is harmless to it. From now on F is checked too, which the next step
             // relies on.
             nodes.push_back(f);
         }},
        {"ancestor moved after the new child was read", [&] { b->SetLocalPosition({2, 2, 2}); }},
    };
    for (const auto& [name, change] : steps) {
        // Reading first fills every cache, so the change must invalidate what is already there.
        for (SceneNode* n : nodes) (void)n->Position();
        change();
        ExpectWalkedEverywhere(nodes, name);
    }
}

TEST_F(SceneNodeWorld, ReparentingKeepsTheWorldPlacementReadBeforeTheMove) {
    (void)c->Position();
    const Vec3 position = c->Position();
    const Vec3 scale = c->LossyScale();
    const Quat rotation = c->Rotation();
    c->SetParent(e, true);
    EXPECT_EQ(c->Parent(), e);
    // Keeping the world placement means working out a new local one under E, which rounds, hence
    // the tolerance. The exact comparison at the end still holds, because it composes those new
    // local values.
    EXPECT_NEAR(Vec3::Distance(c->Position(), position), 0.0f, 1e-4f);
    EXPECT_NEAR(Vec3::Distance(c->LossyScale(), scale), 0.0f, 1e-4f);
    EXPECT_TRUE(c->Rotation() == rotation);
    ExpectWalkedEverywhere(nodes, "after the move");
}
