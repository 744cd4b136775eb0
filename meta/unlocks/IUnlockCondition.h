#pragma once
// Conditions that unlock shop items. Picked per item in content with "$type":
//   CheckTrackingVariable  a tracked variable's value (by TrackingType) is at least Target
//   ReachedLevelCondition  the player has reached the level index LevelIndex
#include <cstdint>

#include "meta/tracking/TrackingVariable.h"

namespace platform {
class FieldVisitor;
}

namespace meta {

class IUnlockCondition {
public:
    virtual ~IUnlockCondition() = default;
    virtual bool IsMatch() = 0;
    virtual void VisitFields(platform::FieldVisitor&) {}
};

class CheckTrackingVariable : public IUnlockCondition {
public:
    TrackingVariable Variable;
    meta::TrackingType TrackingType = meta::TrackingType::Max;
    float Target = 0;

    bool IsMatch() override;
    void VisitFields(platform::FieldVisitor& v) override;
};

// The game's level lock: matches once the stored index of the level to play (the level manager's
// "LevelIndexSaveKey", 0 when absent) is at least LevelIndex.
class ReachedLevelCondition : public IUnlockCondition {
public:
    static constexpr const char* LevelIndexKey = "LevelIndexSaveKey";
    int32_t LevelIndex = 1;

    bool IsMatch() override;
    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace meta
