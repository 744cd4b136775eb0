/*
 * Wraps actions in others that decide whether, when or which of them fires, with FireIfSet as the
 * common last step. The two timed wrappers keep the ids of their running timers in _timers: a
 * callback drops its own id when it runs, and OnDestroy cancels those left. CheckSettings and
 * FiresAtOnce describe the same wrappers to the check in ActionWiring.cpp, which reads bad values
 * and links from them without firing anything.
 */
#include "framework/triggers/CompositeActions.h"

#include <algorithm>

#include "framework/triggers/ActionRandom.h"
#include "platform/input/Input.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace framework {
namespace {
void CancelAll(std::vector<platform::TimerId>& timers) {
    for (platform::TimerId id : timers) platform::Timers::Cancel(id);
    timers.clear();
}
void Forget(std::vector<platform::TimerId>& timers, platform::TimerId id) {
    // remove moves the kept ids to the front and erase cuts off the rest; an id that is not listed
    // changes nothing.
    timers.erase(std::remove(timers.begin(), timers.end(), id), timers.end());
}
}  // namespace

void CooldownAction::Fire() {
    // Calls during the cooldown are dropped, neither queued nor added to the wait. With a Delay of
    // 2, calls at 0, 1 and 2.5 seconds fire the action at 0 and 2.5.
    if (_isInCooldown) return;
    FireIfSet(_action);
    _isInCooldown = true;
    // The timer lives while this component does (cancelled in OnDestroy), so `this` stays valid.
    auto id = std::make_shared<platform::TimerId>(0);
    *id = platform::Timers::Start(Delay, [this, id] {
        _isInCooldown = false;
        // The id is known once Start has returned, when the lambda is already built. The shared
        // pointer lets the callback read the value assigned afterwards.
        Forget(_timers, *id);
    });
    _timers.push_back(*id);
}
void CooldownAction::OnDestroy() { CancelAll(_timers); }
void CooldownAction::VisitFields(platform::FieldVisitor& v) {
    v.Field("Delay", Delay);
    v.Field("_action", _action);
}

// Calls overlap freely: with a delay of 1, calls at 0 and 0.4 seconds fire the action at 1 and
// 1.4, and PendingCount is 2 in between.
void DelayedAction::Fire() {
    auto id = std::make_shared<platform::TimerId>(0);
    *id = platform::Timers::Start(_delay, [this, id] {
        // Dropped before the action fires, so PendingCount no longer includes this timer while the
        // action runs, and the callback touches no member after an action that may destroy this
        // component.
        Forget(_timers, *id);
        FireIfSet(_action);
    });
    _timers.push_back(*id);
}
void DelayedAction::OnDestroy() { CancelAll(_timers); }
void DelayedAction::VisitFields(platform::FieldVisitor& v) {
    v.Field("_delay", _delay);
    v.Field("_action", _action);
}

void OnceAction::Fire() {
    if (_isUsed) return;
    // Set before firing, so an action that fires this one again returns at the test above instead
    // of looping. The one use is spent even when no action is set.
    _isUsed = true;
    FireIfSet(_action);
}
void OnceAction::VisitFields(platform::FieldVisitor& v) { v.Field("_action", _action); }

void RandomChanceAction::Fire() {
    // Drawn before the chance is looked at, so a Fire takes a draw from the shared generator
    // whatever the setting.
    int r = ActionRandom::Range(0, 100);
    if (r < PercentageChance - 1) FireIfSet(_action);
}
void RandomChanceAction::VisitFields(platform::FieldVisitor& v) {
    v.Field("PercentageChance", PercentageChance);
    v.Field("_action", _action);
}

void RandomSampleAction::Fire() {
    // Range(0, 0) returns 0, which would index past the end of an empty list.
    if (_actions.empty()) return;
    // The upper bound is exclusive, so the size itself is passed: three actions give 0, 1 or 2. If
    // the chosen entry is missing nothing fires, as there is no second draw.
    FireIfSet(_actions[static_cast<size_t>(ActionRandom::Range(0, static_cast<int>(_actions.size())))]);
}
void RandomSampleAction::VisitFields(platform::FieldVisitor& v) { v.Field("_actions", _actions); }

