/*
 * Keeps a ladder's position inside its level list: an index is normalised and stored before it is
 * announced, so handlers already read the new level.
 */
#include "meta/upgrades/Upgrades.h"

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace meta {

std::vector<UpgradeReward*> MonoUpgrades::Upgrades() const {
    std::vector<UpgradeReward*> levels;
    for (auto& level : _levels) levels.push_back(level.get());
    return levels;
}

void MonoUpgrades::CurrentUpgradeIndex(int32_t value) {
    // With 4 levels, 5 becomes 3 when not looping; looping has period 3, so 5 becomes 2 and 3
    // becomes 0.
    _currentUpgradeIndex = NormalizeUpgradeIndex(value, static_cast<int32_t>(_levels.size()), _isLoopedUpgrades);
    if (_upgraded.HasHandlers()) _upgraded.Invoke(CurrentUpgrade());
}

UpgradeReward* MonoUpgrades::CurrentUpgrade() {
    // An empty list still has index 0, which names no entry.
    if (_currentUpgradeIndex < 0 || _currentUpgradeIndex >= static_cast<int32_t>(_levels.size())) return nullptr;
    return _levels[static_cast<size_t>(_currentUpgradeIndex)].get();
}

void MonoUpgrades::VisitFields(platform::FieldVisitor& v) {
    v.Field("Upgrades", _levels);
    v.Field("IsLoopedUpgrades", _isLoopedUpgrades);
}

}  // namespace meta
SQUAD_REGISTER_COMPONENT(meta::MonoUpgrades);
