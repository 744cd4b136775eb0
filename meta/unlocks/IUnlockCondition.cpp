/*
 * Tests shop unlock conditions against a tracked statistic or the saved level index, and registers
 * both kinds for use in content.
 */
#include "meta/unlocks/IUnlockCondition.h"

#include "persistence/SaveManager.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace meta {

// The bound is inclusive, so a Target of 0 already matches an all-zero record.
bool CheckTrackingVariable::IsMatch() { return Variable.GetData().GetValue(TrackingType) >= Target; }

void CheckTrackingVariable::VisitFields(platform::FieldVisitor& v) {
    v.Field("Variable", Variable);
    v.Field("TrackingType", TrackingType);
    v.Field("Target", Target);
}

// With nothing saved, the default LevelIndex fails: 0 is below 1.
bool ReachedLevelCondition::IsMatch() { return persistence::SaveManager::Load<int32_t>(LevelIndexKey, 0) >= LevelIndex; }

void ReachedLevelCondition::VisitFields(platform::FieldVisitor& v) { v.Field("LevelIndex", LevelIndex); }

}  // namespace meta

SQUAD_REGISTER_POLYMORPHIC(meta::IUnlockCondition, meta::CheckTrackingVariable);
SQUAD_REGISTER_POLYMORPHIC(meta::IUnlockCondition, meta::ReachedLevelCondition);
