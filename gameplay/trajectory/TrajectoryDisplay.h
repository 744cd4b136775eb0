#pragma once
// Shows a trajectory as a row of scaled balls plus a marker where the path first meets a collider.
// When created it makes TrajectoryConfig::ObjectsCount inactive copies of `_bulletPrefab` and one
// of the config's collision marker under its own node; the copies only show points, so their
// colliders and bodies are switched off. Each UpdateTrajectory computes from the node's position
// with `_velocity` (by simulation in UsePhysicMode, else by integration) and places a ball on every
// point whose index is a multiple of EmitBallEachSimulationStep (0: only the first point; -1:
// every point) while balls last, up to the point of a second hit; the other balls are hidden.
#include <memory>
#include <vector>

#include "gameplay/trajectory/MathCalculation.h"
#include "gameplay/trajectory/PhysicCalculation.h"
#include "gameplay/trajectory/TrajectoryBase.h"
#include "platform/content/Template.h"
#include "platform/reflect/AssetRef.h"

namespace gameplay {

class TrajectoryDisplay : public TrajectoryBase {
public:
    // Settings.
    platform::AssetRef<platform::Template> _bulletPrefab;  // ball, and the projectile of the physics mode
    platform::Ref<platform::SceneNode> _target;            // aim node shown while enabled
    platform::Vec3 _velocity;
    platform::Vec3 _angularVelocity;
    bool UsePhysicMode = false;

    void EnableTrajectory() override;
    // The aim is not used: the preview starts at this node with `_velocity`.
    void UpdateTrajectory(platform::Vec3 targetPos) override;
    void DisableTrajectory() override;
    void ShowTrajectory(const platform::Template* projectile, platform::Vec3 origin, platform::Vec3 speed,
                        platform::Vec3 angularVelocity);
    // A closed-form preview: ball i at origin + direction·t + ½·gravity·t², t = step·i.
    void UpdateTrajectoryBalls(platform::Vec3 origin, platform::Vec3 direction);

    const std::vector<platform::Ref<platform::SceneNode>>& Balls() const { return _instances; }
    platform::SceneNode* Marker() const { return _rigballTargetInstance.Get(); }

    void Awake() override;
    void OnDisable() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::SceneNode* MakeMarker(const platform::Template* source);

    TrajectoryConfig* _config = nullptr;
    std::vector<platform::Ref<platform::SceneNode>> _instances;
    platform::Ref<platform::SceneNode> _rigballTargetInstance;
    std::unique_ptr<PhysicCalculation> _physicCalculation;
    std::unique_ptr<MathCalculation> _math;
    platform::Vec3 _origin;  // where the editor drawing starts
};

}  // namespace gameplay
