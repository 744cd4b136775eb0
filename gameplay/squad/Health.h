#pragma once
// A unit's hit points. HPChanged is raised after every change made by DealDamage, Restore and
// Reset; `isDead` is a cache of currentHealth <= 0, refreshed after the listeners have run.
#include "platform/core/Component.h"
#include "platform/reflect/CallbackList.h"
#include "platform/reflect/FieldVisitor.h"

namespace gameplay {

class Health : public platform::Component {
public:
    // currentHealth = max(0, currentHealth - count), raise HPChanged, refresh isDead. Does nothing
    // while the unit is invulnerable.
    void DealDamage(int count);
    // currentHealth = min(maxHealth, currentHealth + count), raise HPChanged, refresh isDead.
    void Restore(int count);
    // currentHealth = maxHealth, raise HPChanged (isDead is left as it was).
    void Reset();
    // Write the field alone: no event, no clamping.
    void SetMaxHealth(int value) { maxHealth = value; }
    void SetCurrentHealth(int value) { currentHealth = value; }
    int GetMaxValue() const { return maxHealth; }
    int GetCurrentValue() const { return currentHealth; }
    // Recomputes isDead from currentHealth and returns it.
    bool GetIsDead();
    // An invulnerable unit ignores damage (no change, no HPChanged): the squad of a won level.
    void SetInvulnerable(bool value) { _isInvulnerable = value; }
    bool IsInvulnerable() const { return _isInvulnerable; }

    // Subscribing to HPChanged; the id undoes the subscription.
    platform::CallbackList::ListenerId SubscribeHPChanged(std::function<void()> listener) {
        return HPChanged.AddListener(std::move(listener));
    }
    void UnsubscribeHPChanged(platform::CallbackList::ListenerId id) { HPChanged.RemoveListener(id); }

    void Start() override;
    void VisitFields(platform::FieldVisitor& v) override;

    int maxHealth = 3;
    int currentHealth = 3;
    bool isDead = false;
    platform::CallbackList HPChanged;  // may also be wired in content

private:
    bool _isInvulnerable = false;  // run-time state, not a setting
};

}  // namespace gameplay
