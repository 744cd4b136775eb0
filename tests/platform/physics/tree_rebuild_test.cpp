// The broadphase tree rebuilt in place: the same leaves and answers from a balanced tree made of
// the nodes it had, and a crowd walking through triggers and under rays across many rebuilds.
#include <gtest/gtest.h>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/detail/TreeRebuild.h"

namespace physics_test {
namespace {

using platform::physics_detail::TreeRebuilder;

struct Collect : btDbvt::ICollide {
    std::vector<const btDbvtNode*> found;
    void Process(const btDbvtNode* leaf) override { found.push_back(leaf); }
};

std::vector<const btDbvtNode*> Overlapping(const btDbvt& tree, const btDbvtVolume& box) {
    Collect c;
    tree.collideTV(tree.m_root, box, c);
    std::sort(c.found.begin(), c.found.end());
    return c.found;
}

void CollectNodes(const btDbvtNode* node, std::set<const btDbvtNode*>& inner, std::set<const btDbvtNode*>& leaves) {
    if (node->isleaf()) {
        leaves.insert(node);
        return;
    }
    inner.insert(node);
    CollectNodes(node->childs[0], inner, leaves);
    CollectNodes(node->childs[1], inner, leaves);
}

// Every inner node holds exactly the merge of its children, which point back at it.
void ExpectConsistent(const btDbvtNode* node) {
    if (node->isleaf()) return;
    for (const btDbvtNode* child : node->childs) {
        ASSERT_EQ(child->parent, node);
        ExpectConsistent(child);
    }
    btDbvtVolume merged;
    Merge(node->childs[0]->volume, node->childs[1]->volume, merged);
    EXPECT_FALSE(NotEqual(merged, node->volume));
}

btDbvtVolume RandomBox(std::mt19937& random, float extent) {
    std::uniform_real_distribution<float> place(-extent, extent), size(0.2f, 2.0f);
    const btVector3 center(place(random), place(random) * 0.1f, place(random));
    const btVector3 half(size(random), size(random), size(random));
    return btDbvtVolume::FromMM(center - half, center + half);
}

TEST(TreeRebuildTest, KeepsTheLeavesAndTheirAnswersAndReusesTheInnerNodesOfADriftedTree) {
    for (const int count : {2, 3, 17, 600}) {
        SCOPED_TRACE(count);
        std::mt19937 random{uint32_t(count)};
        btDbvt tree;
        std::vector<btDbvtVolume> boxes;
        for (int i = 0; i < count; ++i) boxes.push_back(RandomBox(random, 60));
        // Filed in order along x, then moved about: the nearest-centre descent leaves it unbalanced.
        std::sort(boxes.begin(), boxes.end(), [](const btDbvtVolume& a, const btDbvtVolume& b) {
            return a.Center().x() < b.Center().x();
        });
        std::vector<btDbvtNode*> leaves;
        for (const btDbvtVolume& box : boxes) leaves.push_back(tree.insert(box, nullptr));
        for (int round = 0; round < 4 * count; ++round) {
            btDbvtNode* leaf = leaves[size_t(round) % leaves.size()];
            btDbvtVolume moved = RandomBox(random, 60);
            tree.update(leaf, moved);
        }
        std::set<const btDbvtNode*> innerBefore, leavesBefore;
        CollectNodes(tree.m_root, innerBefore, leavesBefore);
        std::vector<btDbvtVolume> queries;
        for (int i = 0; i < 50; ++i) queries.push_back(RandomBox(random, 60));
        std::vector<std::vector<const btDbvtNode*>> before;
        for (const btDbvtVolume& q : queries) before.push_back(Overlapping(tree, q));
        const uint64_t depthBefore = TreeRebuilder::LeafDepthSum(tree);

        TreeRebuilder rebuilder;
        rebuilder.Rebuild(tree);

        EXPECT_EQ(tree.m_leaves, count);
        EXPECT_EQ(tree.m_root->parent, nullptr);
        ExpectConsistent(tree.m_root);
        std::set<const btDbvtNode*> innerAfter, leavesAfter;
        CollectNodes(tree.m_root, innerAfter, leavesAfter);
        EXPECT_EQ(leavesAfter, leavesBefore);
        EXPECT_EQ(innerAfter, innerBefore);  // the same nodes: nothing freed or allocated
        for (size_t i = 0; i < queries.size(); ++i) EXPECT_EQ(Overlapping(tree, queries[i]), before[i]);
        // Balanced: no leaf deeper than the ceiling of log2 of the count.
        const double bound = std::ceil(std::log2(double(count)));
        EXPECT_LE(double(TreeRebuilder::LeafDepthSum(tree)), bound * count);
        EXPECT_LE(TreeRebuilder::LeafDepthSum(tree), depthBefore);

        // The tree goes on working: leaves move and leave after a rebuild.
        for (btDbvtNode* leaf : leaves) {
            btDbvtVolume moved = RandomBox(random, 60);
            tree.update(leaf, moved);
        }
        ExpectConsistent(tree.m_root);
        for (btDbvtNode* leaf : leaves) tree.remove(leaf);
        EXPECT_EQ(tree.m_root, nullptr);
    }
}

TEST(TreeRebuildTest, AnEmptyTreeOrASingleLeafIsLeftAsItIs) {
    btDbvt tree;
    TreeRebuilder rebuilder;
    rebuilder.Rebuild(tree);
    EXPECT_EQ(tree.m_root, nullptr);
    btDbvtNode* leaf = tree.insert(btDbvtVolume::FromMM(btVector3(0, 0, 0), btVector3(1, 1, 1)), nullptr);
    rebuilder.Rebuild(tree);
    EXPECT_EQ(tree.m_root, leaf);
    EXPECT_EQ(leaf->parent, nullptr);
    tree.remove(leaf);
}

class CountedEntries : public Component {
public:
    int* enters = nullptr;
    int* exits = nullptr;
    void OnTriggerEnter(Collider&) override { ++*enters; }
    void OnTriggerExit(Collider&) override { ++*exits; }
};

class CrowdTest : public PhysicsFixture {};

// Units walk in rows through a line of triggers for far longer than the tree is kept between
// rebuilds: every unit enters and leaves every trigger exactly once, and every ray across the
// rows finds the unit a brute-force search finds.
TEST_F(CrowdTest, ACrowdWalkingThroughTriggersMeetsEachOnceAndRaysFindTheNearestUnit) {
    constexpr int kRows = 12, kPerRow = 40, kTriggers = 10;
    constexpr float kSpacing = 3.0f, kSpeed = 3.0f, kRadius = 0.4f;
    std::vector<SceneNode*> units;
    for (int row = 0; row < kRows; ++row)
        for (int i = 0; i < kPerRow; ++i) {
            SceneNode* n = SceneNode::Create("Unit");
            n->SetLayer(Layers::kUnits);
            n->SetPosition({-float(i) * kSpacing - 2.0f, 1, float(row) * kSpacing});
            n->AddComponent<SphereCollider>()->SetRadius(kRadius);
            n->AddComponent<Rigidbody>()->SetIsKinematic(true);
            units.push_back(n);
        }
    int enters = 0, exits = 0;
    for (int t = 0; t < kTriggers; ++t) {
        // A slab across every row, far enough from the next that a unit is in one at a time.
        SceneNode* n = Box("Trigger", {10.0f + float(t) * 6.0f, 1, float(kRows - 1) * kSpacing / 2},
                           {1, 2, float(kRows) * kSpacing}, Layers::kDefault, true);
        auto* counter = n->AddComponent<CountedEntries>();
        counter->enters = &enters;
        counter->exits = &exits;
    }
    const int steps = int((float(kPerRow) * kSpacing + 10.0f + float(kTriggers) * 6.0f + 4.0f) / (kSpeed * 0.02f));
    int rayChecks = 0;
    for (int step = 0; step < steps; ++step) {
        for (SceneNode* n : units) n->SetPosition(n->Position() + Vec3{kSpeed * 0.02f, 0, 0});
        Frames(1);
        if (step % 7 != 0) continue;
        // Along each row, from far ahead back toward the crowd: the nearest unit is the front one.
        for (int row = 0; row < kRows; ++row) {
            const Vec3 from{300, 1, float(row) * kSpacing};
            const auto hit = Physics::Raycast(from, {-1, 0, 0}, 1000, Layers::MaskOf(Layers::kUnits),
                                              QueryTriggerInteraction::Ignore);
            float nearest = 1e9f;
            for (int i = 0; i < kPerRow; ++i)
                nearest = std::min(nearest, from.x - units[size_t(row * kPerRow + i)]->Position().x - kRadius);
            ASSERT_TRUE(hit);
            EXPECT_NEAR(hit->distance, nearest, 1e-3f);
            ++rayChecks;
        }
    }
    EXPECT_GT(rayChecks, 100);
    EXPECT_EQ(enters, kRows * kPerRow * kTriggers);
    EXPECT_EQ(exits, kRows * kPerRow * kTriggers);
}

}  // namespace
}  // namespace physics_test
