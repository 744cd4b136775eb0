#pragma once
// Player choices and counters kept across runs, read and written straight through the save facade:
//   SkinID            "SkinIDG"                 integer, 0 when absent
//   DoubleLevelNumber "LEVELNUM"                text of a number with a decimal point, "1" when
//                                               absent; a text that is no whole number from 1
//                                               on is repaired with a warning when read
//   AttemptCount      "ATTEMPT_COUNT_{0}"       integer, 0 when absent; {0} is the legacy level
//                                               manager's current level index at each access
#include <functional>
#include <string>

namespace flow {

class GlobalParameters {
public:
    static constexpr const char* SkinIdKey = "SkinIDG";
    static constexpr const char* LevelNumberKey = "LEVELNUM";
    static constexpr const char* AttemptCountKey = "ATTEMPT_COUNT_{0}";

    static int SkinID();
    static void SkinID(int value);
    // Rises each time SkinID is written in this run, so wearers of the skin can follow a change
    // without reading the store every frame.
    static unsigned SkinRevision();
    static double DoubleLevelNumber();
    static void DoubleLevelNumber(double value);
    static int AttemptCount();
    static void AttemptCount(int value);

    // The key AttemptCount uses right now.
    static std::string AttemptCountKeyNow();

    // Where the level index of AttemptCount comes from: the legacy level manager installs its
    // CurrentLevelIndex when the program starts (it sits above this module); 0 without it, which
    // is also that manager's index before any level change.
    static void SetCurrentLevelIndexSource(std::function<int()> source);
};

}  // namespace flow
