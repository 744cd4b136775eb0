/*
 * Runs a state machine over named states driven by typed parameters. Setters change parameters,
 * and Advance moves time forward, reports the end of a non-looping state and takes at most one
 * transition whose conditions hold. Each change of state passes through Enter, which restarts the
 * time and the finish report. The first state is entered by whichever comes first of AddState on
 * an active component, OnEnable and Advance, unless Play has already chosen one.
 */
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {
namespace {

const char* ParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

}  // namespace

// 32-bit FNV-1a over the bytes of the name, case-sensitive. The unsigned arithmetic wraps by
// design, and the result is often negative as an int: the empty name gives -2128831035.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Declaring an existing name again changes its type but keeps its stored values, so names stay
// unique here.
void Animator::AddParameter(std::string name, AnimatorParameterType type) {
    for (AnimatorParameter& p : parameters_)
        if (p.name == name) {
            p.type = type;
            return;
        }
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = type;
    parameters_.push_back(std::move(p));
}

bool Animator::HasParameter(std::string_view name) const {
    for (const AnimatorParameter& p : parameters_)
        if (p.name == name) return true;
    return false;
}

AnimatorParameter* Animator::Find(std::string_view name, AnimatorParameterType type, const char* op) {
    // Shares the const lookup; casting const away is fine because this overload runs on a
    // non-const Animator.
    return const_cast<AnimatorParameter*>(std::as_const(*this).Find(name, type, op));
}

const AnimatorParameter* Animator::Find(std::string_view name, AnimatorParameterType type, const char* op) const {
    for (const AnimatorParameter& p : parameters_) {
        if (p.name != name) continue;
        // Bool and Trigger both live in boolValue. The final test makes this one-way: SetBool and
        // GetBool accept a trigger, but SetTrigger on a bool parameter warns and changes nothing.
        bool boolLike = (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger) &&
                        (p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger);
        if (p.type == type || (boolLike && type == AnimatorParameterType::Bool)) return &p;
        Log::Warning("Animator." + std::string(op) + ": parameter '" + p.name + "' is a " + ParameterTypeName(p.type) +
                         ", not a " + ParameterTypeName(type),
                     &Node());
        // The first parameter with the name settles the matter. Callers treat null as "do nothing"
        // or return zero or false, so a wrong name or type costs a warning and not a crash.
        return nullptr;
    }
    Log::Warning("Animator." + std::string(op) + ": parameter '" + std::string(name) + "' does not exist", &Node());
    return nullptr;
}

AnimatorParameter* Animator::FindHash(int hash, AnimatorParameterType type, const char* op) {
    // Hashes each name on every call, then hands over to Find so that the type check and its
    // warning are the same as for names.
    for (AnimatorParameter& p : parameters_)
        if (StringToHash(p.name) == hash) return Find(p.name, type, op);
    Log::Warning("Animator." + std::string(op) + ": no parameter has the hash " + std::to_string(hash), &Node());
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = Find(name, AnimatorParameterType::Bool, "SetBool")) p->boolValue = value;
}
bool Animator::GetBool(std::string_view name) const {
    const auto* p = Find(name, AnimatorParameterType::Bool, "GetBool");
    return p && p->boolValue;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (auto* p = Find(name, AnimatorParameterType::Int, "SetInteger")) p->intValue = value;
}
int Animator::GetInteger(std::string_view name) const {
    const auto* p = Find(name, AnimatorParameterType::Int, "GetInteger");
    return p ? p->intValue : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = Find(name, AnimatorParameterType::Float, "SetFloat")) p->floatValue = value;
}
float Animator::GetFloat(std::string_view name) const {
    const auto* p = Find(name, AnimatorParameterType::Float, "GetFloat");
    return p ? p->floatValue : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
    // Stays set until ResetTrigger, SetBool with false, or a transition that tests it is taken.
    if (auto* p = Find(name, AnimatorParameterType::Trigger, "SetTrigger")) p->boolValue = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = Find(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->boolValue = false;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const auto* p = Find(name, AnimatorParameterType::Trigger, "IsTriggerSet");
    return p && p->boolValue;
}
void Animator::SetBool(int hash, bool value) {
    if (auto* p = FindHash(hash, AnimatorParameterType::Bool, "SetBool")) p->boolValue = value;
}
void Animator::SetTrigger(int hash) {
    if (auto* p = FindHash(hash, AnimatorParameterType::Trigger, "SetTrigger")) p->boolValue = true;
}
void Animator::ResetTrigger(int hash) {
    if (auto* p = FindHash(hash, AnimatorParameterType::Trigger, "ResetTrigger")) p->boolValue = false;
}

void Animator::AddState(std::string name, float length, bool loop) {
    states_.push_back({std::move(name), length, loop});
    // On an inactive component nothing is entered yet; OnEnable does it later.
    if (current_.empty() && IsActiveAndEnabled()) Enter(states_.front().name);
}

void Animator::AddTransition(AnimatorTransition transition) { transitions_.push_back(std::move(transition)); }

const AnimatorState* Animator::FindState(std::string_view name) const {
    for (const AnimatorState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Play(std::string_view state) {
    if (!FindState(state)) {
        Log::Warning("Animator.Play: state '" + std::string(state) + "' does not exist", &Node());
        return;
    }
    // Playing the current state again restarts it from time 0. Transitions and their conditions
    // are not consulted.
    Enter(std::string(state));
}

void Animator::Enter(const std::string& state) {
    current_ = state;
    // Time counts in lengths of the state, so 1 is one full pass.
    normalizedTime_ = 0;
    // Lets the new state, or the same one restarted, report its finish again.
    finishedReported_ = false;
}

void Animator::OnEnable() {
    // A current state that is already set is kept together with its time; only an animator without
    // one starts at the first state.
    if (current_.empty() && !states_.empty()) Enter(states_.front().name);
    Engine::Current().RequireSystem<AnimatorSystem>().Register(*this);
}

bool Animator::Holds(const AnimatorCondition& c) const {
    for (const AnimatorParameter& p : parameters_) {
        if (p.name != c.parameter) continue;
        // Gives the comparison modes one number to work with: a set bool or trigger counts as 1,
        // so Greater with threshold 0.5 holds for it. If and IfNot read boolValue directly,
        // whatever the parameter's type.
        float v = p.type == AnimatorParameterType::Float ? p.floatValue
                  : p.type == AnimatorParameterType::Int ? static_cast<float>(p.intValue)
                                                         : (p.boolValue ? 1.0f : 0.0f);
        switch (c.mode) {
            case AnimatorConditionMode::If: return p.boolValue;
            case AnimatorConditionMode::IfNot: return !p.boolValue;
            case AnimatorConditionMode::Greater: return v > c.threshold;
            case AnimatorConditionMode::Less: return v < c.threshold;
            case AnimatorConditionMode::Equals: return v == c.threshold;
            case AnimatorConditionMode::NotEqual: return v != c.threshold;
        }
    }
    return false;  // a condition on an unknown parameter never holds
}

// One step of dt seconds: time first, then the finish callback, then transitions, so a transition
// sees the time already advanced.
void Animator::Advance(float dt) {
    if (current_.empty() && !states_.empty()) Enter(states_.front().name);  // states loaded late
    if (current_.empty()) return;
    const AnimatorState* state = FindState(current_);
    // A missing state or a length of zero or less counts as one second, which avoids dividing by
    // zero. With length 2 and speed 1, a dt of 0.5 adds 0.25.
    float length = state && state->length > 0 ? state->length : 1.0f;
    // Never wrapped for loops, so an exit time of 1.5 on a looping state means one and a half
    // passes.
    normalizedTime_ += dt * speed_ / length;
    if (state && !state->loop && normalizedTime_ >= 1 && !finishedReported_) {
        // Set before the callback, so that if the callback plays the same state again, Enter's
        // reset is not overwritten.
        finishedReported_ = true;
        std::string name = current_;  // the callback may Play another state
        if (onFinished_) onFinished_(name);
        // The callback chose another state; going on would test that state's transitions in the
        // same step.
        if (current_ != name) return;
    }
    // List order is priority, because the first transition that passes wins. An empty "from"
    // matches any current state.
    for (const AnimatorTransition& t : transitions_) {
        if (!t.from.empty() && t.from != current_) continue;
        // Without this, an "any state" transition whose condition stays true would restart its
        // target on every step. A transition that names its own state as both ends may still
        // restart it.
        if (t.from.empty() && t.to == current_) continue;  // "any state" does not re-enter itself
        if (t.hasExitTime && normalizedTime_ < t.exitTime) continue;
        bool all = true;
        for (const AnimatorCondition& c : t.conditions) all = all && Holds(c);
        // A transition with neither conditions nor an exit time is never taken; otherwise it would
        // fire at once.
        if (!all || (t.conditions.empty() && !t.hasExitTime)) continue;
        // Triggers are used up only by the transition that is taken. If one needs trigger "jump"
        // and bool "grounded" and the bool is false, "jump" stays set for a later step. Bool
        // parameters keep their value.
        for (const AnimatorCondition& c : t.conditions)
            for (AnimatorParameter& p : parameters_)
                if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger) p.boolValue = false;
        Enter(t.to);
        // One change per call; the new state's own transitions wait for the next step.
        break;
    }
}

void AnimatorParameter::VisitFields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("type", type);
    // All three values are visited whatever the type, so the field set does not depend on the
    // parameter's type.
    v.Field("float", floatValue);
    v.Field("int", intValue);
    v.Field("bool", boolValue);
}

void AnimatorCondition::VisitFields(FieldVisitor& v) {
    v.Field("parameter", parameter);
    v.Field("mode", mode);
    v.Field("threshold", threshold);
}

void AnimatorTransition::VisitFields(FieldVisitor& v) {
    v.Field("from", from);
    v.Field("to", to);
    v.Field("conditions", conditions);
    v.Field("hasExitTime", hasExitTime);
    v.Field("exitTime", exitTime);
}

void AnimatorState::VisitFields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("length", length);
    v.Field("loop", loop);
}

