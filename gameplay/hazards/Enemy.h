#pragma once
// Data holders of an enemy, without behaviour.
#include "gameplay/path/MoveByTransformsPath.h"
#include "platform/core/Component.h"
#include "platform/reflect/FieldVisitor.h"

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
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<Enemy> _enemy;
    platform::Ref<MoveByTransformsPath> _moveByTransformsPath;
    // The field-of-view sensor (scene sensing); held as a plain component reference so this data
    // holder does not depend on the sensing module.
    platform::Ref<platform::Component> _fov;
};

}  // namespace gameplay
