#pragma once
// A currency that lives only in memory for the current run: it starts at StartCount when first
// used, is never written to the store and is not clamped (a negative count stays negative). The
// count lasts as long as the asset object stays loaded.
#include <cstdint>
#include <optional>

#include "meta/currency/Currency.h"

namespace meta {

class RuntimeCurrency : public Currency {
public:
    int32_t Count() const override;
    void Count(int32_t value) override;

private:
    mutable std::optional<int32_t> _count;  // empty until first used
};

}  // namespace meta
