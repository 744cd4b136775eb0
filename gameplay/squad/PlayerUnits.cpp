#include "gameplay/squad/PlayerUnits.h"

#include "gameplay/path/MoveByTransformsPath.h"
#include "gameplay/path/MoveToPoint.h"
#include "gameplay/session/Game.h"
#include "gameplay/session/Level.h"
#include "gameplay/session/World.h"
#include "gameplay/squad/Health.h"
#include "gameplay/squad/Player.h"
#include "gameplay/squad/PlayerUnit.h"
#include "gameplay/squad/SquadSpeedUpgrade.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

using platform::SceneNode;
using platform::Vec3;

void PlayerUnits::Awake() {
    _moveSpeed *= SquadSpeedUpgrade::Factor();  // the bought squad-speed level
    _units.clear();
    _initUnitsLocalPositions.clear();
    if (SceneNode* holder = _unitsTrans.Get()) {
        _initUnitsLocalPositions.resize(holder->ChildCount());
        for (size_t i = 0; i < holder->ChildCount(); ++i) {
            SceneNode* child = holder->GetChild(i);
            PlayerUnit* unit = child->GetComponent<PlayerUnit>();
            if (!unit) {
                // Every unit node must carry a PlayerUnit; keep the slot so indices still match.
                platform::Log::Warning("PlayerUnit missed!", child);
            } else {
                unit->SetInitSpeed(_moveSpeed);
            }
            _units.emplace_back(unit);
            _initUnitsLocalPositions[i] = child->LocalPosition();
        }
    } else {
        platform::Log::Warning("PlayerUnits: no units holder", this);
    }
    _initUnitsCount = static_cast<int>(_units.size());
    SetUnitsSpeed(_moveSpeed);
}

void PlayerUnits::SetMovePath(SceneNode* path) {
    for (const auto& ref : _units)
        if (PlayerUnit* unit = ref.Get())
            if (gameplay::MoveByTransformsPath* follower = unit->MoveByTransformsPath()) follower->SetMovePath(path, false);
}

void PlayerUnits::SetUnitsSpeed(float speed) {
    if (speed != 0 && _isHaltedForWin) return;
    for (const auto& ref : _units)
        if (PlayerUnit* unit = ref.Get()) unit->SetSpeed(speed);
    if (speed == 0) {
        LineUpUnits();
        return;
    }
    _isUnitsLineUped = false;
    for (const auto& ref : _units)
        if (PlayerUnit* unit = ref.Get())
            if (gameplay::MoveToPoint* mover = unit->MoveToPoint()) mover->Finish();
}

void PlayerUnits::HaltForWin() {
    if (_isHaltedForWin) return;
    SetUnitsSpeed(0);
    _isHaltedForWin = true;
    for (const auto& ref : _units)
        if (PlayerUnit* unit = ref.Get())
            if (gameplay::Health* health = unit->Health()) health->SetInvulnerable(true);
}

void PlayerUnits::LineUpUnits() {
    if (_isUnitsLineUped) return;
    const Vec3 centre = _player ? _player->Node().Position() : Node().Position();
    for (size_t i = 0; i < _units.size(); ++i) {
        PlayerUnit* unit = _units[i].Get();
        gameplay::MoveToPoint* mover = unit ? unit->MoveToPoint() : nullptr;
        if (!mover) continue;
        // The world-space target is written as a local target: the units' parent is expected to
        // sit at the world origin without rotation or scale, so both spaces agree. (Converting it
        // would change where authored scenes line up, so it is left as the scenes expect.)
        mover->movePoint = centre + _lineUpCenterOffset + _initUnitsLocalPositions[i];
        mover->isFinished = false;
        mover->isNeedUseLocalCoords = true;
        mover->speed = _moveSpeed;
        // The agent stands at speed 0 meanwhile; the navigation world takes a node moved by other
        // code along (it warps the agent there), so the mover's steps are what the unit walks.
        // The editor marks each target with a debug line; there is no scene view at run time.
    }
    _isUnitsLineUped = true;
}

void PlayerUnits::AnalyseUnits() {
    _deadUnitsCount = 0;
    for (const auto& ref : _units) {
        PlayerUnit* unit = ref.Get();
        gameplay::Health* health = unit ? unit->Health() : nullptr;
        if (!unit || (health && health->GetIsDead())) ++_deadUnitsCount;  // a unit without Health cannot die
    }
    if (_deadUnitsCount < _initUnitsCount) return;
    Game* game = Game::Instance();
    gameplay::World* world = game ? game->World() : nullptr;
    if (Level* level = world ? world->CurrentLevel() : nullptr)
        level->LoseLevel(_loseDelay);
    else
        platform::Log::Warning("PlayerUnits: no current level to lose", this);
}

void PlayerUnits::VisitFields(platform::FieldVisitor& v) {
    v.Field("_player", _player);
    v.Field("_unitsTrans", _unitsTrans);
    v.Field("_moveSpeed", _moveSpeed);
    v.Field("_loseDelay", _loseDelay);
    v.Field("_lineUpCenterOffset", _lineUpCenterOffset);
}

SQUAD_REGISTER_COMPONENT(PlayerUnits);

}  // namespace gameplay
