#pragma once
// Listener components of the event-module integration.
//
// GenericEventListenerView: registered with `_event` (any IRegisteredEvent<T>; in content the
// path of an event asset) exactly while enabled; answers with its editor-wired response.
//
// EventListenerView: a list of containers, each chosen per object in content with "$type":
//     { "type": "EventListenerView", "Events": [
//         { "$type": "GameEventContainer", "_event": "Events/Opened",
//           "_editorEventResponse": [{ "target": "Panel", "operation": "SetActive", "arg": true }] },
//         { "$type": "SingleEventContainer", "Name": "Win", "Action": [ ... ] } ] }
// When enabled it subscribes every container in list order, when disabled it unsubscribes them
// in list order.
#include <memory>
#include <string>
#include <vector>

#include "framework/channels/AssetLink.h"
#include "framework/channels/RegisteredGameEvent.h"
#include "framework/channels/Responses.h"
#include "framework/events/EventDisposal.h"
#include "framework/events/ListenerContracts.h"
#include "platform/core/Component.h"
#include "platform/reflect/FieldVisitor.h"

namespace framework::integration {

template <class T, class E, class UER, class Asset>
class GenericEventListenerView : public platform::Component, public IEventListener<T> {
public:
    AssetLink<Asset, E> _event;
    UER _editorEventResponse;

    void OnEnable() override { Subscribe(); }
    void OnDisable() override { Unsubscribe(); }

    void Subscribe() override {
        if (_registered) return;  // already registered with it
        _registered = _event.Get();
        if (_registered) _registered->RegisterListener(*this);
    }
    void Unsubscribe() override {
        if (_registered) _registered->UnregisterListener(*this);
        _registered.reset();
    }
    void OnEventInvoked(const T& item) override { Respond(item); }

    void VisitFields(platform::FieldVisitor& v) override {
        v.Field("_event", _event.Path());
        v.Field("_editorEventResponse", _editorEventResponse);
    }

protected:
    virtual void Respond(const T& item) = 0;

private:
    std::shared_ptr<E> _registered;
};

class VoidListenerView
    : public GenericEventListenerView<Void, IRegisteredEvent<Void>, VoidResponseEvent, VoidGameEvent> {
protected:
    void Respond(const Void&) override { _editorEventResponse.Invoke(); }
};

// The base of the containers of EventListenerView (the kinds content picks with "$type").
class EventListenerContainer : public IEventListenerContainer<Void> {
public:
    virtual void VisitFields(platform::FieldVisitor& v) = 0;
};

// Registered with a VoidGameEvent; the event is required: Subscribe without one throws
// std::invalid_argument "GameEventContainer: _event is not set".
class GameEventContainer : public EventListenerContainer {
public:
    AssetLink<VoidGameEvent> _event;
    platform::CallbackList _editorEventResponse;

    void Subscribe() override;
    void Unsubscribe() override;
    void OnEventInvoked(const Void& item) override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    std::shared_ptr<VoidGameEvent> _registered;
};

// Hears the object-array channel of EventManager under the text key `Name`
// (EventManager::InvokeArray(Name, ...), or Invoke with an enum member named Name and an array),
// ignores the array and runs `Action`. The argument-less channel of that key does not reach it.
class SingleEventContainer : public EventListenerContainer {
public:
    std::string Name;
    platform::CallbackList Action;
    EventDisposal Disposal;

    void Subscribe() override;
    void Unsubscribe() override;
    void OnEventInvoked(const Void& item) override;
    void VisitFields(platform::FieldVisitor& v) override;
};

class EventListenerView : public platform::Component, public IEventListener<> {
public:
    std::vector<std::unique_ptr<EventListenerContainer>> Events;

    void OnEnable() override { Subscribe(); }
    void OnDisable() override { Unsubscribe(); }
    // A container that fails to subscribe is logged as an error and skipped.
    void Subscribe() override;
    void Unsubscribe() override;
    void VisitFields(platform::FieldVisitor& v) override;
};

// Framework sender of a registered event, for buttons ("Send"); content type name
// "RegisteredVoidSender" (the general-purpose VoidSender owns the plain name).
class VoidSender : public platform::Component, public IEventSender<> {
public:
    AssetLink<VoidGameEvent, IRegisteredEvent<Void>> _event;

    // Invokes `_event` with the empty Void; nothing when no event is set.
    void Send() override;
    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace framework::integration
