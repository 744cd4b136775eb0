#pragma once
// The squad's unit list: speed (walking and standing), the formation and the loss rule. Units are
// the direct children of `_unitsTrans`, found once when the component is created; dead units stay
// in the list as gone handles, so indices keep matching `_initUnitsLocalPositions`.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class Player;
class PlayerUnit;

class PlayerUnits : public platform::Component {
public:
    // Every unit's follower takes the children of `path` as its waypoints.
    void SetMovePath(platform::SceneNode* path);
    // Starts (speed not 0) or stops (0, then LineUpUnits) the squad. Once halted for a win, a
    // start does nothing.
    void SetUnitsSpeed(float speed);
    // The level has been won: stops the squad for good (the units gather in formation), ignores
    // every later start and makes the living units invulnerable, so a won level cannot be lost
    // by the squad walking on or standing in a trap. Repeated calls do nothing more.
    void HaltForWin();
    bool IsHaltedForWin() const { return _isHaltedForWin; }
    // Hands out formation targets once per stop: squad centre + offset + initial local position.
    void LineUpUnits();
    // Counts the dead and loses the level when all units the squad started with are dead.
    void AnalyseUnits();

    float MoveSpeed() const { return _moveSpeed; }
    const std::vector<platform::Ref<PlayerUnit>>& UnitsList() const { return _units; }
    int InitUnitsCount() const { return _initUnitsCount; }
    int DeadUnitsCount() const { return _deadUnitsCount; }
    bool IsUnitsLineUped() const { return _isUnitsLineUped; }

    void Awake() override;
    void VisitFields(platform::FieldVisitor& v) override;

    platform::Ref<gameplay::Player> _player;
    platform::Ref<platform::SceneNode> _unitsTrans;
    float _moveSpeed = 3.0f;  // units per second
    float _loseDelay = 1.5f;  // seconds
    platform::Vec3 _lineUpCenterOffset{-1.5f, 0, 2};

private:
    std::vector<platform::Vec3> _initUnitsLocalPositions;
    bool _isUnitsLineUped = true;
    std::vector<platform::Ref<PlayerUnit>> _units;
    int _initUnitsCount = 0;
    int _deadUnitsCount = 0;
    bool _isHaltedForWin = false;
};

}  // namespace gameplay
