/*
 * Delivers events to the subscriptions stored under their type. A stored list is never edited:
 * subscribing and unsubscribing build a changed copy under the lock and swap it in. Publishing
 * takes the current list under the lock and calls the handlers after releasing it, so a handler
 * may change subscriptions without disturbing the loop.
 */
#include "framework/events/EventBus.h"

#include "platform/core/TaskPool.h"

namespace framework {

const std::shared_ptr<EventBusConfiguration>& EventBusConfiguration::Default() {
    // Allocated once and never freed, so the default stays valid even while other statics are
    // being destroyed.
    static const auto* instance = new std::shared_ptr<EventBusConfiguration>(std::make_shared<EventBusConfiguration>());
    return *instance;
}

EventBus::EventBus(std::shared_ptr<IEventBusConfiguration> configuration)
    : _eventBusConfiguration(configuration ? std::move(configuration) : EventBusConfiguration::Default()) {}

SubscriptionResult EventBus::SubscribeTo(std::type_index eventType, const SubscriptionMaker& make) {
    std::lock_guard lock(SubscriptionsLock);
    SubscriptionToken token(Guid::NewGuid(), eventType);
    auto& list = _subscriptions[eventType];
    auto grown = list ? std::make_shared<SubscriptionList>(*list) : std::make_shared<SubscriptionList>();
    // If make throws, the stored list is unchanged, though a new type may be left with a null
    // slot; readers therefore check for null.
    grown->push_back(make(token));
    list = std::move(grown);
    return SubscriptionResult{token, DisposeContainer()};
}

void EventBus::Unsubscribe(const SubscriptionToken& token) {
    if (token.IsEmpty()) throw ArgumentNullException("token");
    std::lock_guard lock(SubscriptionsLock);
    auto it = _subscriptions.find(token.EventItemType());
    if (it == _subscriptions.end() || !it->second) return;
    const SubscriptionList& current = *it->second;
    for (size_t i = 0; i < current.size(); ++i) {
        if (current[i]->SubscriptionToken().Token() == token.Token()) {
            auto shrunk = std::make_shared<SubscriptionList>(current);
            shrunk->erase(shrunk->begin() + static_cast<std::ptrdiff_t>(i));
            it->second = std::move(shrunk);
            return;
        }
    }
}

void EventBus::PublishTo(std::type_index eventType, IEvent& eventItem) {
    // Holding this pointer keeps the list alive through the loop. A handler removed meanwhile can
    // still get this event, and one added meanwhile waits for the next.
    std::shared_ptr<const SubscriptionList> copy;
    {
        std::lock_guard lock(SubscriptionsLock);
        auto it = _subscriptions.find(eventType);
        if (it != _subscriptions.end()) copy = it->second;
    }
    if (!copy) return;
    for (const auto& subscription : *copy) {
        try {
            subscription->Publish(eventItem);
        } catch (...) {
            // Rethrowing skips the remaining subscriptions; otherwise the exception is dropped and
            // the next one is called.
            if (_eventBusConfiguration->ThrowSubscriberException()) throw;
        }
    }
}

void EventBus::StartAsync(std::function<void()> publish, AsyncCallback callback) {
    platform::TaskPool::Shared().Submit([publish = std::move(publish), callback = std::move(callback)] {
        AsyncResult result;
        try {
            publish();
            result.Result = true;
        } catch (...) {
            result.Status = AsyncResult::State::Faulted;
            result.Exception = std::current_exception();
        }
        // Called after success and failure alike, outside the try, so an exception from the
        // callback is not recorded as a publish fault.
        if (callback) callback(result);
    });
}

}  // namespace framework
