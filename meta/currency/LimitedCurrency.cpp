/*
 * Caps a write at MaxCount before the shared StoreCount applies the lower bound, saves and
 * notifies.
 */
#include "meta/currency/LimitedCurrency.h"

#include <algorithm>

#include "platform/reflect/FieldVisitor.h"

namespace meta {

// With MaxCount 10 and 8 stored, writing 12 stores 10 and reports 2.
void LimitedCurrency::Count(int32_t value) { StoreCount(std::min(value, MaxCount)); }

void LimitedCurrency::VisitFields(platform::FieldVisitor& v) {
    Currency::VisitFields(v);
    v.Field("MaxCount", MaxCount);
}

}  // namespace meta

SQUAD_META_ASSET(meta::LimitedCurrency, meta::Currency);
