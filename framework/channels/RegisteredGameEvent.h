#pragma once
// Event assets of the event-module integration: data assets that implement the registration
// contract of the event module (IRegisteredEvent<T>) and its event marker (IEvent), so listener
// views and senders can refer to "any registered event" rather than to one asset type. Same
// notification rules as the general-purpose assets (see ListenerSet).
#include "framework/channels/ListenerSet.h"
#include "framework/channels/Void.h"
#include "framework/config/DataAsset.h"
#include "framework/events/Events.h"
#include "framework/events/ListenerContracts.h"

namespace framework::integration {

template <class T>
class GameEventBase : public DataAsset, public IRegisteredEvent<T>, public IEvent {
public:
    void Invoke(const T& item) override {
        _listeners.ForEach([&item](IEventListener<T>& listener) { listener.OnEventInvoked(item); });
    }
    void RegisterListener(IEventListener<T>& listener) override { _listeners.Add(listener); }
    void UnregisterListener(IEventListener<T>& listener) override { _listeners.Remove(listener); }
    size_t ListenerCount() const { return _listeners.Count(); }

private:
    ListenerSet<IEventListener<T>> _listeners;
};

class VoidGameEvent : public GameEventBase<Void> {
public:
    using GameEventBase<Void>::Invoke;
    void Invoke() { GameEventBase<Void>::Invoke(Void{}); }
};

}  // namespace framework::integration
