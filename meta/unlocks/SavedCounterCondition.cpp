/*
 * Keeps a counter as text in the save store, reading it afresh on each use with nothing cached in
 * between.
 */
#include "meta/unlocks/SavedCounterCondition.h"

#include "persistence/NumberText.h"
#include "persistence/SaveManager.h"
#include "platform/reflect/FieldVisitor.h"

namespace meta::conditions {

double SavedCounterCondition::Counter() const {
    std::string text = persistence::SaveManager::Load(_prefsKey, "0");
    // Text that is no number counts as 0, so the next Process stores 1 over it.
    return persistence::TryParseDouble(text).value_or(0.0);
}

void SavedCounterCondition::Counter(double value) {
    persistence::SaveManager::Save<std::string>(_prefsKey, persistence::FormatDouble(value));
}

void SavedCounterCondition::VisitFields(platform::FieldVisitor& v) {
    v.Field("_prefsKey", _prefsKey);
    v.Field("RequiredCount", RequiredCount);
}

}  // namespace meta::conditions
