/*
 * Exposes the references between an enemy and its AI record, and at start applies the record's
 * flag to the sensor.
 */
#include "gameplay/hazards/Enemy.h"

#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

EnemyAI* Enemy::AI() const { return _ai.Get(); }

void Enemy::VisitFields(platform::FieldVisitor& v) { v.Field("_ai", _ai); }

void EnemyAI::VisitFields(platform::FieldVisitor& v) {
    v.Field("_enemy", _enemy);
    v.Field("_moveByTransformsPath", _moveByTransformsPath);
    v.Field("_fov", _fov);
    v.Field("_sensorEnabled", _sensorEnabled);
}

void EnemyAI::Start() {
    // Overrides the enabled state the sensor had before; a record without a sensor is left alone.
    if (auto* fov = _fov.Get()) fov->SetEnabled(_sensorEnabled);
}

SQUAD_REGISTER_COMPONENT(Enemy);
SQUAD_REGISTER_COMPONENT(EnemyAI);

}  // namespace gameplay
