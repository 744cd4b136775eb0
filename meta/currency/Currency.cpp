/*
 * Keeps a count in the save store and reports each change to subscribers. StoreCount reads the old
 * count before it saves, because the difference could not be worked out afterwards, and it
 * notifies last.
 */
#include "meta/currency/Currency.h"

#include <algorithm>

#include "persistence/SaveManager.h"
#include "platform/reflect/FieldVisitor.h"

namespace meta {

int32_t Currency::Count() const { return persistence::SaveManager::Load<int32_t>(PrefsKey(), StartCount); }

void Currency::Count(int32_t value) { StoreCount(value); }

void Currency::StoreCount(int32_t value) {
    // The qualified call skips overrides and reads the stored count. With 5 stored, writing -3
    // stores 0 and reports -5.
    int32_t old = Currency::Count();
    value = std::max(value, 0);
    persistence::SaveManager::Save<int32_t>(PrefsKey(), value);
    InvokeCountChangeEvent(Difference(value, old));
}

void Currency::InvokeCountChangeEvent(int different) {
    if (CountChanged.HasHandlers()) CountChanged.Invoke(different);
}

int Currency::Difference(int32_t now, int32_t before) {
    // Wraps like the 32-bit subtraction it stands for instead of overflowing.
    return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(before));
}

void Currency::VisitFields(platform::FieldVisitor& v) {
    v.Field("StartCount", StartCount);
    v.Field("ShopIcon", ShopIcon);
}

}  // namespace meta

SQUAD_META_ASSET(meta::Currency, meta::Currency);
