/*
 * Ties components placed in content to EventManager: a listener forwards its event to a callback
 * list while enabled, and a sender raises its event on request. The registrations at the end run
 * during static initialisation and make the components, the Send operation and the event names
 * available to content.
 */
#include "flow/events/MainEventBridges.h"

#include "framework/events/EventManager.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace framework {

void MainEventListener::OnEnable() {
    // The event is read here, so changing _event while enabled has no effect until the next
    // enable.
    _disposal.Add(EventManager::Add(_event, Action<>([this] { _callback.Invoke(); })));
}

void MainEventListener::OnDisable() { _disposal.Dispose(); }

void MainEventListener::VisitFields(platform::FieldVisitor& v) {
    v.Field("_event", _event);
    v.Field("_callback", _callback);
}

void MainEventSender::Send() { EventManager::Invoke(_event); }

void MainEventSender::VisitFields(platform::FieldVisitor& v) { v.Field("_event", _event); }

}  // namespace framework

SQUAD_REGISTER_COMPONENT(framework::MainEventListener);
SQUAD_REGISTER_COMPONENT(framework::MainEventSender);
SQUAD_REGISTER_OPERATION(framework::MainEventSender, "Send", &framework::MainEventSender::Send);

// Content names MainEnumEvent members by name; the names come from the enumeration's own table.
SQUAD_DETAIL_REGISTRAR([] {
    // An enumeration that is already registered keeps its first table.
    if (::platform::TypeRegistry::FindEnum(typeid(flow::MainEnumEvent))) return;
    ::platform::EnumInfo info;
    info.type = typeid(flow::MainEnumEvent);
    const auto& table = framework::EnumMembers<flow::MainEnumEvent>();
    for (size_t i = 0; i < table.Values.size(); ++i)
        info.members.emplace_back(static_cast<int64_t>(table.Values[i]), std::string(table.Names[i]));
    ::platform::TypeRegistry::RegisterEnum(std::move(info));
});
