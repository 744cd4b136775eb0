#pragma once
// The simulated trajectory: the projectile is launched with the given velocities in a throw-away
// physics world holding the live world's static colliders, stepped by hand, and its position is
// read after each step. Around it every registered PhysicCalculatedBody is saved, marked as
// simulating and restored, and the live world's automatic stepping is off; the live world itself
// is never stepped, so its bodies go on exactly as without the preview.
//
// Result: the points; SecondCollisionPointIndex none; FirstCollisionPoint as it was.
#include "gameplay/trajectory/TrajectoryCalculation.h"

namespace platform {
class SceneNode;
}

namespace gameplay {

class PhysicCalculation : public TrajectoryCalculationBase {
public:
    // The projectile's shape and body settings come from `projectile`'s root and its colliders;
    // without a template it is a body of mass 1 with no shape (it meets nothing).
    void UpdateTrajectory(const platform::Template* projectile, platform::Vec3 origin, platform::Vec3 speed,
                          platform::Vec3 angularVelocity) override;

    // Colliders below this node take no part (the preview's own markers).
    void SetIgnoredRoot(const platform::SceneNode* root) { _ignored = root; }

private:
    const platform::SceneNode* _ignored = nullptr;
};

}  // namespace gameplay
