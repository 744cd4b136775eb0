/*
 * Watches the squad list in LateUpdate and turns changes in it into emoji flashes. While a unit
 * lives, its slot's position is recorded; when the slot's reference turns null, the recorded
 * position tells where to flash. The same pass sums the living units' positions, which places the
 * win flash at their centre. Both kinds of flash share one bubble, so a win in the same frame as a
 * death leaves the bubble over the squad.
 */
#include "gameplay/reactions/SquadEmojiReactions.h"

#include <exception>

#include "gameplay/session/Level.h"
#include "gameplay/squad/PlayerUnit.h"
#include "gameplay/squad/PlayerUnits.h"
#include "platform/core/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace gameplay {

using platform::Vec3;

void SquadEmojiReactions::LateUpdate() {
    PlayerUnits* units = _units.Get();
    if (!units) return;
    const auto& list = units->UnitsList();
    // Records are matched to units by list index, so a unit must keep its slot while it lives.
    // They grow with the list and keep their earlier entries.
    if (_lastPositions.size() < list.size()) {
        _lastPositions.resize(list.size());
        _alive.resize(list.size(), false);
    }
    Vec3 sum{};
    int living = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (PlayerUnit* unit = list[i].Get()) {
            _lastPositions[i] = unit->Node().Position();
            _alive[i] = true;
            sum += _lastPositions[i];
            ++living;
        } else if (_alive[i]) {
            // Clearing the mark makes one death flash once; a slot that has held no unit so far
            // does not flash.
            _alive[i] = false;
            Flash(_lastPositions[i], _deathKey);
        }
    }
    // Requiring a living unit also keeps the division below from dividing by zero.
    if (!_winShown && living > 0) {
        Level* level = GetComponentInParent<Level>();
        if (level && level->IsWin()) {
            _winShown = true;
            // Units at x = 1 and x = 3 sum to 4, and 4 * 1/2 puts the bubble at x = 2.
            Flash(sum * (1.0f / static_cast<float>(living)), _winKey);
        }
    }
}

void SquadEmojiReactions::Flash(Vec3 spot, const std::string& key) {
    ui::EmojiShowerBase* shower = _shower.Get();
    if (!shower || _failed) return;
    if (platform::SceneNode* bubble = _bubble.Get()) bubble->SetPosition(spot + Vec3{0, _height, 0});
    try {
        shower->TryShow(key);
    } catch (const std::exception& e) {
        // Without an emoji library the reactions stay off for this level.
        _failed = true;
        platform::Log::Warning(std::string("Emoji reactions off: ") + e.what(), this);
    }
}

void SquadEmojiReactions::VisitFields(platform::FieldVisitor& v) {
    v.Field("_units", _units);
    v.Field("_shower", _shower);
    v.Field("_bubble", _bubble);
    v.Field("_winKey", _winKey);
    v.Field("_deathKey", _deathKey);
    v.Field("_height", _height);
}

SQUAD_REGISTER_COMPONENT(SquadEmojiReactions);

}  // namespace gameplay
