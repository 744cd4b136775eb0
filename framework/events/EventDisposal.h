#pragma once
// A bag of undo objects that a subscriber fills as it subscribes and empties in one call when it
// goes away (disabled or destroyed). Main thread only.
#include <deque>

#include "framework/events/DisposeContainer.h"

namespace framework {

class EventDisposal {
public:
    EventDisposal() = default;
    // Disposes whatever is still in the bag: a handler must not outlive the object it calls.
    ~EventDisposal();
    EventDisposal(const EventDisposal&) = delete;
    EventDisposal& operator=(const EventDisposal&) = delete;

    void Add(DisposeContainer container);

    // Undoes the containers in the order they were added, including any added while disposing.
    // The bag can be filled and disposed again any number of times.
    void Dispose();

    bool IsEmpty() const { return _disposeActions.empty(); }

private:
    std::deque<DisposeContainer> _disposeActions;
};

struct EventDisposalExtension {
    // Adds container to disposal and returns the same container.
    static DisposeContainer AddTo(DisposeContainer container, EventDisposal& disposal);
};

}  // namespace framework
