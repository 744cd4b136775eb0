/*
 * Passes a variant's look to field visitors and keeps its unlock state in the save store. Nothing
 * stored is cached in the object, so assets with the same ID share progress and lock.
 */
#include "meta/visual/VisualData.h"

#include "meta/visual/StoredFlag.h"
#include "meta/visual/UnlockableVisualData.h"
#include "persistence/SaveManager.h"
#include "platform/reflect/FieldVisitor.h"

namespace meta {

void VisualData::VisitFields(platform::FieldVisitor& v) {
    v.Field("Sky", Sky);
    v.Field("Fog", Fog);
}

std::string UnlockableVisualData::CurrentSelectedID() {
    // The text -1 means no visual is in progress, so no variant may use it as its ID.
    return persistence::SaveManager::Load<std::string>(SelectedInProgressKey, "-1");
}

void UnlockableVisualData::CurrentSelectedID(const std::string& id) {
    persistence::SaveManager::Save<std::string>(SelectedInProgressKey, id);
}

int32_t UnlockableVisualData::Progress() const {
    return persistence::SaveManager::Load<int32_t>(ProgressKeyPrefix + ID, 0);
}

// Stored as given: it is not capped at levelsToUnlock, and reaching that number does not change
// the lock here.
void UnlockableVisualData::Progress(int32_t value) { persistence::SaveManager::Save<int32_t>(ProgressKeyPrefix + ID, value); }

bool UnlockableVisualData::IsLocked() const { return StoredFlag::Load(ID + LockedKeySuffix, IsLockedAtStart); }

void UnlockableVisualData::IsLocked(bool value) { StoredFlag::Save(ID + LockedKeySuffix, value); }

void UnlockableVisualData::VisitFields(platform::FieldVisitor& v) {
    // The base call keeps Sky and Fog among the fields of an unlockable variant.
    VisualData::VisitFields(v);
    v.Field("ID", ID);
    v.Field("IsLockedAtStart", IsLockedAtStart);
    v.Field("levelsToUnlock", levelsToUnlock);
    v.Field("Sprite", Sprite);
    v.Field("SpriteBackground", SpriteBackground);
}

}  // namespace meta

SQUAD_META_ASSET(meta::VisualData, meta::VisualData);
SQUAD_META_ASSET(meta::UnlockableVisualData, meta::VisualData);
