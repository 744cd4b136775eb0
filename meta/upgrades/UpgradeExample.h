#pragma once
// The example level class: one number a game would read from its current level.
#include <cstdint>

#include "meta/products/Rewards.h"

namespace meta {

class UpgradeExample : public UpgradeReward {
public:
    int32_t Damage = 0;
    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace meta
