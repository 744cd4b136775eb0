/*
 * Drives the flow from state to state. Initialize finds the start node and subscribes the
 * listeners, then RunFromStart enters the first state. A state that completes stores its successor
 * in `NextState` and raises `Completed`, which brings control back to SetState for the next one.
 * Events enter through SetState as well, so a listener can replace the current state while that is
 * still waiting.
 */
#include "ui/graph/StateMachineGraph.h"

#include <stdexcept>

#include "platform/core/Log.h"

namespace ui {

void StateMachineGraph::Initialize() {
    // Subscriptions of an earlier Initialize go first; otherwise one event would select its
    // listener twice.
    _eventDisposal.Dispose();
    _startNode = nullptr;
    // The first start node in node order wins; further ones are ignored.
    for (const auto& node : Nodes())
        if (auto* start = dynamic_cast<StartupSceneNode*>(node.get())) {
            _startNode = start;
            break;
        }
    for (const auto& node : Nodes()) {
        if (auto* state = dynamic_cast<State*>(node.get())) state->Initialize();
        if (auto* listener = dynamic_cast<EventListenerState*>(node.get()))
            listener->Subscribe([this](State& selected) { SetState(&selected); }, _eventDisposal);
    }
}

void StateMachineGraph::RunFromStart() {
    if (!_startNode) {
        platform::Log::Error("start node not found in the graph" + (Source().empty() ? "" : " (" + Source() + ")"));
        return;  // nothing to run
    }
    SetState(_startNode);
}

void StateMachineGraph::SetState(State* state) {
    // The state being left is unhooked before the switch, so its late completion cannot move the
    // machine.
    _completedListener.Invoke();
    CurrentState = state;
    if (!state) return;
    // `_nesting` counts the Run calls now on the stack: with 256 of them active, the next state is
    // refused.
    if (_nesting >= kMaxChain) {
        // States that complete at once, connected in a ring (or a listener whose chain publishes
        // its own event), would recurse without end: the machine stops instead.
        platform::Log::Error("the graph loops: more than " + std::to_string(kMaxChain) +
                             " states completed inside each other; stopped at node \"" + state->id + "\"");
        CurrentState = nullptr;
        return;
    }
    // Subscribed before Run, because a state may complete inside Run and its signal would
    // otherwise be missed.
    _completedListener = state->Completed.Add([this](State& s) { OnStateCompleted(s); });
    ++_nesting;
    try {
        state->Run();
    } catch (...) {
        // The count is restored on an exception too, or later runs would reach the limit early.
        --_nesting;
        throw;
    }
    --_nesting;
}

void StateMachineGraph::OnStateCompleted(State& state) {
    if (&state != CurrentState) return;
    // A null NextState leaves the machine without a current state until a listener selects one.
    SetState(state.NextState);
}

void StateMachineGraph::Dispose() {
    _completedListener.Invoke();
    CurrentState = nullptr;
    _startNode = nullptr;
    _eventDisposal.Dispose();
}

void State::Initialize() {
    _stateMachine = dynamic_cast<StateMachineGraph*>(GraphNode::Graph());
    NextStates.clear();
    // Unconnected outputs add null, so an index in `NextStates` matches the index of the output.
    for (platform::NodePort* out : Outputs()) {
        platform::NodePort* to = out->FirstConnection();
        NextStates.push_back(to ? dynamic_cast<State*>(&to->Node()) : nullptr);
    }
}

StateMachineGraph& State::Graph() const {
    auto* graph = dynamic_cast<StateMachineGraph*>(GraphNode::Graph());
    if (!graph) throw std::logic_error("Cannot use state out of state machine");
    return *graph;
}

void State::Complete(platform::NodePort* output) {
    if (!output) {
        platform::Log::Error("output is null");
        return;
    }
    platform::NodePort* to = output->FirstConnection();
    NextState = to ? dynamic_cast<State*>(&to->Node()) : nullptr;
    if (!NextState)
        // An authoring error: the machine stops (no current state) rather than run nothing forever.
        platform::Log::Error("output \"" + output->Name() + "\" of node \"" + id + "\" leads to no state");
    IsDone = true;
    // The order matters: `NextState` is already set when `Completed` fires, since the machine
    // reads it there, and OnEnded cleans up before the next state runs inside that call.
    OnEnded();
    Completed.Invoke(*this);
}

}  // namespace ui
