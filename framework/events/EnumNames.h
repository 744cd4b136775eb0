#pragma once
// Names of enumeration members, registered once beside the enumeration.
//
//     namespace flow {
//     enum class CameraEM { StopShake = 0, StartShake = 1 };
//     SQUAD_ENUM_NAMES(CameraEM, StopShake, StartShake)
//     }
//
// The macro must be written in the enumeration's own namespace (the table is found by argument-
// dependent lookup) and list member names only, without values. Nothing is allocated: the table
// is a constant holding views into the stringised member list.
#include <array>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace framework {

template <class E, std::size_t N>
struct EnumNameTable {
    std::array<E, N> Values{};
    std::array<std::string_view, N> Names{};
    bool Dense = false;  // Values[i] == i for every i: look-up by index

    constexpr const std::string_view* Find(E value) const {
        auto raw = static_cast<long long>(value);
        if (Dense) return (raw >= 0 && raw < static_cast<long long>(N)) ? &Names[static_cast<std::size_t>(raw)] : nullptr;
        for (std::size_t i = 0; i < N; ++i)
            if (Values[i] == value) return &Names[i];
        return nullptr;
    }
};

namespace detail {
constexpr bool IsNameSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

template <class E, std::size_t N>
constexpr EnumNameTable<E, N> MakeEnumNameTable(std::string_view list, std::array<E, N> values) {
    EnumNameTable<E, N> table;
    table.Values = values;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < N; ++i) {
        std::size_t end = list.find(',', begin);
        if (end == std::string_view::npos) end = list.size();
        std::size_t first = begin, last = end;
        while (first < last && IsNameSpace(list[first])) ++first;
        while (last > first && IsNameSpace(list[last - 1])) --last;
        table.Names[i] = list.substr(first, last - first);
        begin = end + 1;
    }
    table.Dense = true;
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<long long>(values[i]) != static_cast<long long>(i)) table.Dense = false;
    return table;
}
}  // namespace detail

// An enumeration whose member names were registered with SQUAD_ENUM_NAMES.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { SquadEnumNames(value); };

// The registered table of E (Values and Names in declaration order).
template <NamedEnum E>
constexpr const auto& EnumMembers() { return SquadEnumNames(E{}); }

// The member name of a value, or empty when the value has no member.
template <NamedEnum E>
constexpr std::string_view EnumMemberName(E value) {
    const std::string_view* name = SquadEnumNames(value).Find(value);
    return name ? *name : std::string_view{};
}

// The text an enum value stands for: its member name, or its number's text for a value
// without a member. Holds the number's text itself, so keep it alive while its View is used.
class EnumText {
public:
    template <NamedEnum E>
    explicit EnumText(E value) {
        if (const std::string_view* name = SquadEnumNames(value).Find(value)) {
            _view = *name;
        } else {
            _number = std::to_string(static_cast<long long>(value));
            _view = _number;
        }
    }
    EnumText(const EnumText&) = delete;
    EnumText& operator=(const EnumText&) = delete;

    std::string_view View() const { return _view; }

private:
    std::string _number;
    std::string_view _view;
};

template <NamedEnum E>
std::string ToString(E value) { return std::string(EnumText(value).View()); }

}  // namespace framework

#define SQUAD_ENUM_NAMES(Enum, ...)                                                                   \
    inline constexpr auto SquadEnumNamesOf##Enum = ::framework::detail::MakeEnumNameTable(           \
        ::std::string_view(#__VA_ARGS__), [] {                                                          \
            using enum Enum;                                                                          \
            return ::std::array{__VA_ARGS__};                                                         \
        }());                                                                                         \
    constexpr const auto& SquadEnumNames(Enum) { return SquadEnumNamesOf##Enum; }
