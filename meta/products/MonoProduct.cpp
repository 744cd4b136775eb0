/*
 * Lets scene events check and buy the product this component holds, through the operations
 * registered by name below. Buy tests the price itself instead of calling CanBuy, so it raises
 * neither Events.CanBuy nor Events.CannotBuy.
 */
#include "meta/products/MonoProduct.h"

#include "persistence/SaveScope.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace meta {

void ProductEvents::VisitFields(platform::FieldVisitor& v) {
    v.Field("Buy", Buy);
    v.Field("CannotBuy", CannotBuy);
    v.Field("CanBuy", CanBuy);
}

bool MonoProduct::CanBuy() {
    // Kept in a local so that the event raised and the value returned come from the same check.
    const bool canBuy = Product.CanBuy();
    (canBuy ? Events.CanBuy : Events.CannotBuy).Invoke();
    return canBuy;
}

void MonoProduct::Buy() {
    IPrice* price = Product.Price();
    if (price && !price->IsCanBuy()) return;
    {
        // The inner block closes this scope before Events.Buy is raised, so the handlers run
        // outside the purchase's commit.
        persistence::SaveScope purchase;  // the payment and the reward are saved together
        if (price) price->Buy();
        if (IReward* reward = Product.Reward()) reward->TakeReward();
    }
    Events.Buy.Invoke();
}

void MonoProduct::VisitFields(platform::FieldVisitor& v) {
    v.Field("Product", Product);
    v.Field("Events", Events);
}

}  // namespace meta

SQUAD_REGISTER_COMPONENT(meta::MonoProduct);
SQUAD_REGISTER_OPERATION(meta::MonoProduct, "Buy", &meta::MonoProduct::Buy);
SQUAD_REGISTER_OPERATION(meta::MonoProduct, "CanBuy", &meta::MonoProduct::CanBuy);
