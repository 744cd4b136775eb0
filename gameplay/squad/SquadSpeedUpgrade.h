#pragma once
// The squad-speed upgrade: a shop ladder ("Meta/Shop/SquadSpeed") whose levels scale the squad's
// walking speed. Level 0 is the unchanged speed, so a fresh game plays as before.
#include "meta/products/Rewards.h"

namespace gameplay {

class SquadSpeedLevel : public meta::UpgradeReward {
public:
    float SpeedFactor = 1;
    void VisitFields(platform::FieldVisitor& v) override;
};

struct SquadSpeedUpgrade {
    static constexpr const char* ItemPath = "Meta/Shop/SquadSpeed";
    // The current level's factor; 1 when the item or its levels are missing.
    static float Factor();
};

}  // namespace gameplay
