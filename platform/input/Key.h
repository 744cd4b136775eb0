#pragma once
// Keyboard keys by code, and their names as written in input scripts and button bindings.
#include <optional>
#include <string_view>

namespace platform {

enum class Key : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Escape, Space, Return, Tab, Backspace,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Count,
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// "W", "7" or "Alpha7", "Space", "Return" or "Enter", "F1", "LeftShift", "UpArrow" or "Up" …;
// case does not matter. Empty when the name is unknown.
std::optional<Key> KeyFromName(std::string_view name);
// The canonical name ("W", "Alpha7", "LeftShift"); "None" for Key::None.
std::string_view KeyName(Key key);

}  // namespace platform
