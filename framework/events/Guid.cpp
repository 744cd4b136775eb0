/*
 * Makes random version 4 identifiers from a per-thread generator and formats them as hex text.
 */
#include "framework/events/Guid.h"

#include <cstdio>
#include <random>

namespace framework {

Guid Guid::NewGuid() {
    // One generator per thread: no lock, and seeded from the system's entropy source.
    thread_local std::mt19937_64 generator{[] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }()};
    Guid guid{generator(), generator()};
    guid.High = (guid.High & ~uint64_t{0xF000}) | uint64_t{0x4000};               // version 4
    // Only the top two bits change, to binary 10, so the fourth printed group starts with 8, 9, a
    // or b.
    guid.Low = (guid.Low & ~(uint64_t{0xC} << 60)) | (uint64_t{0x8} << 60);        // variant 1
    return guid;
}

std::string Guid::ToString() const {
    // Holds 32 hex digits, 4 hyphens and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", unsigned(High >> 32), unsigned((High >> 16) & 0xFFFF),
                  unsigned(High & 0xFFFF), unsigned(Low >> 48), static_cast<unsigned long long>(Low & 0xFFFFFFFFFFFFull));
    return text;
}

}  // namespace framework
