/*
 * Sets the contract for unlocking an item and collecting its reward, with the two states asked and
 * changed separately.
 */
#pragma once
// Something locked until its conditions hold, with a one-time reward for unlocking.
#include <memory>
#include <vector>

#include "meta/unlocks/IUnlockCondition.h"

namespace meta {

class IUnlockable {
public:
    virtual ~IUnlockable() = default;
    virtual const std::vector<std::unique_ptr<IUnlockCondition>>& UnlockConditions() const = 0;
    virtual bool IsUnlockFromStart() const = 0;
    virtual void IsUnlockFromStart(bool value) = 0;
    virtual bool IsEarnedFromStart() const = 0;
    virtual void IsEarnedFromStart(bool value) = 0;
    // May refuse and return false, unlike ForceUnlock, which reports nothing.
    virtual bool TryUnlock() = 0;
    virtual void ForceUnlock() = 0;
    // Not const, so an implementation may load its state on the first question, as UnlockableItem
    // does.
    virtual bool IsUnlocked() = 0;
    virtual void ForceEarnReward() = 0;
    virtual bool TryEarnReward() = 0;
    virtual bool IsEarnedReward() = 0;
};

}  // namespace meta
