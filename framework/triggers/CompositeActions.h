#pragma once
// Actions that wrap other actions: once, cooldown, delay, chance, series, toggle, random sample,
// and the split by the shift key. A wrapped action that is missing or destroyed is skipped.
// The cooldown and delay timers run on game time (platform/timers/Timers.h) and are cancelled
// when their action is destroyed.
#include <vector>

#include "framework/triggers/ActionBase.h"
#include "platform/timers/Timers.h"

namespace framework {

class CooldownAction final : public ActionBase {
public:
    // While in cooldown, nothing; otherwise fire the action, enter the cooldown, and leave it
    // after Delay seconds.
    void Fire() override;
    bool IsInCooldown() const { return _isInCooldown; }
    void OnDestroy() override;
    void CheckSettings(std::vector<Problem>& problems) const override;
    std::vector<const ActionBase*> FiresAtOnce() const override { return {_action.Get()}; }
    void VisitFields(platform::FieldVisitor& v) override;

    float Delay = 0;

private:
    platform::Ref<ActionBase> _action;
    bool _isInCooldown = false;
    std::vector<platform::TimerId> _timers;
};

class DelayedAction final : public ActionBase {
public:
    // Starts a timer of _delay seconds that fires the action; every Fire starts its own timer.
    void Fire() override;
    size_t PendingCount() const { return _timers.size(); }
    void OnDestroy() override;
    void CheckSettings(std::vector<Problem>& problems) const override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    float _delay = 1;
    platform::Ref<ActionBase> _action;
    std::vector<platform::TimerId> _timers;
};

class OnceAction final : public ActionBase {
public:
    void Fire() override;
    bool IsUsed() const { return _isUsed; }
    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Ref<ActionBase> _action;
    bool _isUsed = false;
};

class RandomChanceAction final : public ActionBase {
public:
    // Draws r uniformly from [0, 100) and fires when r < PercentageChance - 1: a chance of 100
    // fires 99 times in 100, a chance of 1 or less never.
    void Fire() override;
    void CheckSettings(std::vector<Problem>& problems) const override;
    std::vector<const ActionBase*> FiresAtOnce() const override { return {_action.Get()}; }
    void VisitFields(platform::FieldVisitor& v) override;

    int PercentageChance = 0;

private:
    platform::Ref<ActionBase> _action;
};

class RandomSampleAction final : public ActionBase {
public:
    // Fires one of _actions at a uniformly random index; an empty list fires nothing.
    void Fire() override;
    void CheckSettings(std::vector<Problem>& problems) const override;
    std::vector<const ActionBase*> FiresAtOnce() const override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    std::vector<platform::Ref<ActionBase>> _actions;
};

class SeriesAction final : public ActionBase {
public:
    // Fires every action in order; one destroyed meanwhile (even by an earlier one) is skipped.
    void Fire() override;
    void CheckSettings(std::vector<Problem>& problems) const override;
    std::vector<const ActionBase*> FiresAtOnce() const override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    std::vector<platform::Ref<ActionBase>> _actions;
};

class ShiftSplitterAction final : public ActionBase {
public:
    // _shiftAction while the left or right shift key is held, _standardAction otherwise.
    void Fire() override;
    std::vector<const ActionBase*> FiresAtOnce() const override { return {_shiftAction.Get(), _standardAction.Get()}; }
    void VisitFields(platform::FieldVisitor& v) override;

private:
    platform::Ref<ActionBase> _shiftAction;
    platform::Ref<ActionBase> _standardAction;
};

class ToggleAction final : public ActionBase {
public:
    // Flips IsToggled, then fires _disabledAction when it was set, _enabledAction when it was not:
    // the first Fire fires _enabledAction.
    void Fire() override;
    bool IsToggled() const { return _isToggled; }
    std::vector<const ActionBase*> FiresAtOnce() const override { return {_enabledAction.Get(), _disabledAction.Get()}; }
    void VisitFields(platform::FieldVisitor& v) override;

private:
    bool _isToggled = false;
    platform::Ref<ActionBase> _enabledAction;
    platform::Ref<ActionBase> _disabledAction;
};

}  // namespace framework
