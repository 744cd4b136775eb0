// Content fields and registration of the animator: parameters, states and transitions.
#include "platform/anim/Animator.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform {

// The three value fields are visited for each parameter whatever its type, so a Float entry also
// carries an int and a bool. A trigger's set flag is boolValue, shared with the Bool type.
void AnimatorParameter::VisitFields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("type", type);
    v.Field("floatValue", floatValue);
    v.Field("intValue", intValue);
    v.Field("boolValue", boolValue);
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

// Only the setup is content. The current state, its normalised time and the finished callback are
// not visited, so playback position does not travel with it. Element order matters in two of the
// lists: the first state is the default, and earlier transitions are tried first.
void Animator::VisitFields(FieldVisitor& v) {
    v.Field("parameters", parameters_);
    v.Field("states", states_);
    v.Field("transitions", transitions_);
    v.Field("speed", speed_);
    v.Field("unscaledTime", unscaledTime_);
}

// Pairs each enumerator with its text; a new enumerator needs its own pair here.
SQUAD_REGISTER_ENUM(AnimatorParameterType, {AnimatorParameterType::Float, "Float"}, {AnimatorParameterType::Int, "Int"},
                    {AnimatorParameterType::Bool, "Bool"}, {AnimatorParameterType::Trigger, "Trigger"});
SQUAD_REGISTER_ENUM(AnimatorConditionMode, {AnimatorConditionMode::If, "If"}, {AnimatorConditionMode::IfNot, "IfNot"},
                    {AnimatorConditionMode::Greater, "Greater"}, {AnimatorConditionMode::Less, "Less"},
                    {AnimatorConditionMode::Equals, "Equals"}, {AnimatorConditionMode::NotEqual, "NotEqual"});
SQUAD_REGISTER_COMPONENT(Animator);

}  // namespace platform
