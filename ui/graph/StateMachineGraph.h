#pragma once
// The popup flow as a state machine authored as a node graph: each node is a state, a state ends
// by choosing one of its output ports and the state connected to that port runs next. Listener
// states are extra entry points that take control whenever their event is published.
//
// The runtime state (current state, listener subscriptions) lives on the graph asset itself, so
// one graph asset serves one executor at a time (UIGraphExecutor claims it).
// Main thread only; states that complete inside Run() chain as nested calls.
#include <functional>
#include <string>
#include <vector>

#include "framework/events/EventDisposal.h"
#include "framework/events/Signal.h"
#include "platform/graph/NodeGraph.h"

namespace ui {

class State;
class StartupSceneNode;

// The value type of a port field; `Data` has no role in the flow.
struct StateTransition {
    std::string Data;
    virtual ~StateTransition() = default;
    virtual void VisitFields(platform::FieldVisitor& v) { v.Field("Data", Data); }
};

// An exit port of a popup node: `Target` names the popup exit (CloseWithTransition) it follows.
struct PopupTransition : StateTransition {
    std::string Target;
    void VisitFields(platform::FieldVisitor& v) override {
        StateTransition::VisitFields(v);
        v.Field("Target", Target);
    }
};

class StateMachineGraph : public platform::NodeGraph {
public:
    State* CurrentState = nullptr;

    void Initialize();
    void RunFromStart();
    void SetState(State* state);
    void Dispose();

    // How deep synchronously completing states may chain before the graph is taken to loop.
    static constexpr int kMaxChain = 256;

private:
    void OnStateCompleted(State& state);
    framework::EventDisposal _eventDisposal;
    framework::DisposeContainer _completedListener;
    StartupSceneNode* _startNode = nullptr;
    int _nesting = 0;  // states running inside each other's completion
};

// The graph kind the popup-graph executor runs.
class PopupsGraph : public StateMachineGraph {};

class State : public platform::GraphNode {
public:
    framework::Signal<State&> Completed;
    bool IsDone = false;
    State* NextState = nullptr;
    std::vector<State*> NextStates;

    virtual void Initialize();
    virtual void Run() = 0;
    // The owning graph; throws "Cannot use state out of state machine" for another graph kind.
    StateMachineGraph& Graph() const;

protected:
    // Completes through `output` (null: logs "output is null" and stays).
    void Complete(platform::NodePort* output);
    void Complete(const std::string& outputName) { Complete(GetOutputPort(outputName)); }
    virtual void OnEnded() {}

private:
    StateMachineGraph* _stateMachine = nullptr;
};

// An extra entry point: when its event fires, the machine switches to it and it completes at once
// through "Output".
class EventListenerState : public State {
public:
    StateTransition Output;
    void DeclarePorts(platform::PortSet& p) override { p.Output("Output"); }
    void Run() override { Complete("Output"); }
    // Subscribes to the state's event so that onSelected(this) runs when it fires.
    virtual void Subscribe(std::function<void(State&)> onSelected, framework::EventDisposal& disposal) = 0;
};

class StartupSceneNode : public State {
public:
    StateTransition Output;
    void DeclarePorts(platform::PortSet& p) override { p.Output("Output"); }
    void Run() override { Complete("Output"); }
};

}  // namespace ui
