#pragma once
// Plain in-memory ladders: MonoUpgrades (a scene component with its levels set in content) and
// UpgradeList<T> (a list made in code; C++ does not let a class share its name with the
// interface's Upgrades() member). Neither is persisted. Setting CurrentUpgradeIndex
// normalises it (UpgradeIndex.h), stores it and raises Upgraded with the new current level.
// Both need at least one level for CurrentUpgrade; with none it is nullptr.
#include <memory>
#include <utility>
#include <vector>

#include "meta/upgrades/UpgradeContainer.h"
#include "meta/upgrades/UpgradeIndex.h"
#include "platform/core/Component.h"

namespace meta {

class MonoUpgrades : public platform::Component, public IUpgradeHolder {
public:
    std::vector<std::unique_ptr<UpgradeReward>> _levels;  // content field "Upgrades"
    bool _isLoopedUpgrades = false;                       // content field "IsLoopedUpgrades"

    std::vector<UpgradeReward*> Upgrades() const override;
    bool IsLoopedUpgrades() const override { return _isLoopedUpgrades; }
    void IsLoopedUpgrades(bool value) override { _isLoopedUpgrades = value; }
    int32_t CurrentUpgradeIndex() const override { return _currentUpgradeIndex; }
    void CurrentUpgradeIndex(int32_t value) override;
    UpgradeReward* CurrentUpgrade() override;
    UpgradedEvent& Upgraded() override { return _upgraded; }

    void VisitFields(platform::FieldVisitor& v) override;

private:
    UpgradedEvent _upgraded;
    int32_t _currentUpgradeIndex = 0;
};

template <class T>
class UpgradeList : public IUpgradeHolder {
public:
    std::vector<std::unique_ptr<T>> Array;
    framework::Signal<T*> UpgradedTyped;

    // The starting index is kept as given, without normalisation.
    UpgradeList(std::vector<std::unique_ptr<T>> upgrades, int32_t currentUpgrade, bool isLoopedUpgrades)
        : Array(std::move(upgrades)), _isLoopedUpgrades(isLoopedUpgrades), _currentUpgradeIndex(currentUpgrade) {}

    std::vector<UpgradeReward*> Upgrades() const override {
        std::vector<UpgradeReward*> levels;
        for (auto& level : Array) levels.push_back(level.get());
        return levels;
    }
    bool IsLoopedUpgrades() const override { return _isLoopedUpgrades; }
    void IsLoopedUpgrades(bool value) override { _isLoopedUpgrades = value; }
    int32_t CurrentUpgradeIndex() const override { return _currentUpgradeIndex; }
    void CurrentUpgradeIndex(int32_t value) override {
        _currentUpgradeIndex = NormalizeUpgradeIndex(value, static_cast<int32_t>(Array.size()), _isLoopedUpgrades);
        T* level = TypedCurrentUpgrade();
        if (UpgradedTyped.HasHandlers()) UpgradedTyped.Invoke(level);
        if (_upgraded.HasHandlers()) _upgraded.Invoke(level);
    }
    T* TypedCurrentUpgrade() {
        if (_currentUpgradeIndex < 0 || _currentUpgradeIndex >= static_cast<int32_t>(Array.size())) return nullptr;
        return Array[static_cast<size_t>(_currentUpgradeIndex)].get();
    }
    UpgradeReward* CurrentUpgrade() override { return TypedCurrentUpgrade(); }
    UpgradedEvent& Upgraded() override { return _upgraded; }

protected:
    bool SupportsContainer() const override { return false; }

private:
    UpgradedEvent _upgraded;
    bool _isLoopedUpgrades;
    int32_t _currentUpgradeIndex;
};

}  // namespace meta
