#pragma once
// The states of the popup flow other than popups: conditions, waits, event invokers and listeners.
#include <memory>
#include <string>

#include "flow/events/GameStatesEM.h"
#include "ui/graph/StateMachineGraph.h"

namespace ui {

// A question the graph asks (chosen per node in content by "$type").
class ICondition {
public:
    virtual ~ICondition() = default;
    virtual bool Check() = 0;
    virtual void VisitFields(platform::FieldVisitor& v) { (void)v; }
};

// True when the terms of use were accepted: the saved int "LicenseAccept" (default 0) is not 0.
class EulaAcceptedCondition : public ICondition {
public:
    bool Check() override;
};

class ConditionState : public State {
public:
    StateTransition Input, True, False;
    std::unique_ptr<ICondition> Condition;
    void VisitFields(platform::FieldVisitor& v) override;
    void DeclarePorts(platform::PortSet& p) override;
    void Run() override;
};

// Waits `Second` seconds of real (unscaled) time on the persistent routine host, then completes
// through "OnTimeout".
class WaitTime : public State {
public:
    float Second = 0;
    StateTransition StartTimer, OnTimeout;
    void VisitFields(platform::FieldVisitor& v) override;
    void DeclarePorts(platform::PortSet& p) override;
    void Run() override;

private:
    // A wait still pending when the node goes completes nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Publishes an event and does not complete: the machine rests here until a listener takes over.
class EventInvokerState : public State {
public:
    StateTransition Input;
    void DeclarePorts(platform::PortSet& p) override { p.Input("Input"); }
};

class CustomEventInvokerState : public EventInvokerState {
public:
    std::string EventKey;
    void VisitFields(platform::FieldVisitor& v) override;
    void Run() override;
};

class GameStatesInvokerState : public EventInvokerState {
public:
    flow::GameStatesEM GameState = flow::GameStatesEM::Paused;
    void VisitFields(platform::FieldVisitor& v) override;
    void Run() override;
};

class GameStatesListenerState : public EventListenerState {
public:
    flow::GameStatesEM GameState = flow::GameStatesEM::Paused;
    void VisitFields(platform::FieldVisitor& v) override;
    void Subscribe(std::function<void(State&)> onSelected, framework::EventDisposal& disposal) override;
};

class VoidEventListenerState : public EventListenerState {
public:
    std::string EventKey;
    void VisitFields(platform::FieldVisitor& v) override;
    void Subscribe(std::function<void(State&)> onSelected, framework::EventDisposal& disposal) override;
};

}  // namespace ui
