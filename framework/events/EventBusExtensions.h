#pragma once
// Conveniences over the typed bus.
#include <memory>
#include <string>
#include <string_view>

#include "framework/events/EventBus.h"

namespace framework {

// Publish eventBase with the event type IEvent: only subscribers of IEvent receive it.
inline void Publish(const std::shared_ptr<IEvent>& eventBase, IEventBus& eventBus) { eventBus.Publish<IEvent>(eventBase); }
inline void PublishAsync(std::shared_ptr<IEvent> eventBase, IEventBus& eventBus) {
    eventBus.PublishAsync<IEvent>(std::move(eventBase));
}
inline void PublishAsync(std::shared_ptr<IEvent> eventBase, IEventBus& eventBus, AsyncCallback callback) {
    eventBus.PublishAsync<IEvent>(std::move(eventBase), std::move(callback));
}
inline void Unsubscribe(const SubscriptionToken& token, IEventBus& eventBus) { eventBus.Unsubscribe(token); }

// Calls action for CustomEvents whose Key equals key (other keys are not this subscriber's).
inline SubscriptionResult Subscribe(EventBus& bus, std::string_view key, Action<> action) {
    if (!action) throw ArgumentNullException("action");
    return bus.Subscribe<CustomEvent>(Action<CustomEvent&>([key = std::string(key), action](CustomEvent& e) {
        if (e.Key() == key) action();
    }));
}
// Subscribes action to every ObjectEvent (an ObjectEvent has no key to compare).
inline SubscriptionResult Subscribe(EventBus& bus, std::string_view /*key*/, Action<ObjectEvent&> action) {
    return bus.Subscribe<ObjectEvent>(std::move(action));
}

// Calls action for every element of *elements in order; nothing for a null sequence.
template <class Sequence, class F>
void Each(const Sequence* elements, F&& action) {
    if (!elements) return;
    for (const auto& element : *elements) action(element);
}

}  // namespace framework
