/*
 * Changes one vertex's velocity by spring, damping and push. None of these methods moves the
 * vertex, so the owner must step the position itself.
 */
#include "gameplay/jelly/JellyVertex.h"

#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"

namespace gameplay {

void JellyVertex::UpdateVelocity(float bounceSpeed) {
    currentVelocity = currentVelocity - GetCurrentDisplacement() * (bounceSpeed * platform::Time::DeltaTime());
}

void JellyVertex::Settle(float stiffness) { currentVelocity *= 1 - stiffness * platform::Time::DeltaTime(); }

void JellyVertex::ApplyPressureToVertex(const platform::SceneNode& node, platform::Vec3 position, float pressure) {
    const platform::Vec3 local = node.InverseTransformPoint(position);
    const platform::Vec3 d = currentVertexPosition - local;
    // The 1 keeps the divisor from reaching zero and caps the push at the full pressure. With
    // pressure 10, a vertex 3 units away gets 10 / (1 + 9) = 1.
    const float push = pressure / (1 + d.SqrMagnitude());
    currentVelocity += d.Normalized() * (push * platform::Time::DeltaTime());
}

}  // namespace gameplay
