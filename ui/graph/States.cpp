/*
 * Implements the non-popup states and registers them for use in graphs. Conditions complete inside
 * Run, waits complete later from a routine, and invokers publish an event without completing.
 * Listeners turn a published event into a call of the callback the graph gave them, which makes
 * them the current state. An invoker and a listener are thus linked by an equal event key, not by
 * a port connection.
 */
#include "ui/graph/States.h"

#include <cstdint>

#include "framework/events/EventManager.h"
#include "framework/routines/RuntimeDispatcher.h"
#include "persistence/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "ui/popups/LicensePopup.h"

namespace ui {

SQUAD_REGISTER_ENUM(flow::GameStatesEM, {flow::GameStatesEM::Paused, "Paused"}, {flow::GameStatesEM::EndGame, "EndGame"},
                    {flow::GameStatesEM::StartGame, "StartGame"}, {flow::GameStatesEM::OnWin, "OnWin"},
                    {flow::GameStatesEM::OnFail, "OnFail"});
SQUAD_REGISTER_POLYMORPHIC(ICondition, EulaAcceptedCondition);
SQUAD_REGISTER_GRAPH_NODE(StartupSceneNode);
SQUAD_REGISTER_GRAPH_NODE(ConditionState);
SQUAD_REGISTER_GRAPH_NODE(WaitTime);
SQUAD_REGISTER_GRAPH_NODE(CustomEventInvokerState);
SQUAD_REGISTER_GRAPH_NODE(GameStatesInvokerState);
SQUAD_REGISTER_GRAPH_NODE(GameStatesListenerState);
SQUAD_REGISTER_GRAPH_NODE(VoidEventListenerState);
SQUAD_REGISTER_GRAPH(PopupsGraph);

bool EulaAcceptedCondition::Check() {
    return persistence::SaveManager::Load(LicensePopup::LicenseAcceptKey, int32_t(0)) != 0;
}

void ConditionState::VisitFields(platform::FieldVisitor& v) {
    State::VisitFields(v);
    v.Field("Condition", Condition);
}

// The port names must match the strings passed to Complete in Run, since outputs are looked up by
// name.
void ConditionState::DeclarePorts(platform::PortSet& p) {
    p.Input("Input");
    p.Output("True");
    p.Output("False");
}

void ConditionState::Run() {
    // A node without a condition still completes, so the flow goes on instead of stopping here.
    if (!Condition) {
        platform::Log::Error("condition node \"" + id + "\" has no Condition; taking \"False\"");
        Complete("False");
        return;
    }
    Complete(Condition->Check() ? "True" : "False");
}

void WaitTime::VisitFields(platform::FieldVisitor& v) {
    State::VisitFields(v);
    v.Field("Second", Second);
}

void WaitTime::DeclarePorts(platform::PortSet& p) {
    p.Input("StartTimer");
    p.Output("OnTimeout");
}

namespace {
// Both parameters are taken by value: the coroutine keeps its own copies across the wait, where
// references could outlive the caller's arguments.
platform::Routine WaitThen(float seconds, std::function<void()> then) {
    co_await platform::Wait::SecondsRealtime(seconds);
    then();
}
}  // namespace

void WaitTime::Run() {
    framework::RuntimeDispatcher* host = framework::RuntimeDispatcher::Instance();
    if (!host) {
        platform::Log::Error("wait node \"" + id + "\": no routine host; the wait never ends");
        return;
    }
    // The routine belongs to the host and can outlast this node. The weak pointer expires with
    // `_alive`, so the callback tests it before it touches `this`.
    std::weak_ptr<bool> alive = _alive;
    host->StartRoutine(WaitThen(Second, [this, alive] {
        // If the machine has meanwhile moved to another state, it is no longer subscribed here and
        // this completion does not move it.
        if (alive.lock()) Complete("OnTimeout");
    }));
}

void CustomEventInvokerState::VisitFields(platform::FieldVisitor& v) {
    // EventInvokerState adds no fields of its own, so calling State directly skips nothing; a
    // field added there would need this call changed.
    State::VisitFields(v);
    v.Field("EventKey", EventKey);
}

// A listener on the same key can switch the machine inside this call, so the next state may run
// before Run returns.
void CustomEventInvokerState::Run() { framework::EventManager::Invoke(EventKey); }

void GameStatesInvokerState::VisitFields(platform::FieldVisitor& v) {
    State::VisitFields(v);
    v.Field("GameState", GameState);
}

// Keyed by the enum value, so it pairs with GameStatesListenerState nodes set to the same value.
void GameStatesInvokerState::Run() { framework::EventManager::Invoke(GameState); }

void GameStatesListenerState::VisitFields(platform::FieldVisitor& v) {
    State::VisitFields(v);
    v.Field("GameState", GameState);
}

void GameStatesListenerState::Subscribe(std::function<void(State&)> onSelected, framework::EventDisposal& disposal) {
    // The action holds a raw `this`, so the subscription must end before the node does; the graph
    // ends it through `disposal` in Dispose or on the next Initialize.
    disposal.Add(framework::EventManager::Add(GameState, framework::Action<>([this, onSelected] { onSelected(*this); })));
}

void VoidEventListenerState::VisitFields(platform::FieldVisitor& v) {
    State::VisitFields(v);
    v.Field("EventKey", EventKey);
}

void VoidEventListenerState::Subscribe(std::function<void(State&)> onSelected, framework::EventDisposal& disposal) {
    // The same arrangement with a string key, the counterpart of CustomEventInvokerState.
    disposal.Add(framework::EventManager::Add(EventKey, framework::Action<>([this, onSelected] { onSelected(*this); })));
}

}  // namespace ui
