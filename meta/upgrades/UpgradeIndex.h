#pragma once
// The level-index rule shared by every list holder of upgrade levels (and the shop item's two
// stored indices). `count` is the length of the list the index points into.
//   looping:     v - floor(v / (count - 1)) * (count - 1), clamped to 0 … count - 1, truncated.
//                The period is count - 1: counting up gives 0, 1, …, count - 2, 0, … and never
//                rests on the last entry. A one-entry list always gives 0.
//   not looping: clamped to 0 … count - 1.
// An empty list gives 0.
#include <cstdint>

namespace meta {

int32_t NormalizeUpgradeIndex(int32_t value, int32_t count, bool looping);

}  // namespace meta
