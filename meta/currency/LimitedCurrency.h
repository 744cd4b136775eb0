#pragma once
// A stored currency with an upper limit on writes: a write stores min(value, MaxCount), clamped
// at 0 as usual. Reads are not clamped: a stored value (or StartCount) above MaxCount is returned
// as it is until the next write.
#include <cstdint>

#include "meta/currency/Currency.h"

namespace meta {

class LimitedCurrency : public Currency {
public:
    int32_t MaxCount = 0;

    using Currency::Count;
    void Count(int32_t value) override;

    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace meta
