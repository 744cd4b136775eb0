/*
 * Awake builds a pool of hidden balls, one collision marker and two interchangeable calculations,
 * one simulated and one integrated. UpdateTrajectory feeds the node's position and the configured
 * velocities into ShowTrajectory, which picks a calculation, spreads the pool over its points and
 * hides what is left. The pool is reused between updates, so each pass has to set both the shown
 * and the hidden balls. Awake must have run before anything can be shown.
 */
#include "gameplay/trajectory/TrajectoryDisplay.h"

#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

using platform::SceneNode;
using platform::Vec3;

// Returns null for a null source, which callers keep as an empty reference and skip later.
SceneNode* TrajectoryDisplay::MakeMarker(const platform::Template* source) {
    if (!source) return nullptr;
    SceneNode* copy = platform::Instantiate(*source, &Node());
    copy->SetActive(false);
    // The copy has just been made inactive, so the search must include inactive nodes, or its
    // colliders would stay enabled.
    for (auto* c : copy->GetComponentsInChildren<platform::Collider>(true)) c->SetEnabled(false);
    for (auto* b : copy->GetComponentsInChildren<platform::Rigidbody>(true)) b->SetEnabled(false);
    return copy;
}

void TrajectoryDisplay::Awake() {
    _config = TrajectoryConfig::Instance();
    std::shared_ptr<platform::Template> ball = _bulletPrefab.Get();
    // A missing ball template leaves the pool empty, but the marker and the calculations are still
    // made.
    if (!ball) platform::Log::Warning("TrajectoryDisplay: no ball template", this);
    const int count = _config ? _config->ObjectsCount() : 0;
    for (int i = 0; ball && i < count; ++i) _instances.emplace_back(MakeMarker(ball.get()));
    std::shared_ptr<platform::Template> marker = _config ? _config->RigballCollisionPrefab().Get() : nullptr;
    _rigballTargetInstance = MakeMarker(marker.get());
    if (SceneNode* target = _target.Get()) target->SetActive(false);
    _physicCalculation = std::make_unique<PhysicCalculation>();
    // The balls and the marker live under this node, so it is the root handed to the simulation to
    // ignore.
    _physicCalculation->SetIgnoredRoot(&Node());
    _math = std::make_unique<MathCalculation>();
}

void TrajectoryDisplay::EnableTrajectory() {
    if (SceneNode* target = _target.Get()) target->SetActive(true);
}

void TrajectoryDisplay::UpdateTrajectory(Vec3) {
    _origin = Node().Position();
    // The temporary shared pointer lives until the end of this statement, which keeps the template
    // valid for the whole call.
    ShowTrajectory(_bulletPrefab.Get().get(), _origin, _velocity, _angularVelocity);
}

// This only hides nodes and stores no disabled state, so a later UpdateTrajectory shows the balls
// again.
void TrajectoryDisplay::DisableTrajectory() {
    for (auto& ball : _instances)
        if (ball) ball->SetActive(false);
    if (SceneNode* marker = _rigballTargetInstance.Get()) marker->SetActive(false);
    if (SceneNode* target = _target.Get()) target->SetActive(false);
}

void TrajectoryDisplay::ShowTrajectory(const platform::Template* projectile, Vec3 origin, Vec3 speed, Vec3 angularVelocity) {
    // _math is the last object Awake creates, so once it is set _physicCalculation exists too.
    if (!_math) return;  // not created yet
    TrajectoryCalculationBase& calculation =
        UsePhysicMode ? static_cast<TrajectoryCalculationBase&>(*_physicCalculation) : *_math;
    const TrajectoryCalculationBase::Result& result = calculation.ShowTrajectory(projectile, origin, speed, angularVelocity);
    const int emit = _config ? _config->EmitBallEachSimulationStep() : 0;
    const int ballCount = static_cast<int>(_instances.size());
    size_t next = 0;
    // With a second hit at index 7, point 7 can still get a ball and the loop ends at k = 8.
    for (int k = 0; k < static_cast<int>(result.Points.size()); ++k) {
        // The path ends at a second hit: the balls after it are hidden below, with the rest.
        if (result.SecondCollisionPointIndex && *result.SecondCollisionPointIndex < k) break;
        // A step of 5 picks points 0, 5, 10 and so on, and -1 picks every point because the
        // remainder is always 0. Zero needs its own case, since a remainder by zero is undefined.
        const bool onBall = emit == 0 ? k == 0 : k % emit == 0;
        if (!onBall || next >= _instances.size()) continue;
        // The slot is used up even if its ball has been destroyed; that point then stays without a
        // ball.
        SceneNode* ball = _instances[next++].Get();
        if (!ball) continue;
        ball->SetActive(true);
        ball->SetPosition(result.Points[static_cast<size_t>(k)]);
        // ballCount cannot be zero here, because a ball was just taken from the pool.
        const float scale = _config ? _config->SizeByDistance().Evaluate(float(k) / float(ballCount)) : 1.0f;
        ball->SetLocalScale(Vec3(scale, scale, scale));
    }
    // Balls left over from a longer previous path would otherwise stay visible at their old
    // points.
    for (; next < _instances.size(); ++next)
        if (SceneNode* ball = _instances[next].Get()) ball->SetActive(false);
    if (SceneNode* marker = _rigballTargetInstance.Get()) {
        marker->SetActive(result.FirstCollisionPoint.has_value());
        if (result.FirstCollisionPoint) marker->SetPosition(*result.FirstCollisionPoint);
    }
}

void TrajectoryDisplay::UpdateTrajectoryBalls(Vec3 origin, Vec3 direction) {
    const float dt = _config ? _config->TrajectorySimulationToleraste() : 0.02f;
    const Vec3 gravity = platform::Physics::Gravity();
    // With a step of 0.02, ball 5 has t = 0.1, and a gravity of 10 downward lowers it by 0.05.
    // Only positions change here: visibility and scale stay as they were.
    for (size_t i = 0; i < _instances.size(); ++i) {
        const float t = dt * float(i);
        if (SceneNode* ball = _instances[i].Get()) ball->SetPosition(origin + direction * t + gravity * (0.5f * t * t));
    }
}

void TrajectoryDisplay::OnDisable() {
    for (auto& ball : _instances)
        if (SceneNode* node = ball.Get()) node->Destroy();
    // Later loops then have no dead references to step over.
    _instances.clear();
}

void TrajectoryDisplay::VisitFields(platform::FieldVisitor& v) {
    v.Field("_bulletPrefab", _bulletPrefab);
    v.Field("_target", _target);
    v.Field("_velocity", _velocity);
    v.Field("_angularVelocity", _angularVelocity);
    v.Field("UsePhysicMode", UsePhysicMode);
}

SQUAD_REGISTER_COMPONENT(TrajectoryDisplay);

}  // namespace gameplay
