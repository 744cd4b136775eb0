#pragma once
// One subscriber of a typed bus and the result of subscribing.
#include <stdexcept>
#include <utility>

#include "framework/events/Delegate.h"
#include "framework/events/DisposeContainer.h"
#include "framework/events/EventExceptions.h"
#include "framework/events/Events.h"
#include "framework/events/SubscriptionToken.h"

namespace framework {

class ISubscription {
public:
    virtual ~ISubscription() = default;
    virtual const framework::SubscriptionToken& SubscriptionToken() const = 0;
    // Delivers eventItem; fails with std::invalid_argument when it is not of the subscribed type.
    virtual void Publish(IEvent& eventItem) = 0;
};

template <class TEvent>
class Subscription final : public ISubscription {
public:
    Subscription(Action<TEvent&> action, framework::SubscriptionToken token)
        : _action(std::move(action)), _subscriptionToken(std::move(token)) {
        if (!_action) throw ArgumentNullException("action");
        if (_subscriptionToken.IsEmpty()) throw ArgumentNullException("token");
    }

    const framework::SubscriptionToken& SubscriptionToken() const override { return _subscriptionToken; }

    void Publish(IEvent& eventItem) override {
        auto* typed = dynamic_cast<TEvent*>(&eventItem);
        if (!typed) throw std::invalid_argument("Event Item is not the correct type.");
        _action(*typed);
    }

private:
    Action<TEvent&> _action;
    framework::SubscriptionToken _subscriptionToken;
};

struct SubscriptionResult {
    SubscriptionToken Token;
    DisposeContainer Container;  // left empty by the bus
};

}  // namespace framework
