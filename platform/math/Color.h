/*
 * A plain value type of four floats that carries a colour, with common colours as compile-time
 * constants.
 */
#pragma once
#include <cstdint>

namespace platform {

// Linear RGBA colour, components in [0, 1].
struct Color {
    // A default-constructed colour is opaque white, not black or transparent.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    // Stores the components unclamped, so keeping them in [0, 1] is up to the caller.
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static Color Lerp(Color a, Color b, float t);
    // Parses "#RRGGBB" or "#RRGGBBAA"; false on anything else.
    static bool FromHex(const char* text, Color& out);
    // Exact float comparison, alpha included: Black() and Clear() differ, and rounding can make
    // computed colours unequal.
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace platform
