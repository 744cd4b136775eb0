/*
 * Looks up a tracked record, binding its key on demand, and turns C++ qualified names into dotted
 * ones.
 */
#include "meta/tracking/TrackingVariable.h"

#include "meta/tracking/AnalyticsConfig.h"
#include "meta/tracking/VariableTracker.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace meta {

VariableData TrackingVariable::GetData() const {
    VariableData data;
    if (VariableTracker::TryGetData(Key, data)) return data;
    // With tracking off, binding would have no effect, so the default record is returned.
    if (!AnalyticsConfig::Instance()->EnableVariableTracking) return data;
    VariableTracker::BindKey(Key);
    VariableTracker::TryGetData(Key, data);
    return data;
}

void TrackingVariable::VisitFields(platform::FieldVisitor& v) { v.Field("Key", Key); }

std::string AnalyticsExtensions::DottedName(const std::string& qualified) {
    std::string out;
    for (size_t i = 0; i < qualified.size(); ++i) {
        // "meta::Score" becomes "meta.Score": the extra increment skips the second colon. A single
        // colon is copied unchanged.
        if (qualified.compare(i, 2, "::") == 0) {
            out += '.';
            ++i;
        } else {
            out += qualified[i];
        }
    }
    return out;
}

}  // namespace meta

SQUAD_REGISTER_TYPE(meta::TrackingVariable);
