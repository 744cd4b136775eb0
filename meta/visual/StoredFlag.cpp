/*
 * Stores flags as text and falls back to the caller's default when a text is absent or unreadable.
 */
#include "meta/visual/StoredFlag.h"

#include <algorithm>
#include <cctype>

#include "persistence/SaveManager.h"
#include "platform/core/Log.h"

namespace meta {

bool StoredFlag::Load(const std::string& key, bool defaultValue) {
    // The default goes in as text, so an absent key parses normally and gives no warning.
    std::string text = persistence::SaveManager::Load<std::string>(key, Text(defaultValue));
    std::string lower = text;
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    platform::Log::Warning("[StoredFlag] \"" + key + "\" holds \"" + text + "\", not True or False: read as " +
                           Text(defaultValue));
    return defaultValue;
}

void StoredFlag::Save(const std::string& key, bool value) { persistence::SaveManager::Save<std::string>(key, Text(value)); }

}  // namespace meta
