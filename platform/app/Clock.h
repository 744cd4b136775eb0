#pragma once
// The device's local clock in date-time ticks: 100-nanosecond units since 0001-01-01 00:00 in
// the local time zone (proleptic Gregorian calendar). Saved reward timers keep moments in this
// form, so it must not change between runs of the game.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// Ticks of 1970-01-01 00:00, the start of the system clock's count.
constexpr int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;

// Ticks of a calendar date and time (month 1-12, day 1-31; no range checks).
int64_t DateTimeTicks(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// A moment given as text, for runs that set the device clock: an ISO-8601 date and time
// ("2025-03-01T09:00:00Z", seconds and the zone letter optional; taken as the device's local
// time), or an offset from `nowTicks` in seconds, hours or days ("+86400", "-2d", "+36h").
// Returns nullopt for any other text.
std::optional<int64_t> ParseClockMoment(std::string_view text, int64_t nowTicks);

class IClock {
public:
    virtual ~IClock() = default;
    virtual int64_t LocalNowTicks() const = 0;
};

// The system clock shifted by the local zone's offset at the current moment.
class SystemClock : public IClock {
public:
    int64_t LocalNowTicks() const override;
};

// A clock that stands still until moved; for tests and scripted runs.
class ManualClock : public IClock {
public:
    explicit ManualClock(int64_t ticks = DateTimeTicks(2024, 1, 1)) : ticks_(ticks) {}
    int64_t LocalNowTicks() const override { return ticks_; }
    void Set(int64_t ticks) { ticks_ = ticks; }
    void AdvanceSeconds(double seconds) { ticks_ += static_cast<int64_t>(seconds * kTicksPerSecond); }

private:
    int64_t ticks_;
};

}  // namespace platform
