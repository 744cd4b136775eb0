#pragma once
// Sets the unit animator's "isWalk" or "isIdle" parameter every frame from whether the squad
// walks; a dying unit keeps its last pose.
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class Player;
class PlayerUnit;

class PlayerUnitAnimations : public platform::Component {
public:
    static constexpr const char* kWalk = "isWalk";
    static constexpr const char* kIdle = "isIdle";

    void Start() override;
    void Update() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<PlayerUnit> _playerUnit;
    platform::Ref<platform::Animator> _animator;

private:
    platform::Ref<Player> _player;  // taken from the current level when first started
    std::string _prevConditionName;
};

}  // namespace gameplay
