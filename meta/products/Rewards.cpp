/*
 * Pays out rewards and exposes their fields to a visitor. TakeReward resolves its currency or
 * event at the moment of taking, so an unset one is simply passed over. A chest forwards the call
 * to its children, which may be chests themselves. The registrations at the end tie each class to
 * IReward.
 */
#include "meta/products/Rewards.h"

#include "framework/events/EventManager.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"

namespace meta {

void CurrencyReward::TakeReward() {
    // The setter takes a total, not a change: with a balance of 20 and Count 5 it receives 25.
    if (auto currency = Сurrency.Get()) currency->Count(currency->Count() + Count);
}

void CurrencyReward::VisitFields(platform::FieldVisitor& v) {
    v.Field("Сurrency", Сurrency.Path());
    v.Field("Count", Count);
}

void CustomEventReward::TakeReward() { framework::EventManager::Invoke(_eventKey); }

void CustomEventReward::VisitFields(platform::FieldVisitor& v) { v.Field("_eventKey", _eventKey); }

void IntEventReward::TakeReward() {
    if (auto event = _event.Get()) event->Invoke();
}

void IntEventReward::VisitFields(platform::FieldVisitor& v) { v.Field("_event", _event.Path()); }

void VoidEventReward::TakeReward() {
    if (auto event = _event.Get()) event->Invoke();
}

void VoidEventReward::VisitFields(platform::FieldVisitor& v) { v.Field("_event", _event.Path()); }

void ChestReward::TakeReward() {
    // Empty slots are skipped, so one unset child does not stop those after it.
    for (auto& reward : Rewards)
        if (reward) reward->TakeReward();
}

void ChestReward::VisitFields(platform::FieldVisitor& v) { v.Field("Rewards", Rewards); }

}  // namespace meta

SQUAD_REGISTER_POLYMORPHIC(meta::IReward, meta::CurrencyReward);
SQUAD_REGISTER_POLYMORPHIC(meta::IReward, meta::CustomEventReward);
SQUAD_REGISTER_POLYMORPHIC(meta::IReward, meta::IntEventReward);
SQUAD_REGISTER_POLYMORPHIC(meta::IReward, meta::VoidEventReward);
SQUAD_REGISTER_POLYMORPHIC(meta::IReward, meta::ChestReward);
