#pragma once
// Sender components of the general-purpose event assets: public operations bound to buttons and
// other editor-wired responses ("Send"). Without an event set they do nothing.
#include "framework/channels/AssetLink.h"
#include "framework/channels/GameEvents.h"
#include "platform/core/Component.h"
#include "platform/reflect/FieldVisitor.h"

namespace framework {

template <class T, class TE>
class GameEventSender : public platform::Component, public IGameEventSender<T> {
public:
    AssetLink<TE> _event;

    void Send(T item) override {
        if (auto asset = _event.Get()) asset->Invoke(item);
    }
    void VisitFields(platform::FieldVisitor& v) override { v.Field("_event", _event.Path()); }
};

class VoidSender : public GameEventSender<Void, VoidEvent> {
public:
    using GameEventSender<Void, VoidEvent>::Send;
    // The form wired to buttons.
    void Send() { Send(Void{}); }
};

}  // namespace framework
