#pragma once
// Counters kept across runs: how often a level was started and won. No state of its own: every
// read and write goes to the save facade, so `PlaysCount(PlaysCount() + 1)` is a read and a write.
//
// Stored as text: "PlaysCount" and "WinsCount" hold the number written with a decimal point
// (whole numbers have none: "3"); absent reads as "0". A text that is no whole number from 0 on is
// repaired with a warning when read (persistence/RepairedLoads.h).
namespace flow {

class PlayerStats {
public:
    static constexpr const char* PlaysCountKey = "PlaysCount";
    static constexpr const char* WinsCountKey = "WinsCount";

    static double PlaysCount();
    static void PlaysCount(double value);
    static double WinsCount();
    static void WinsCount(double value);
};

}  // namespace flow
