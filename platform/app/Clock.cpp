#include "platform/app/Clock.h"

#include <chrono>
#include <ctime>

namespace platform {

int64_t DateTimeTicks(int year, int month, int day, int hour, int minute, int second) {
    // Days since 0001-01-01 by the days-from-civil method (years counted from March).
    int64_t y = year - (month <= 2 ? 1 : 0);
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yearOfEra = y - era * 400;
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
    localtime_r(&seconds, &local);
    return kTicksAtUnixEpoch + ticks + static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

}  // namespace platform
