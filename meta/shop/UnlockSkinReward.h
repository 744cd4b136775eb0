#pragma once
// A shop reward that unlocks a player skin: clears the skin's stored lock flag
// ("SKIN_LOCKED_" + SkinID, see PlayerSkins.h). The skin can then be selected (SkinID global
// parameter). Content: "_reward": {"$type": "UnlockSkinReward", "SkinID": 1}
#include <cstdint>

#include "meta/products/IReward.h"

namespace meta {

class UnlockSkinReward : public IReward {
public:
    int32_t SkinID = 0;

    // Whether the skin is still locked in the store (a skin never stored counts as locked).
    static bool IsSkinLocked(int32_t skinId);

    void TakeReward() override;
    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace meta
