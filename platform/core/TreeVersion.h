#pragma once
// A count of the changes that can alter what a lookup over a node and its ancestors finds: a node
// joining a tree or moving in one, a component starting or stopping to be active and enabled, a
// component or node marked for destruction. A cache of such a lookup keeps the count it was made
// at and looks again once the count has moved. One count for the whole process, so that a cache
// never needs to know its engine: a change in one engine only costs the caches of the others a
// fresh lookup.
#include <cstdint>

namespace platform {

uint64_t TreeVersion();
void BumpTreeVersion();

}  // namespace platform
