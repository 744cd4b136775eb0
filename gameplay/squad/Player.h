#pragma once
// The squad root: references the movement, the unit list and the trail spawner, and points the
// level's camera at its own node when it first starts.
#include "platform/core/Component.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class PlayerMovement;
class PlayerUnits;
class SmellFXSpawner;

class Player : public platform::Component {
public:
    PlayerMovement* Movement() const;
    PlayerUnits* Units() const;
    SmellFXSpawner* SmellFxSpawner() const;

    void Start() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<PlayerMovement> _movement;
    platform::Ref<PlayerUnits> _units;
    platform::Ref<SmellFXSpawner> _smellFxSpawner;
};

}  // namespace gameplay
