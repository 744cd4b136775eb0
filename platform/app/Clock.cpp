/*
 * Turns calendar dates, the system clock and moments given as text into one count of ticks.
 * DateTimeTicks does the calendar arithmetic, and ParseClockMoment ends there for a full date,
 * while an offset is applied to the caller's nowTicks instead. SystemClock starts from the Unix
 * time and shifts it by the zone's offset, so its result compares directly with a parsed date.
 */
#include "platform/app/Clock.h"

#include <chrono>
#include <ctime>

namespace platform {

int64_t DateTimeTicks(int year, int month, int day, int hour, int minute, int second) {
    // Days since 0001-01-01 by the days-from-civil method (years counted from March).
    int64_t y = year - (month <= 2 ? 1 : 0);
    // Division truncates toward zero, so a negative y is lowered by 399 first to round down:
    // January of year 0 has y = -1, which gives era -1 and yearOfEra 399.
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yearOfEra = y - era * 400;
    // Counting from March puts the leap day at the year's end, and 153 days per five months gives
    // the days before each month. 0001-01-01 has month index 10, so (1530 + 2) / 5 = 306, which
    // the subtraction below brings to day 0.
    int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    int64_t daysSince0000March = era * 146097 + dayOfEra;
    int64_t days = daysSince0000March - 306;  // 0000-03-01 is 306 days before 0001-01-01
    return days * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond;
}

int64_t SystemClock::LocalNowTicks() const {
    auto now = std::chrono::system_clock::now();
    int64_t ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>>(
                        now.time_since_epoch())
                        .count();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // tm_gmtoff is the offset in force at this moment, summer time included; at UTC+2 it is 7200
    // and adds 72,000,000,000 ticks.
    localtime_r(&seconds, &local);
    return kTicksAtUnixEpoch + ticks + static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

}  // namespace platform

namespace platform {

std::optional<int64_t> ParseClockMoment(std::string_view text, int64_t nowTicks) {
    if (text.empty()) return std::nullopt;
    auto digits = [](std::string_view s, size_t at, size_t count, int& out) {
        if (at + count > s.size()) return false;
        out = 0;
        for (size_t i = at; i < at + count; ++i) {
            if (s[i] < '0' || s[i] > '9') return false;
            out = out * 10 + (s[i] - '0');
        }
        return true;
    };
    if (text[0] == '+' || text[0] == '-') {
        int64_t unit = kTicksPerSecond;
        std::string_view number = text.substr(1);
        if (!number.empty()) {
            char last = number.back();
            if (last == 'd' || last == 'h' || last == 'm' || last == 's') {
                unit = last == 'd' ? kTicksPerDay : last == 'h' ? 3600 * kTicksPerSecond
                                                   : last == 'm' ? 60 * kTicksPerSecond : kTicksPerSecond;
                number.remove_suffix(1);
            }
        }
        // Nine digits at most keep value inside an int; a lone sign or a bare unit such as "+d"
        // leaves no digits and is refused.
        if (number.empty() || number.size() > 9) return std::nullopt;
        int value = 0;
        if (!digits(number, 0, number.size(), value)) return std::nullopt;
        int64_t offset = static_cast<int64_t>(value) * unit;
        return text[0] == '+' ? nowTicks + offset : nowTicks - offset;
    }
    int year, month, day, hour, minute, second = 0;
    // The digits lambda checks its own bounds, but the size test has to come before text[4] is
    // read.
    if (!digits(text, 0, 4, year) || text.size() < 16 || text[4] != '-' || !digits(text, 5, 2, month) ||
        text[7] != '-' || !digits(text, 8, 2, day) || (text[10] != 'T' && text[10] != ' ') ||
        !digits(text, 11, 2, hour) || text[13] != ':' || !digits(text, 14, 2, minute))
        return std::nullopt;
    size_t end = 16;
    if (end < text.size() && text[end] == ':') {
        if (!digits(text, 17, 2, second)) return std::nullopt;
        end = 19;
    }
    if (end < text.size() && text[end] == 'Z') ++end;
    if (end != text.size()) return std::nullopt;
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1] || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;
    return DateTimeTicks(year, month, day, hour, minute, second);
}

}  // namespace platform
