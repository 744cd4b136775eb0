/*
 * Turns pointer presses and releases into squad speed and moves this node to the mean position of
 * the units that still exist. Start hands the units their path and halts them, so they wait for a
 * press. The units are reached through the Player's list, whose entries can be null once a unit is
 * gone, so the loops test each one.
 */
#include "gameplay/squad/PlayerMovement.h"

#include "gameplay/path/MoveByTransformsPath.h"
#include "gameplay/squad/Player.h"
#include "gameplay/squad/PlayerUnit.h"
#include "gameplay/squad/PlayerUnits.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

namespace {
PlayerUnits* UnitsOf(const platform::Ref<Player>& player) { return player ? player->Units() : nullptr; }
}  // namespace

void PlayerMovement::Start() {
    PlayerUnits* units = UnitsOf(_player);
    if (!units) {
        platform::Log::Warning("PlayerMovement: no squad units", this);
        return;
    }
    if (_availableMovePaths.empty() || !_availableMovePaths[0]) {
        platform::Log::Warning("PlayerMovement: no move path", this);
    } else {
        units->SetMovePath(_availableMovePaths[0].Get());
    }
    // PlayerUnits gives its units their full speed in Awake; this takes it back, with or without a
    // path.
    units->SetUnitsSpeed(0);
}

void PlayerMovement::Update() {
    PlayerUnits* units = UnitsOf(_player);
    if (!units) return;
    // Press first, then release: both in one frame leave the squad standing. A press an object
    // took for itself (a block dragged over the ground) does not start the squad.
    if (platform::Input::PointerDown() && !platform::Input::PointerPressClaimed()) units->SetUnitsSpeed(units->MoveSpeed());
    if (platform::Input::PointerUp()) units->SetUnitsSpeed(0);

    const auto& list = units->UnitsList();
    if (list.empty()) return;
    platform::Vec3 sum;
    int alive = 0;
    for (const auto& ref : list)
        if (PlayerUnit* unit = ref.Get()) {
            sum += unit->Node().Position();
            ++alive;
        }
    // Units at x 1, 2 and 6 put the node at x 3. With none left the node stays where it was, and
    // nothing is divided by 0.
    if (alive > 0) Node().SetPosition(sum / static_cast<float>(alive));
}

bool PlayerMovement::GetIsUnitsMoving() const {
    PlayerUnits* units = UnitsOf(_player);
    if (!units) return false;
    for (const auto& ref : units->UnitsList())
        if (PlayerUnit* unit = ref.Get()) {
            MoveByTransformsPath* follower = unit->MoveByTransformsPath();
            // SetUnitsSpeed gives the units one common speed, so one can answer for the rest. If
            // that unit has no follower the answer is false, whatever the later ones do.
            return follower && !follower->IsStopped() && follower->GetMoveSpeed() != 0;
        }
    return false;
}

void PlayerMovement::VisitFields(platform::FieldVisitor& v) {
    v.Field("_player", _player);
    v.Field("_availableMovePaths", _availableMovePaths);
}

SQUAD_REGISTER_COMPONENT(PlayerMovement);

}  // namespace gameplay
