#pragma once
// Settings of the variable tracker ("Configs/AnalyticsConfig.json").
#include "framework/config/ObjectConfig.h"

namespace meta {

class AnalyticsConfig final : public framework::ObjectConfig<AnalyticsConfig> {
public:
    // Off: every tracker operation returns without effect.
    bool EnableVariableTracking = true;
    bool _isAutoSave = true;

    // Every change is stored at once (tracking on and auto-save on); otherwise changes wait for
    // VariableTracker::SaveAllDirty().
    bool IsAutoSave() const { return EnableVariableTracking && _isAutoSave; }

    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace meta
