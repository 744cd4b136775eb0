/*
 * Builds a launch velocity in closed form as a unit direction times a speed, and lets callers
 * detect a result that is not a number.
 */
#include "gameplay/interaction/Ballistics.h"

#include <cmath>
#include <numbers>

#include "platform/physics/Physics.h"

namespace gameplay {

platform::Vec3 CalculateVelocity(platform::Vec3 from, platform::Vec3 to, float angle) {
    const float theta = angle * std::numbers::pi_v<float> / 180.0f;
    const float g = platform::Physics::Gravity().Magnitude();
    const float dx = to.x - from.x, dz = to.z - from.z, dy = to.y - from.y;
    const float d = std::sqrt(dx * dx + dz * dz);
    // Rising d·tan θ over a horizontal run of d tilts the direction by exactly θ, whatever the
    // target's height.
    const float up = d * std::tan(theta);
    const platform::Vec3 direction = platform::Vec3{dx, up, dz}.Normalized();
    const float speed = std::sqrt((d + dy / std::tan(theta)) * g / std::sin(2 * theta));
    return direction * speed;
}

bool IsNaN(platform::Vec3 v) { return std::isnan(v.x * v.y * v.z); }

}  // namespace gameplay
