#pragma once
// The persisted unlock state of one item: the record {IsUnlocked, IsRewardEarned} under SavingKey
// (a JSON record with those member names). The first read of a missing record builds it from
// IsUnlockFromStart / IsEarnedFromStart and saves it at once, so the starting state is frozen in
// the store from then on. A stored record that is not valid JSON reads as the starting state
// (with a warning) and is left in the store until the next write.
//   TryUnlock        all conditions in order (stopping at the first that fails), then unlocks
//                    and saves (also when already unlocked); never grants the reward
//   TryEarnReward    only when unlocked and not yet earned: ForceEarnReward, true
//   ForceEarnReward  runs the reward callback, then marks the reward earned
#include <optional>
#include <string>

#include "framework/events/Delegate.h"
#include "meta/unlocks/IUnlockable.h"

namespace meta {

class UnlockableItem : public IUnlockable {
public:
    struct SaveData {
        bool IsUnlocked = false;
        bool IsRewardEarned = false;
        void VisitFields(platform::FieldVisitor& v);
    };

    // `conditions` is the owner's list and must outlive this object.
    UnlockableItem(std::string savingKey, const std::vector<std::unique_ptr<IUnlockCondition>>& conditions,
                   bool isUnlockFromStart, bool isEarnedFromStart, framework::Action<> earnRewardCallback);

    const std::string& SavingKey() const { return _savingKey; }

    const std::vector<std::unique_ptr<IUnlockCondition>>& UnlockConditions() const override { return _conditions; }
    bool IsUnlockFromStart() const override { return _isUnlockFromStart; }
    void IsUnlockFromStart(bool value) override { _isUnlockFromStart = value; }
    bool IsEarnedFromStart() const override { return _isEarnedFromStart; }
    void IsEarnedFromStart(bool value) override { _isEarnedFromStart = value; }
    bool TryUnlock() override;
    void ForceUnlock() override;
    bool IsUnlocked() override { return Data().IsUnlocked; }
    void ForceEarnReward() override;
    bool TryEarnReward() override;
    bool IsEarnedReward() override { return Data().IsRewardEarned; }

private:
    SaveData& Data();
    void Write(SaveData data);

    std::string _savingKey;
    const std::vector<std::unique_ptr<IUnlockCondition>>& _conditions;
    bool _isUnlockFromStart;
    bool _isEarnedFromStart;
    std::optional<SaveData> _data;
    framework::Action<> _earnRewardCallback;
};

}  // namespace meta
