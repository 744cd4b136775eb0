#pragma once
// Vector helpers for launching bodies.
#include "platform/math/Vector.h"

namespace gameplay {

// The launch velocity that carries a body from `from` to `to` in a ballistic arc under the
// physics world's gravity, leaving at `angle` degrees above the horizontal toward the target:
// direction (dx, d·tan θ, dz) normalised (zero when it has no length), speed
// √((d + dy / tan θ) · g / sin 2θ) with d the horizontal distance. Not a number (see IsNaN) when
// the target lies below the launch line, where no such arc exists.
platform::Vec3 CalculateVelocity(platform::Vec3 from, platform::Vec3 to, float angle);

// True when any component is not a number (their product is not one).
bool IsNaN(platform::Vec3 v);

}  // namespace gameplay
