/*
 * Holds the count in an optional that the first read or write fills from StartCount.
 */
#include "meta/currency/RuntimeCurrency.h"

namespace meta {

int32_t RuntimeCurrency::Count() const {
    if (!_count) _count = StartCount;
    return *_count;
}

void RuntimeCurrency::Count(int32_t value) {
    // Reading through Count() fills an empty _count, so a first write of 7 over a StartCount of 5
    // reports 2.
    int32_t old = Count();
    _count = value;
    InvokeCountChangeEvent(Difference(value, old));
}

}  // namespace meta

SQUAD_META_ASSET(meta::RuntimeCurrency, meta::Currency);