void SeriesAction::Fire() {
    // A copy: an action of the series may destroy this one (and so its list) while it runs.
    std::vector<platform::Ref<ActionBase>> actions = _actions;
    for (const platform::Ref<ActionBase>& action : actions) FireIfSet(action);
}
void SeriesAction::VisitFields(platform::FieldVisitor& v) { v.Field("_actions", _actions); }

void ShiftSplitterAction::Fire() {
    // The keys are read when Fire runs, so behind a DelayedAction it is the key state after the
    // delay that counts.
    bool shift = platform::Input::GetKey(platform::Key::LeftShift) || platform::Input::GetKey(platform::Key::RightShift);
    FireIfSet(shift ? _shiftAction : _standardAction);
}
void ShiftSplitterAction::VisitFields(platform::FieldVisitor& v) {
    v.Field("_shiftAction", _shiftAction);
    v.Field("_standardAction", _standardAction);
}

void ToggleAction::Fire() {
    bool was = _isToggled;
    // Flipped before the action runs, so IsToggled() already gives the new value inside it, and a
    // nested Fire takes the other action.
    _isToggled = !_isToggled;
    FireIfSet(was ? _disabledAction : _enabledAction);
}
void ToggleAction::VisitFields(platform::FieldVisitor& v) {
    v.Field("_enabledAction", _enabledAction);
    v.Field("_disabledAction", _disabledAction);
}

namespace {
std::string Number(double value) {
    std::string text = std::to_string(value);
    // to_string writes six decimals: -1.5 arrives as "-1.500000" and becomes "-1.5". For -10 the
    // trimming stops at the point, which the next line removes, so the zero of the 10 stays.
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}
std::vector<const ActionBase*> Listed(const std::vector<platform::Ref<ActionBase>>& actions) {
    std::vector<const ActionBase*> out;
    // Unset entries stay in the list as null; FindLoop skips them.
    for (const platform::Ref<ActionBase>& a : actions) out.push_back(a.Get());
    return out;
}
void CheckListed(const std::vector<platform::Ref<ActionBase>>& actions, std::vector<ActionBase::Problem>& problems) {
    for (size_t i = 0; i < actions.size(); ++i)
        if (!actions[i].Get()) problems.push_back({"_actions/" + std::to_string(i), "no action set"});
}
}  // namespace

void CooldownAction::CheckSettings(std::vector<Problem>& problems) const {
    // Zero passes: the cooldown then ends as soon as its timer runs.
    if (Delay < 0) problems.push_back({"Delay", "a cool-down cannot be negative, got " + Number(Delay)});
}
void DelayedAction::CheckSettings(std::vector<Problem>& problems) const {
    if (_delay < 0) problems.push_back({"_delay", "a delay cannot be negative, got " + Number(_delay)});
}
void RandomChanceAction::CheckSettings(std::vector<Problem>& problems) const {
    if (PercentageChance < 0 || PercentageChance > 100)
        problems.push_back({"PercentageChance", "a chance is 0 to 100, got " + std::to_string(PercentageChance)});
}
void RandomSampleAction::CheckSettings(std::vector<Problem>& problems) const {
    if (_actions.empty()) problems.push_back({"_actions", "no action to choose from"});
    CheckListed(_actions, problems);
}
std::vector<const ActionBase*> RandomSampleAction::FiresAtOnce() const { return Listed(_actions); }
// An empty series is accepted, unlike an empty random choice; what gets reported are entries
// without an action, by their index from 0.
void SeriesAction::CheckSettings(std::vector<Problem>& problems) const { CheckListed(_actions, problems); }
std::vector<const ActionBase*> SeriesAction::FiresAtOnce() const { return Listed(_actions); }

SQUAD_REGISTER_COMPONENT(ActionBase);
SQUAD_REGISTER_COMPONENT(CooldownAction);
SQUAD_REGISTER_COMPONENT(DelayedAction);
SQUAD_REGISTER_COMPONENT(OnceAction);
SQUAD_REGISTER_COMPONENT(RandomChanceAction);
SQUAD_REGISTER_COMPONENT(RandomSampleAction);
SQUAD_REGISTER_COMPONENT(SeriesAction);
SQUAD_REGISTER_COMPONENT(ShiftSplitterAction);
SQUAD_REGISTER_COMPONENT(ToggleAction);

}  // namespace framework
