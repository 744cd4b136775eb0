#pragma once
// Internal to the physics module: rebuilds a broadphase box tree in place.
//
// Bullet's tree files a moving box anew by walking down toward the child whose centre is nearer,
// and rebalances one path a step. A crowd walking a long loop refiles thousands of boxes, and the
// tree drifts far from balanced (at 5,000 units a mean leaf depth of 36 against 13 for a balanced
// one), so every refiling, pair search and ray walks two or three times as many nodes as it needs.
// The rebuild splits the leaves at the median of their centres along the longest axis of the
// range, level by level, and reuses the tree's own inner nodes: it allocates nothing once its
// lists have grown, and the leaves (which the broadphase proxies point at) stay where they are.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace platform {
namespace physics_detail {

class TreeRebuilder {
public:
    // Rebuilds `tree` balanced. Its leaves, their boxes and its leaf count are unchanged.
    void Rebuild(btDbvt& tree);
    // Grows the working lists for trees of up to `leaves` leaves now, so that a rebuild of such
    // a tree allocates nothing.
    void Reserve(size_t leaves);

    // The sum over the leaves of their depth (the root's children are at depth 1), for tests and
    // measurements.
    static uint64_t LeafDepthSum(const btDbvt& tree);

private:
    struct Leaf {
        btDbvtNode* node;
        btScalar center[3];
    };
    btDbvtNode* Build(uint32_t begin, uint32_t end, btDbvtNode* parent);

    std::vector<Leaf> leaves_;
    std::vector<btDbvtNode*> inner_;
    std::vector<const btDbvtNode*> stack_;
    uint32_t nextInner_ = 0;
};

}  // namespace physics_detail
}  // namespace platform
