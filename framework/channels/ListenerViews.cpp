/*
 * Connects content-authored responses to event assets and to EventManager keys. EventListenerView
 * passes its subscribe and unsubscribe on to its containers, which hold their own registration and
 * run their callbacks when notified; VoidSender sits at the other end and invokes an asset.
 */
#include "framework/channels/ListenerViews.h"

#include <stdexcept>

#include "framework/events/EventManager.h"
#include "platform/core/Log.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace framework::integration {

void GameEventContainer::Subscribe() {
    if (_registered) return;
    _registered = _event.Get();
    // Throwing here leaves `_registered` null, so a later Unsubscribe does nothing and Subscribe
    // can be tried again.
    if (!_registered) throw std::invalid_argument("GameEventContainer: _event is not set");
    _registered->RegisterListener(*this);
}

void GameEventContainer::Unsubscribe() {
    // Uses the asset remembered by Subscribe, not `_event`, which may have been set to another one
    // since.
    if (_registered) _registered->UnregisterListener(*this);
    _registered.reset();
}

void GameEventContainer::OnEventInvoked(const Void&) { _editorEventResponse.Invoke(); }

void GameEventContainer::VisitFields(platform::FieldVisitor& v) {
    v.Field("_event", _event.Path());
    v.Field("_editorEventResponse", _editorEventResponse);
}

void SingleEventContainer::Subscribe() {
    // The full qualification is needed because the member `Action` hides the template of that
    // name. The lambda captures this container, so the subscription must be disposed of before the
    // container goes away.
    Disposal.Add(EventManager::Add(Name, ::framework::Action<ObjectArray&>([this](ObjectArray&) { Action.Invoke(); })));
}

void SingleEventContainer::Unsubscribe() { Disposal.Dispose(); }

// The EventManager subscription does not pass through here; its lambda invokes `Action` directly.
void SingleEventContainer::OnEventInvoked(const Void&) { Action.Invoke(); }

void SingleEventContainer::VisitFields(platform::FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Action", Action);
}

void EventListenerView::Subscribe() {
    for (auto& container : Events) {
        if (!container) continue;
        // Caught per container, so that one failure does not keep the later ones from subscribing.
        try {
            container->Subscribe();
        } catch (const std::exception& e) {
            platform::Log::Error(e.what(), this);
        }
    }
}

void EventListenerView::Unsubscribe() {
    for (auto& container : Events)
        if (container) container->Unsubscribe();
}

void EventListenerView::VisitFields(platform::FieldVisitor& v) { v.Field("Events", Events); }

void VoidSender::Send() {
    if (auto asset = _event.Get()) asset->Invoke(Void{});
}

void VoidSender::VisitFields(platform::FieldVisitor& v) { v.Field("_event", _event.Path()); }

}  // namespace framework::integration

using namespace framework::integration;

SQUAD_DATA_ASSET(framework::integration::VoidGameEvent);
SQUAD_REGISTER_COMPONENT(framework::integration::VoidListenerView);
SQUAD_REGISTER_COMPONENT(framework::integration::EventListenerView);
SQUAD_REGISTER_POLYMORPHIC(framework::integration::EventListenerContainer, framework::integration::GameEventContainer);
SQUAD_REGISTER_POLYMORPHIC(framework::integration::EventListenerContainer, framework::integration::SingleEventContainer);
// Written out by hand because the content name differs from the class name.
SQUAD_DETAIL_REGISTRAR([] {
    ::platform::TypeRegistry::RegisterComponent(
        {"RegisteredVoidSender", typeid(VoidSender), []() -> std::unique_ptr<::platform::Component> {
             auto c = std::unique_ptr<VoidSender>(new VoidSender());
             c->SetCallbackMask(::platform::Component::CallbackMaskOf<VoidSender>());
             return c;
         }});
});
SQUAD_REGISTER_OPERATION(VoidSender, "Send", &VoidSender::Send);
