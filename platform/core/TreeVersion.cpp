/*
 * Keeps the count in a relaxed atomic: concurrent bumps are not lost, but they order no other
 * memory.
 */
#include "platform/core/TreeVersion.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<uint64_t> g_treeVersion{0};
}  // namespace

uint64_t TreeVersion() { return g_treeVersion.load(std::memory_order_relaxed); }

void BumpTreeVersion() { g_treeVersion.fetch_add(1, std::memory_order_relaxed); }

}  // namespace platform
