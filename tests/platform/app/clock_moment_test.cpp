/*
 * Checks that ParseClockMoment turns absolute ISO text, or an offset from a given now, into ticks,
 * and returns nullopt for text it cannot accept.
 */
#include <gtest/gtest.h>

#include "platform/app/Clock.h"

namespace {

using platform::DateTimeTicks;
using platform::kTicksPerDay;
using platform::kTicksPerSecond;
using platform::ParseClockMoment;

TEST(ClockMoment, ReadsIsoMomentsAndOffsets) {
    // Passing a fixed now makes the offset rows exact; the absolute rows do not depend on it.
    const int64_t now = DateTimeTicks(2025, 3, 1, 9);
    struct Case {
        const char* text;
        std::optional<int64_t> expected;
    };
    // A bare offset counts seconds, so +86400 is one day, while d, h and m scale it: +5m is 300
    // seconds. Refused are a sign without digits, an unknown unit, a huge count, month 13, hour 24
    // and a zone offset.
    const Case cases[] = {
        {"2025-03-02T09:00:00Z", DateTimeTicks(2025, 3, 2, 9)},
        {"2025-03-02T09:00", DateTimeTicks(2025, 3, 2, 9)},
        {"2024-02-29 23:59:59", DateTimeTicks(2024, 2, 29, 23, 59, 59)},
        {"+86400", now + kTicksPerDay},
        {"-2d", now - 2 * kTicksPerDay},
        {"+36h", now + 36 * 3600 * kTicksPerSecond},
        {"+5m", now + 300 * kTicksPerSecond},
        {"", std::nullopt},
        {"tomorrow", std::nullopt},
        {"+", std::nullopt},
        {"+1x", std::nullopt},
        {"+9999999999", std::nullopt},
        {"2025-13-01T00:00", std::nullopt},
        {"2025-03-01T24:00", std::nullopt},
        {"2025-03-01T09:00:00+02:00", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseClockMoment(c.text, now), c.expected) << c.text;
}

}  // namespace
