#pragma once
// The typed publish-subscribe bus contract. Subscribers are filed under the event type written
// at the call (TEvent), not the run-time type of a published object: publishing a derived event
// as IEvent reaches only subscribers of IEvent.
#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>

#include "framework/events/Delegate.h"
#include "framework/events/EventExceptions.h"
#include "framework/events/Events.h"
#include "framework/events/Subscription.h"

namespace framework {

template <class T>
concept EventType = std::derived_from<T, IEvent>;

// What an asynchronous publish ended with, handed to its callback. The engine's pool never
// cancels queued work, so Canceled does not occur with EventBus; it is kept for other buses.
struct AsyncResult {
    enum class State { Finished, Faulted, Canceled };
    State Status = State::Finished;
    bool Result = false;          // true when delivery finished
    std::exception_ptr Exception;  // set when Faulted
};
using AsyncCallback = std::function<void(const AsyncResult&)>;

class IEventBus {
public:
    virtual ~IEventBus() = default;

    // Adds action for events of type TEvent. Fails with ArgumentNullException("action") for an
    // empty action. Thread-safe.
    template <EventType TEvent>
    SubscriptionResult Subscribe(Action<TEvent&> action) {
        if (!action) throw ArgumentNullException("action");
        return SubscribeTo(typeid(TEvent), [action = std::move(action)](const SubscriptionToken& token) {
            return std::shared_ptr<ISubscription>(std::make_shared<Subscription<TEvent>>(action, token));
        });
    }

    // Removes the subscription of token; an unknown token changes nothing. Fails with
    // ArgumentNullException("token") for an empty token. Thread-safe.
    virtual void Unsubscribe(const SubscriptionToken& token) = 0;

    // Delivers eventItem to the subscribers of TEvent on the caller's thread, in subscription
    // order. Fails with ArgumentNullException("eventItem") for an empty event.
    template <EventType TEvent>
    void Publish(const std::shared_ptr<TEvent>& eventItem) {
        if (!eventItem) throw ArgumentNullException("eventItem");
        PublishTo(typeid(TEvent), *eventItem);
    }

    // Publishes on a worker of the engine's task pool and returns at once. The bus must outlive
    // the delivery. With a callback, the callback runs on the worker after delivery with how it
    // ended (errors, including an empty event, end it Faulted).
    template <EventType TEvent>
    void PublishAsync(std::shared_ptr<TEvent> eventItem) { PublishAsync<TEvent>(std::move(eventItem), nullptr); }
    template <EventType TEvent>
    void PublishAsync(std::shared_ptr<TEvent> eventItem, AsyncCallback callback) {
        StartAsync([this, eventItem = std::move(eventItem)] { Publish<TEvent>(eventItem); }, std::move(callback));
    }

protected:
    using SubscriptionMaker = std::function<std::shared_ptr<ISubscription>(const SubscriptionToken&)>;
    virtual SubscriptionResult SubscribeTo(std::type_index eventType, const SubscriptionMaker& make) = 0;
    virtual void PublishTo(std::type_index eventType, IEvent& eventItem) = 0;
    virtual void StartAsync(std::function<void()> publish, AsyncCallback callback) = 0;
};

}  // namespace framework
