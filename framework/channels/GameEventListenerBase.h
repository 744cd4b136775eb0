#pragma once
// A listener component of the general-purpose event assets: registered with `_gameEvent` exactly
// while enabled, it answers each invocation by invoking its editor-wired response with the value.
// Without an event set it does nothing.
//
//     { "type": "IntListener", "_gameEvent": "Events/OnCoins",
//       "_editorEventResponse": [{ "target": "Hud:CoinsView", "operation": "Show" }] }
#include <memory>

#include "framework/channels/AssetLink.h"
#include "framework/channels/GameEventBase.h"
#include "framework/channels/Responses.h"
#include "platform/core/Component.h"
#include "platform/reflect/FieldVisitor.h"

namespace framework {

template <class T, class E, class UER>
class GameEventListenerBase : public platform::Component, public IGameEventListener<T> {
public:
    AssetLink<E> _gameEvent;
    UER _editorEventResponse;

    void OnEnable() override {
        _registered = _gameEvent.Get();
        if (_registered) _registered->RegisterListener(*this);
    }
    void OnDisable() override {
        if (_registered) _registered->UnregisterListener(*this);
        _registered.reset();
    }
    void OnEventInvoked(T item) override { Respond(item); }

    void VisitFields(platform::FieldVisitor& v) override {
        v.Field("_gameEvent", _gameEvent.Path());
        v.Field("_editorEventResponse", _editorEventResponse);
    }

protected:
    virtual void Respond(const T& item) = 0;

private:
    std::shared_ptr<E> _registered;  // the asset registered with while enabled
};

}  // namespace framework
