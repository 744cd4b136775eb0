/*
 * Keeps an item's unlocked and reward-earned flags in memory and in the save store. Reads go
 * through Data(), which loads or creates the record on first use. Changes go through Write, which
 * replaces the whole record, so each caller must carry over the flag it does not mean to change.
 */
#include "meta/unlocks/UnlockableItem.h"

#include <exception>
#include <utility>

#include "persistence/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/reflect/FieldVisitor.h"

namespace meta {

void UnlockableItem::SaveData::VisitFields(platform::FieldVisitor& v) {
    v.Field("IsUnlocked", IsUnlocked);
    v.Field("IsRewardEarned", IsRewardEarned);
}

UnlockableItem::UnlockableItem(std::string savingKey, const std::vector<std::unique_ptr<IUnlockCondition>>& conditions,
                               bool isUnlockFromStart, bool isEarnedFromStart, framework::Action<> earnRewardCallback)
    : _savingKey(std::move(savingKey)),
      _conditions(conditions),
      _isUnlockFromStart(isUnlockFromStart),
      _isEarnedFromStart(isEarnedFromStart),
      _earnRewardCallback(std::move(earnRewardCallback)) {}

UnlockableItem::SaveData& UnlockableItem::Data() {
    // Once _data is filled, the setters for the starting flags no longer influence the record.
    if (_data) return *_data;
    SaveData start{_isUnlockFromStart, _isEarnedFromStart};
    if (persistence::SaveManager::HasKey(_savingKey)) {
        try {
            _data = persistence::SaveManager::Load<SaveData>(_savingKey, SaveData{});
        } catch (const std::exception& e) {
            platform::Log::Warning("Unlocks: the record " + _savingKey + " cannot be read (" + e.what() +
                                   "); using the starting state");
            // Kept in memory, so the load and its warning are not repeated on later reads.
            _data = start;
        }
    } else {
        _data = start;
        persistence::SaveManager::Save(_savingKey, *_data);
    }
    return *_data;
}

void UnlockableItem::Write(SaveData data) {
    _data = data;
    persistence::SaveManager::Save(_savingKey, data);
}

bool UnlockableItem::TryUnlock() {
    // Null entries are skipped, and an empty list unlocks the item at once.
    for (auto& condition : _conditions)
        if (condition && !condition->IsMatch()) return false;
    ForceUnlock();
    return true;
}

void UnlockableItem::ForceUnlock() { Write({true, Data().IsRewardEarned}); }

void UnlockableItem::ForceEarnReward() {
    // Runs before the write, so a callback that throws leaves the reward unearned and open to
    // another try.
    if (_earnRewardCallback) _earnRewardCallback();
    Write({Data().IsUnlocked, true});
}

bool UnlockableItem::TryEarnReward() {
    if (!IsUnlocked() || IsEarnedReward()) return false;
    ForceEarnReward();
    return true;
}

}  // namespace meta
