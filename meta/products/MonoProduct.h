#pragma once
// A product placed in a scene, bought by buttons and editor-wired events.
//
// Buy(): when the product has a price that cannot be paid, nothing happens (no event); otherwise
// the price (if any: a missing price counts as free) is paid, the reward (if any) taken and
// Events.Buy raised. CanBuy(): the product's CanBuy, raising Events.CanBuy or Events.CannotBuy.
#include "meta/products/Product.h"
#include "platform/core/Component.h"
#include "platform/reflect/CallbackList.h"

namespace meta {

struct ProductEvents {
    platform::CallbackList Buy;
    platform::CallbackList CannotBuy;
    platform::CallbackList CanBuy;

    void VisitFields(platform::FieldVisitor& v);
};

class MonoProduct : public platform::Component {
public:
    meta::Product Product;
    ProductEvents Events;

    bool CanBuy();
    void Buy();
    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace meta
