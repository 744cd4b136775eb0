#pragma once
// Keyed scene bridges to EventManager for the flow's MainEnumEvent.
//
// MainEventListener: while enabled, hears `_event` (EventManager::Invoke(member), or the text key
// equal to the member's name) and runs `_callback`; disabled, it hears nothing.
// MainEventSender: `Send()` (wired to buttons) raises `_event` through EventManager.
//
//     { "type": "MainEventSender", "_event": "NextLevel" }
#include "flow/events/MainEnumEvent.h"
#include "framework/events/EventDisposal.h"
#include "platform/core/Component.h"
#include "platform/reflect/CallbackList.h"

namespace framework {

class MainEventListener : public platform::Component {
public:
    flow::MainEnumEvent _event = flow::MainEnumEvent::NextLevel;
    platform::CallbackList _callback;

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(platform::FieldVisitor& v) override;

private:
    EventDisposal _disposal;
};

class MainEventSender : public platform::Component {
public:
    flow::MainEnumEvent _event = flow::MainEnumEvent::NextLevel;

    void Send();
    void VisitFields(platform::FieldVisitor& v) override;
};

}  // namespace framework
