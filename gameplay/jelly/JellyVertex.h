#pragma once
// One vertex of a jelly: a damped spring around its rest position, in the mesh's local space.
#include "platform/math/Vector.h"

namespace platform {
class SceneNode;
}

namespace gameplay {

class JellyVertex {
public:
    JellyVertex(int index, platform::Vec3 initialPosition, platform::Vec3 currentPosition)
        : verticeIndex(index), initialVertexPosition(initialPosition), currentVertexPosition(currentPosition) {}

    // current − rest.
    platform::Vec3 GetCurrentDisplacement() const { return currentVertexPosition - initialVertexPosition; }
    // The spring: velocity −= displacement × bounceSpeed × frame time.
    void UpdateVelocity(float bounceSpeed);
    // Damping: velocity ×= 1 − stiffness × frame time.
    void Settle(float stiffness);
    // Pushes the vertex away from `position` (world), hardest when near: velocity += direction ×
    // pressure ÷ (1 + distance²) × frame time, with the distance measured in `node`'s local space.
    void ApplyPressureToVertex(const platform::SceneNode& node, platform::Vec3 position, float pressure);

    int verticeIndex;
    platform::Vec3 initialVertexPosition;
    platform::Vec3 currentVertexPosition;
    platform::Vec3 currentVelocity{};
};

}  // namespace gameplay
