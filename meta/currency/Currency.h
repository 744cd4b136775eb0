#pragma once
// A currency: a named count of something the player owns (coins, gems, keys). The count lives in
// the save facade under "Currency." + the asset's name (PrefsKey), so every asset of one name
// shares one count; nothing is cached, every read asks the save facade.
//
// Writing clamps negative values to 0 and then raises CountChanged with the clamped new count
// minus the count before (0 when the same value is written again). The currency never refuses a
// write: whether a price is affordable is decided by the caller before spending.
//
// Content: "Currencies/<Name>.json" with StartCount and ShopIcon; LimitedCurrency and
// RuntimeCurrency files name their kind with "$type". Main thread only.
#include <cstdint>
#include <string>

#include "framework/events/Signal.h"
#include "meta/assets/MetaAsset.h"

namespace meta {

class Currency : public MetaAsset {
public:
    // The notification of a change: the new count minus the count before (negative when it fell).
    using CurrencyDifferentChange = framework::Signal<int>;

    // The count before the currency was ever stored.
    int32_t StartCount = 0;
    // Picture path shown beside amounts of this currency in price and reward views.
    std::string ShopIcon;
    // Raised after every write, synchronously and in subscription order, inside the setter.
    CurrencyDifferentChange CountChanged;

    // "Currency." + Name(): the store key of the count.
    std::string PrefsKey() const { return "Currency." + Name(); }

    // The stored count; StartCount when nothing is stored.
    virtual int32_t Count() const;
    // Stores max(value, 0) and notifies.
    virtual void Count(int32_t value);

    void VisitFields(platform::FieldVisitor& v) override;

protected:
    // Raises CountChanged with `different` when anyone is subscribed.
    void InvokeCountChangeEvent(int different);
    // The stored-currency write: clamp at 0, save, notify.
    void StoreCount(int32_t value);
    // now - before in 32-bit arithmetic.
    static int Difference(int32_t now, int32_t before);
};

}  // namespace meta
