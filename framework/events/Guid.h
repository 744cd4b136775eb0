#pragma once
// A random 128-bit identifier (version 4 layout). The all-zero value is the empty Guid.
#include <cstdint>
#include <string>

namespace framework {

struct Guid {
    uint64_t High = 0;
    uint64_t Low = 0;

    // A fresh random Guid; safe to call from any thread.
    static Guid NewGuid();
    bool IsEmpty() const { return High == 0 && Low == 0; }
    // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" in lower-case hex.
    std::string ToString() const;

    bool operator==(const Guid&) const = default;
};

}  // namespace framework
