#pragma once
// Numbers as text for saved data. The game always writes and reads numbers with a decimal point
// ('.'), whatever the device's locale: the "current culture" of stored numbers is fixed to that
// so saves move between devices. Floats are written in the shortest form that reads back to the
// same value ("1.5", "-1", "2").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace persistence {

std::string FormatFloat(float value);
std::string FormatDouble(double value);
// Whole text, surrounding spaces and a leading '+' allowed; nullopt when it is not a number.
std::optional<int32_t> TryParseInt(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
// Throws NumberFormatError naming the text.
double ParseDouble(std::string_view text);

}  // namespace persistence
