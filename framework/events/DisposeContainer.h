#pragma once
// An undo object: holds one action (for example "remove this handler") and runs it once.
// Copies share one state, so a container kept in a bag and by its maker is still undone once.
#include <memory>

#include "framework/events/Delegate.h"

namespace framework {

class EventDisposal;

class DisposeContainer {
public:
    DisposeContainer() = default;  // empty: Invoke does nothing
    explicit DisposeContainer(Action<> disposeAction);

    // Runs the action if there is one and forgets it; later calls (on any copy) do nothing.
    // The action is forgotten before it runs, so an action that throws is not retried.
    void Invoke();
    bool IsEmpty() const { return !_state || !_state->_disposeAction; }

    // Adds this container to the bag and returns it (for `EventManager::Add(...).AddTo(_disposal)`).
    DisposeContainer AddTo(EventDisposal& disposal) const;

private:
    struct State {
        Action<> _disposeAction;
    };
    std::shared_ptr<State> _state;
};

}  // namespace framework
