/*
 * Runs undo actions at most once each, singly or from a bag emptied front to back.
 */
#include "framework/events/EventDisposal.h"

namespace framework {

DisposeContainer::DisposeContainer(Action<> disposeAction)
    : _state(std::make_shared<State>(State{std::move(disposeAction)})) {}

void DisposeContainer::Invoke() {
    if (!_state || !_state->_disposeAction) return;
    // Copies share one state, so it is emptied before the action runs: a repeated or re-entrant
    // call through another copy does nothing.
    Action<> action = std::move(_state->_disposeAction);
    _state->_disposeAction = nullptr;
    action();
}

DisposeContainer DisposeContainer::AddTo(EventDisposal& disposal) const {
    disposal.Add(*this);
    return *this;
}

EventDisposal::~EventDisposal() { Dispose(); }

void EventDisposal::Add(DisposeContainer container) { _disposeActions.push_back(std::move(container)); }

void EventDisposal::Dispose() {
    while (!_disposeActions.empty()) {
        // Leaves the queue before it runs, so the action may add containers or call Dispose again.
        DisposeContainer container = std::move(_disposeActions.front());
        _disposeActions.pop_front();
        container.Invoke();
    }
}

DisposeContainer EventDisposalExtension::AddTo(DisposeContainer container, EventDisposal& disposal) {
    disposal.Add(container);
    return container;
}

}  // namespace framework
