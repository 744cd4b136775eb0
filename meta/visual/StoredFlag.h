#pragma once
// Flags stored as the texts True and False through the save facade.
#include <string>

namespace meta {

struct StoredFlag {
    static const char* Text(bool value) { return value ? "True" : "False"; }
    // The flag under `key`, read case-insensitively; `defaultValue` when absent or when the text
    // is neither (then with a warning naming the key).
    static bool Load(const std::string& key, bool defaultValue);
    static void Save(const std::string& key, bool value);
};

}  // namespace meta
