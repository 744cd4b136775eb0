/*
 * Writes one tracked variable's record into the Text label on its node. Awake finds the label,
 * Start reads the record once, and DataChange supplies updates while enabled.
 */
#include "meta/tracking/TrackVariableVisual.h"

#include "meta/tracking/VariableTracker.h"
#include "platform/core/Log.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Graphic.h"

namespace meta {

void TrackVariableVisual::Awake() { _text = GetComponent<platform::Text>(); }

void TrackVariableVisual::Start() {
    VariableData data;
    // A missing record is not final: the subscription still fills the label when a change for this
    // key arrives.
    if (!VariableTracker::TryGetData(Variable.Key, data)) {
        platform::Log::Info("data not found!", this);
        return;
    }
    Show(data);
}

void TrackVariableVisual::OnEnable() {
    _subscription = VariableTracker::DataChange.Add([this](const VariableData& data) {
        // The signal is shared by the tracked variables, so records with other keys are dropped
        // here.
        if (data.Key == Variable.Key) Show(data);
    });
}

void TrackVariableVisual::OnDisable() { _subscription.Invoke(); }

void TrackVariableVisual::Show(const VariableData& data) {
    // Without a Text component the view stays idle.
    if (!_text) return;
    _text->text = "current:" + std::to_string(data.CurrentIntValue) + " \nmax:" + std::to_string(data.MaxIntValue) +
                  " \nall sum:" + std::to_string(data.AddIntValue);
}

void TrackVariableVisual::VisitFields(platform::FieldVisitor& v) { v.Field("Variable", Variable); }

}  // namespace meta

SQUAD_REGISTER_COMPONENT(meta::TrackVariableVisual);
