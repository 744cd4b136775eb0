#pragma once
// General-purpose event assets: a data asset per event (loaded by path, one object per path), that
// notifies the listeners registered with it when invoked. Listener components register while they
// are enabled; sender components invoke. The listener set starts empty each time the asset loads.
//
//     Content "Events/OnCoins.json": { "$type": "IntEvent", "_value": 5 }
//     intEvent->Invoke();        // every registered IGameEventListener<int> gets 5
#include "framework/channels/ListenerSet.h"
#include "framework/config/DataAsset.h"

namespace framework {

template <class T>
class IGameEventListener {
public:
    virtual ~IGameEventListener() = default;
    virtual void OnEventInvoked(T item) = 0;
};

template <class T>
class IGameEventSender {
public:
    virtual ~IGameEventSender() = default;
    virtual void Send(T item) = 0;
};

template <class T>
class GameEventBase : public DataAsset {
public:
    // Notifies every registered listener once (see ListenerSet for errors and changes meanwhile).
    void Invoke(T item) {
        _listeners.ForEach([&item](IGameEventListener<T>& listener) { listener.OnEventInvoked(item); });
    }
    // A listener already registered is not added twice.
    void RegisterListener(IGameEventListener<T>& listener) { _listeners.Add(listener); }
    // An absent listener: nothing happens.
    void UnregisterListener(IGameEventListener<T>& listener) { _listeners.Remove(listener); }
    size_t ListenerCount() const { return _listeners.Count(); }

private:
    ListenerSet<IGameEventListener<T>> _listeners;
};

}  // namespace framework
