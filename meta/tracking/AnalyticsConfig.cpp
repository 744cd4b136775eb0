/*
 * Maps the tracker's two switches to their content keys and registers the config type.
 */
#include "meta/tracking/AnalyticsConfig.h"

#include "platform/reflect/FieldVisitor.h"

namespace meta {

void AnalyticsConfig::VisitFields(platform::FieldVisitor& v) {
    v.Field("EnableVariableTracking", EnableVariableTracking);
    v.Field("_isAutoSave", _isAutoSave);
}

}  // namespace meta

SQUAD_CONFIG(meta::AnalyticsConfig);
