/*
 * Predicts a path by launching a body in a scratch physics world and recording its position after
 * each step. The live bodies are saved first and put back afterwards.
 */
#include "gameplay/trajectory/PhysicCalculation.h"

#include "gameplay/trajectory/PhysicCalculatedBody.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ScratchPhysicsWorld.h"

namespace gameplay {

using platform::Vec3;

void PhysicCalculation::UpdateTrajectory(const platform::Template* projectile, Vec3 origin, Vec3 speed,
                                         Vec3 angularVelocity) {
    // Remembered so that a caller who had already switched stepping off finds it still off.
    const bool autoSimulation = platform::Physics::AutoSimulation();
    platform::Physics::SetAutoSimulation(false);
    PhysicCalculatedBody::SaveAll();
    PhysicCalculatedBody::StartSimulation();
    {
        // The inner scope destroys this world before the live bodies are restored.
        platform::ScratchPhysicsWorld world(platform::PhysicsWorld::Current(), _ignored);
        // The projectile stands at the origin unturned; its template's prototype gives the shape.
        const int body = world.AddBody(projectile ? &projectile->Root() : nullptr, origin, platform::Quat::Identity(),
                                       speed, angularVelocity);
        const float dt = Config ? Config->TrajectorySimulationToleraste() : 0.02f;
        for (Vec3& point : _result.Points) {
            // Stepping comes before reading, so the first point lies one dt after the launch: 50
            // points at 0.02 cover one second.
            world.Step(dt);
            point = world.Position(body);
        }
    }
    _result.SecondCollisionPointIndex.reset();
    // Restored before EndSimulation, so that OnEndSimulate handlers see the bodies' real state.
    PhysicCalculatedBody::RestoreAll();
    PhysicCalculatedBody::EndSimulation();
    platform::Physics::SetAutoSimulation(autoSimulation);
}

}  // namespace gameplay
