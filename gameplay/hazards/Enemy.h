#pragma once
// Data holders of an enemy; the AI record only switches its sensor.
#include "gameplay/path/MoveByTransformsPath.h"
#include "platform/core/Component.h"
#include "platform/reflect/FieldVisitor.h"
#include "sensing/fov/FieldOfView.h"

namespace gameplay {

class EnemyAI;

class Enemy : public platform::Component {
public:
    EnemyAI* AI() const;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<EnemyAI> _ai;
};

class EnemyAI : public platform::Component {
public:
    // Switches the sensor on or off as `_sensorEnabled` says, so a level turns on the vision fan
    // of a shared template by one setting.
    void Start() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<Enemy> _enemy;
    platform::Ref<MoveByTransformsPath> _moveByTransformsPath;
    // The vision sensor; nothing in the game reads its results, scene logic may.
    platform::Ref<sensing::FieldOfView> _fov;
    bool _sensorEnabled = false;
};

}  // namespace gameplay
