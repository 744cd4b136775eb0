#pragma once
// A visual variant unlocked by playing, with its shop card pictures and its stored state:
//   "STATIC_Selected_ID_InProgress"  text, "-1" when absent: ID of the visual being progressed towards
//   "PROGRESS_SELECTED_" + ID        integer, 0 when absent: progress of this visual
//   ID + "_locked"                   text True or False (read case-insensitively), IsLockedAtStart
//                                    when absent: whether this visual is locked
// A lock text that is neither True nor False reads as IsLockedAtStart, with a warning.
#include <cstdint>
#include <string>

#include "meta/visual/VisualData.h"

namespace meta {

class UnlockableVisualData : public VisualData {
public:
    static constexpr const char* SelectedInProgressKey = "STATIC_Selected_ID_InProgress";
    static constexpr const char* ProgressKeyPrefix = "PROGRESS_SELECTED_";
    static constexpr const char* LockedKeySuffix = "_locked";

    std::string ID;
    bool IsLockedAtStart = false;
    int32_t levelsToUnlock = 8;
    std::string Sprite;            // picture paths of the shop card
    std::string SpriteBackground;

    static std::string CurrentSelectedID();
    static void CurrentSelectedID(const std::string& id);
    int32_t Progress() const;
    void Progress(int32_t value);
    bool IsLocked() const;
    void IsLocked(bool value);

    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace meta
