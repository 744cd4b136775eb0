#pragma once
// Loads of saved values the game can only use within a range (a level index, a shown level
// number, a count). A stored value outside the range, or an entry of another type, would lock the
// game on every start (an index with no level, a number that does not parse), so it is repaired:
// the nearest value inside the range (the default for an entry of another type or a text that is
// no number) is saved in its place and returned, with one warning naming the key, the value found
// and the value kept. An absent key gives the default without a warning and without a write.
// Through SaveManager; main thread only.
#include <cstdint>
#include <functional>
#include <string>

namespace persistence {

// An integer entry within [min, max].
int32_t LoadIntWithin(const std::string& key, int32_t defaultValue, int32_t min, int32_t max);

// An integer entry that `repair` maps to the value the game can use (itself when it is sound);
// `sound` describes the sound values for the warning ("a level index of 0..4"). An entry of
// another type gives repair(defaultValue).
int32_t LoadIntRepaired(const std::string& key, int32_t defaultValue, const std::function<int32_t(int32_t)>& repair,
                        const std::string& sound);

// A whole number saved as text (decimal point, see NumberText.h) within [min, max]; a fraction is
// rounded to the nearest whole number.
double LoadWholeNumberText(const std::string& key, double defaultValue, double min, double max);

}  // namespace persistence