// The current state and its time are not visited. An animator that had no states when enabled and
// receives them here is started by the next Advance.
void Animator::VisitFields(FieldVisitor& v) {
    v.Field("speed", speed_);
    v.Field("unscaledTime", unscaledTime_);
    v.Field("parameters", parameters_);
    v.Field("states", states_);
    v.Field("transitions", transitions_);
}

}  // namespace platform

// These capitalised names are separate from the lower-case ones in ParameterTypeName, which serve
// only the log messages.
SQUAD_REGISTER_ENUM(platform::AnimatorParameterType, {platform::AnimatorParameterType::Float, "Float"},
                    {platform::AnimatorParameterType::Int, "Int"}, {platform::AnimatorParameterType::Bool, "Bool"},
                    {platform::AnimatorParameterType::Trigger, "Trigger"});
SQUAD_REGISTER_ENUM(platform::AnimatorConditionMode, {platform::AnimatorConditionMode::If, "If"},
                    {platform::AnimatorConditionMode::IfNot, "IfNot"},
                    {platform::AnimatorConditionMode::Greater, "Greater"},
                    {platform::AnimatorConditionMode::Less, "Less"},
                    {platform::AnimatorConditionMode::Equals, "Equals"},
                    {platform::AnimatorConditionMode::NotEqual, "NotEqual"});
SQUAD_REGISTER_COMPONENT(platform::Animator);
