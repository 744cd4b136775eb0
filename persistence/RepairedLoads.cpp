/*
 * Loads saved numbers and replaces those the caller cannot use, so that the next load finds a
 * usable one. Each load first returns the default for an absent key, then checks the entry's type
 * and value. A value that passes is returned without a write; otherwise the replacement is logged,
 * saved and returned.
 */
#include "persistence/RepairedLoads.h"

#include <algorithm>
#include <cmath>

#include "persistence/NumberText.h"
#include "persistence/SaveManager.h"
#include "platform/core/Log.h"

namespace persistence {

namespace {

void WarnRepaired(const std::string& key, const std::string& found, const std::string& kept, const std::string& why) {
    platform::Log::Warning("Saved value \"" + key + "\" " + found + " " + why + "; it was repaired to " + kept);
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

int32_t LoadIntRepaired(const std::string& key, int32_t defaultValue, const std::function<int32_t(int32_t)>& repair,
                        const std::string& sound) {
    if (!SaveManager::HasKey(key)) return defaultValue;
    // Two reads with different defaults tell an integer entry from an entry of another type.
    const int32_t a = SaveManager::Load(key, int32_t(-1));
    const int32_t b = SaveManager::Load(key, int32_t(-2));
    // A stored -1 reads as -1 both times and a stored -2 as -2, so only the mixed pair means that
    // the entry is not an integer.
    if (a == -1 && b == -2) {
        const int32_t kept = repair(defaultValue);
        // The old content is read for the warning before the save below overwrites it.
        WarnRepaired(key, Quoted(SaveManager::LoadRaw(key)), std::to_string(kept), "is not an integer");
        SaveManager::Save(key, kept);
        return kept;
    }
    const int32_t kept = repair(a);
    if (kept == a) return a;
    WarnRepaired(key, std::to_string(a), std::to_string(kept), "is not " + sound);
    SaveManager::Save(key, kept);
    return kept;
}

int32_t LoadIntWithin(const std::string& key, int32_t defaultValue, int32_t min, int32_t max) {
    // With a range of 0..4 a stored 7 is saved back and returned as 4. std::clamp requires min to
    // be no greater than max.
    return LoadIntRepaired(
        key, defaultValue, [min, max](int32_t value) { return std::clamp(value, min, max); },
        "within " + std::to_string(min) + ".." + std::to_string(max));
}

double LoadWholeNumberText(const std::string& key, double defaultValue, double min, double max) {
    if (!SaveManager::HasKey(key)) return defaultValue;
    // An entry of another type reads as each default in turn.
    const std::string text = SaveManager::Load(key, std::string());
    // Empty text needs the second read: a stored empty text is empty again, while an entry of
    // another type gives back "-".
    const bool isText = !text.empty() || SaveManager::Load(key, std::string("-")).empty();
    const std::optional<double> value = isText ? TryParseDouble(text) : std::nullopt;
    if (value && std::isfinite(*value) && *value >= min && *value <= max && *value == std::floor(*value)) return *value;

    double kept = std::clamp(defaultValue, min, max);
    std::string why = isText ? "is not a number" : "is not a text";
    // Infinity gets through here and is clamped to the nearer bound; NaN has no nearest value, so
    // the clamped default stays.
    if (value && !std::isnan(*value)) {
        // For a range of 1..10, 3.6 becomes 4 and 25 becomes 10.
        kept = std::clamp(std::round(*value), min, max);
        why = *value >= min && *value <= max ? "is not a whole number" : "is outside " + FormatDouble(min) + ".." + FormatDouble(max);
    }
    WarnRepaired(key, Quoted(isText ? text : SaveManager::LoadRaw(key)), FormatDouble(kept), why);
    // Saved as text even when the entry held another type, because the next load expects text.
    SaveManager::Save(key, FormatDouble(kept));
    return kept;
}

}  // namespace persistence
