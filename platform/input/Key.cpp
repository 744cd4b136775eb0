/*
 * Converts between Key codes and text through two tables, kNames for the canonical names and
 * kAliases for extra spellings that KeyFromName accepts but KeyName does not return.
 */
#include "platform/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace platform {

namespace {

// Indexed by the key's numeric value, so the order must match the enum in Key.h. A key added only
// at the end of the enum still compiles, but gets an empty name.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Escape", "Space", "Return", "Tab", "Backspace",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
};

struct Alias {
    std::string_view name;
    Key key;
};
constexpr Alias kAliases[] = {
    {"enter", Key::Return}, {"esc", Key::Escape}, {"up", Key::UpArrow}, {"down", Key::DownArrow},
    {"left", Key::LeftArrow}, {"right", Key::RightArrow},
};

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // std::tolower is undefined for negative values other than EOF, hence the casts to unsigned
    // char.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    // Relies on the digit keys being consecutive: '7' - '0' is 7, and Alpha0 + 7 is Alpha7.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (name[0] - '0'));
    // Starts at 1, so "None" counts as an unknown name.
    for (int i = 1; i < kKeyCount; ++i)
        if (EqualNoCase(kNames[static_cast<size_t>(i)], name)) return static_cast<Key>(i);
    for (const Alias& alias : kAliases)
        if (EqualNoCase(alias.name, name)) return alias.key;
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    int i = static_cast<int>(key);
    return (i >= 0 && i < kKeyCount) ? kNames[static_cast<size_t>(i)] : std::string_view("None");
}

}  // namespace platform
