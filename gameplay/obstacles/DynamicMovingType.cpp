/*
 * Turns a normalised value into a position or rotation request on a rigidbody. Init stores the
 * body and its owner and lets the kind record the starting placement, which later updates build
 * on, so it must come before Update. Without a body, Update does nothing.
 */
#include "gameplay/obstacles/DynamicMovingType.h"

#include "gameplay/obstacles/DynamicObstacle.h"
#include "platform/core/SceneNode.h"
#include "platform/math/Mathf.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

using platform::Vec3;

void DynamicMovingType::Init(platform::Rigidbody* handler, DynamicObstacle* executor) {
    if (_isInit) return;
    handler_ = handler;
    target_ = executor;
    // Runs after both pointers are stored, because the overrides read them through Handler() and
    // Target().
    OnInit();
    _isInit = true;
}

// Projects value onto the line from a to b. A body with _min.x = -1 and _max.x = 3 starts at (1 ×
// 4) / (4 × 4) = 0.25. The ends must differ, or the divisor is zero.
float Moving::InverseLerp(Vec3 a, Vec3 b, Vec3 value) {
    const Vec3 ab = b - a;
    return Vec3::Dot(value - a, ab) / Vec3::Dot(ab, ab);
}

void Moving::OnInit() {
    if (platform::Rigidbody* body = Handler()) _startPos = body->Node().Position();
}

void Moving::Update(float normalValue) {
    if (_min == _max) return;  // no range: the body stays where it is
    platform::Rigidbody* body = Handler();
    if (!body) return;
    const float t = platform::mathf::Clamp01(normalValue);
    body->MovePosition(GlobalMin() + (GlobalMax() - GlobalMin()) * t);
}

void Moving::VisitFields(platform::FieldVisitor& v) {
    v.Field("_min", _min);
    v.Field("_max", _max);
}

void Rotating::OnInit() {
    platform::Rigidbody* body = Handler();
    // Recorded only when the owner asks to start from its present placement; otherwise Update sets
    // the rotation from the value alone.
    if (body && Target() && Target()->GetStartMoveFromThisPosition()) _startRotation = body->Node().Rotation();
}

void Rotating::Update(float normalValue) {
    platform::Rigidbody* body = Handler();
    if (!body) return;
    // An _axis of (0, 1, 0) at 0.25 gives 90 degrees about Y. The value is not clamped here,
    // unlike in Moving.
    platform::Quat q = platform::Quat::Euler(_axis * (normalValue * 360.0f));
    if (_startRotation) q = *_startRotation * q;  // the turn in the body's starting frame
    body->MoveRotation(q);
}

void Rotating::VisitFields(platform::FieldVisitor& v) { v.Field("_axis", _axis); }

SQUAD_REGISTER_POLYMORPHIC(DynamicMovingType, Moving);
SQUAD_REGISTER_POLYMORPHIC(DynamicMovingType, Rotating);

}  // namespace gameplay
