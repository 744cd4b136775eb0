/*
 * Reads and clears a skin's lock through a temporary SkinContainer built from its id. Both paths
 * use SkinOf, so they agree on the starting lock state.
 */
#include "meta/shop/UnlockSkinReward.h"

#include "meta/visual/PlayerSkins.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace meta {

namespace {
// Sets just the two fields the lock calls here rely on; the others keep their defaults.
SkinContainer SkinOf(int32_t skinId) {
    SkinContainer skin;
    skin.ID = skinId;
    skin.isStartLocked = true;  // a skin sold in the shop is locked until bought
    return skin;
}
}  // namespace

bool UnlockSkinReward::IsSkinLocked(int32_t skinId) { return SkinOf(skinId).isLocked(); }

void UnlockSkinReward::TakeReward() { SkinOf(SkinID).isLocked(false); }

void UnlockSkinReward::VisitFields(platform::FieldVisitor& v) { v.Field("SkinID", SkinID); }

}  // namespace meta

SQUAD_REGISTER_POLYMORPHIC(meta::IReward, meta::UnlockSkinReward);
