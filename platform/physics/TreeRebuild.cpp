#include "platform/physics/detail/TreeRebuild.h"

#include <algorithm>
#include <functional>

namespace platform {
namespace physics_detail {

void TreeRebuilder::Rebuild(btDbvt& tree) {
    leaves_.clear();
    inner_.clear();
    stack_.clear();
    if (!tree.m_root || tree.m_root->isleaf()) return;
    Reserve(size_t(tree.m_leaves));
    stack_.push_back(tree.m_root);
    while (!stack_.empty()) {
        auto* node = const_cast<btDbvtNode*>(stack_.back());
        stack_.pop_back();
        if (node->isleaf()) {
            const btVector3 c = node->volume.Center();
            leaves_.push_back({node, {c.x(), c.y(), c.z()}});
            continue;
        }
        inner_.push_back(node);
        stack_.push_back(node->childs[1]);
        stack_.push_back(node->childs[0]);
    }
    // Inner nodes are handed out in the order a walk from the root meets them, lowest address
    // first, so that a walk down the rebuilt tree tends to move forward through memory.
    std::sort(inner_.begin(), inner_.end(), std::less<btDbvtNode*>());
    nextInner_ = 0;
    tree.m_root = Build(0, uint32_t(leaves_.size()), nullptr);
}

void TreeRebuilder::Reserve(size_t leaves) {
    // Grown at once to twice what is asked (a walk's stack never holds more than the leaves).
    if (leaves_.capacity() >= leaves) return;
    leaves_.reserve(leaves * 2);
    inner_.reserve(leaves * 2);
    stack_.reserve(leaves * 2);
}

btDbvtNode* TreeRebuilder::Build(uint32_t begin, uint32_t end, btDbvtNode* parent) {
    if (end - begin == 1) {
        btDbvtNode* leaf = leaves_[begin].node;
        leaf->parent = parent;
        return leaf;
    }
    btScalar lo[3], hi[3];
    for (int axis = 0; axis < 3; ++axis) lo[axis] = hi[axis] = leaves_[begin].center[axis];
    for (uint32_t i = begin + 1; i < end; ++i)
        for (int axis = 0; axis < 3; ++axis) {
            lo[axis] = std::min(lo[axis], leaves_[i].center[axis]);
            hi[axis] = std::max(hi[axis], leaves_[i].center[axis]);
        }
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (hi[a] - lo[a] > hi[axis] - lo[axis]) axis = a;
    const uint32_t middle = begin + (end - begin) / 2;
    // The same tree always gives the same split: the leaves come in the walk's order.
    std::nth_element(leaves_.begin() + begin, leaves_.begin() + middle, leaves_.begin() + end,
                     [axis](const Leaf& x, const Leaf& y) { return x.center[axis] < y.center[axis]; });
    btDbvtNode* node = inner_[nextInner_++];
    node->parent = parent;
    node->childs[0] = Build(begin, middle, node);
    node->childs[1] = Build(middle, end, node);
    Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
    return node;
}

uint64_t TreeRebuilder::LeafDepthSum(const btDbvt& tree) {
    if (!tree.m_root) return 0;
    uint64_t sum = 0;
    std::vector<std::pair<const btDbvtNode*, uint32_t>> stack{{tree.m_root, 0}};
    while (!stack.empty()) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        if (node->isleaf()) {
            sum += depth;
            continue;
        }
        stack.push_back({node->childs[1], depth + 1});
        stack.push_back({node->childs[0], depth + 1});
    }
    return sum;
}

}  // namespace physics_detail
}  // namespace platform
