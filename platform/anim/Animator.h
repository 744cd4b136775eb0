#pragma once
// Animator: the parameter and state side of an animated object (no skinning or pose blending).
//
// Parameters are named bools, ints, floats and triggers, declared with AddParameter (or loaded
// from content). Setting or reading an undeclared parameter, or one of another type, logs a
// warning naming the parameter and the node and changes nothing. A trigger stays set until a
// transition consumes it or ResetTrigger clears it. Parameters can also be named by their hash
// (StringToHash), as content stores them.
//
// States: named states with a length in seconds, looping or not, and transitions between them
// with conditions on the parameters. The AnimatorSystem advances every enabled animator in
// FramePhase::PostUpdate by the game (or unscaled) frame time × Speed(): the normalised time of the current
// state grows, then the first transition (in the order added) whose conditions hold and whose
// exit time has been reached is taken, consuming the triggers it tested.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

class FieldVisitor;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float floatValue = 0;
    int intValue = 0;
    bool boolValue = false;  // bools and triggers
    void VisitFields(FieldVisitor& v);  // content: name, type, float, int, bool
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    void VisitFields(FieldVisitor& v);
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state at which it may leave
    void VisitFields(FieldVisitor& v);
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds at speed 1
    bool loop = false;
    void VisitFields(FieldVisitor& v);
};

class Animator : public Component {
public:
    // A stable hash of a parameter or state name (32-bit FNV-1a as a signed int).
    static int StringToHash(std::string_view name);

    // ---- parameters ----
    void AddParameter(std::string name, AnimatorParameterType type);
    bool HasParameter(std::string_view name) const;
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(int hash, bool value);
    void SetTrigger(int hash);
    void ResetTrigger(int hash);

    // Playback speed multiplier (1 = normal; 0 freezes states).
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    // Driven by unscaled frame time instead of game time (UI that animates while the game is paused).
    bool UnscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

    // ---- states ----
    // The first state added is the default state, entered when the animator is first enabled.
    void AddState(std::string name, float length = 1, bool loop = false);
    void AddTransition(AnimatorTransition transition);
    // Enters a state at once (normalised time 0); logs a warning for an unknown name.
    void Play(std::string_view state);
    const std::string& CurrentStateName() const { return current_; }
    bool IsInState(std::string_view state) const { return current_ == state; }
    // Seconds in the current state ÷ its length (keeps growing for looping states).
    float NormalizedTime() const { return normalizedTime_; }
    // Called with the state's name when a non-looping state reaches its end (once per entry).
    void SetOnStateFinished(std::function<void(const std::string&)> callback) { onFinished_ = std::move(callback); }

    // One step of `dt` seconds of its clock (before the speed). Called by the AnimatorSystem.
    void Advance(float dt);

    const std::vector<AnimatorState>& States() const { return states_; }
    const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }

    void OnEnable() override;
    // Content: speed, unscaledTime, parameters, states, transitions.
    void VisitFields(FieldVisitor& v) override;

private:
    AnimatorParameter* Find(std::string_view name, AnimatorParameterType type, const char* op);
    const AnimatorParameter* Find(std::string_view name, AnimatorParameterType type, const char* op) const;
    AnimatorParameter* FindHash(int hash, AnimatorParameterType type, const char* op);
    const AnimatorState* FindState(std::string_view name) const;
    bool Holds(const AnimatorCondition& condition) const;
    void Enter(const std::string& state);

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::string current_;
    float normalizedTime_ = 0;
    bool finishedReported_ = false;
    float speed_ = 1;
    bool unscaledTime_ = false;
    std::function<void(const std::string&)> onFinished_;
};

}  // namespace platform
