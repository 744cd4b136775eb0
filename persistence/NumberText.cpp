/*
 * Converts numbers to and from text with the locale-independent to_chars and from_chars. Parsing
 * trims the text, then accepts it only if the number fills all of it. The Try functions report
 * failure as nullopt, and ParseDouble turns that into an exception.
 */
#include "persistence/NumberText.h"

#include <charconv>

#include "framework/config/Errors.h"

namespace persistence {

namespace {

std::string_view Trim(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // from_chars accepts no leading plus, so "+5" is cut to "5". "+-5" keeps its plus and is
    // therefore rejected, as is a lone "+".
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

template <class T>
std::optional<T> Parse(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    T value{};
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>) r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    else r = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12ab" fails because parsing stops at the a; 3000000000 fails as an int32 because it is out
    // of range.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class T>
std::string Format(T value) {
    // The shortest form of a double takes far fewer than 64 characters, so to_chars has room.
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

}  // namespace

std::string FormatFloat(float value) { return Format(value); }
std::string FormatDouble(double value) { return Format(value); }
std::optional<int32_t> TryParseInt(std::string_view text) { return Parse<int32_t>(text); }
std::optional<float> TryParseFloat(std::string_view text) { return Parse<float>(text); }
std::optional<double> TryParseDouble(std::string_view text) { return Parse<double>(text); }

double ParseDouble(std::string_view text) {
    if (auto v = TryParseDouble(text)) return *v;
    throw framework::NumberFormatError("The text '" + std::string(text) + "' is not a number");
}

}  // namespace persistence
