#pragma once
// An editor-wired list of calls: each entry names a target (a node or a component), an operation
// registered for the target's type (see Operations.h) and an optional argument. Code may add
// runtime listeners as well. Invoke() runs the wired entries in order, then the listeners.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

// The optional argument of a wired call: none, bool, int, float, text or an object reference.
using CallbackArg = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

struct CallbackEntry {
    Ref<Object> target;     // a SceneNode or a Component
    std::string operation;  // registered operation name, e.g. "SetActive"
    CallbackArg arg;
};

class CallbackList {
public:
    using ListenerId = uint64_t;

    std::vector<CallbackEntry> entries;  // wired in content; copied with templates

    CallbackList() = default;
    // A copy takes the entries and the listeners not removed; never a running invocation.
    CallbackList(const CallbackList& other);
    CallbackList& operator=(const CallbackList& other);
    ~CallbackList();

    // Runs every entry in order (a gone target or unknown operation is skipped with a warning),
    // then every runtime listener in the order added. No heap allocation. A listener may add or
    // remove listeners, invoke the list again or destroy it: a listener added during the call
    // runs from the next call on, a removed one is not called again (its callable lives on
    // until the outermost call returns), and after the list is destroyed the listeners of the
    // running calls still run from storage the outermost call keeps.
    void Invoke() const;
    // The listeners alone, without the wired entries.
    void InvokeListeners() const;

    ListenerId AddListener(std::function<void()> listener);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners();
    size_t ListenerCount() const { return live_; }

private:
    struct Listener {
        ListenerId id = 0;  // 0: removed, dropped when no call runs
        std::function<void()> call;
    };
    // Each listener on a heap node of its own: adding during a call may move the pointers but
    // never the callable that runs.
    using Storage = std::vector<std::unique_ptr<Listener>>;
    struct Invocation;  // a running call, on its caller's stack

    static void RunListeners(const Invocation& call);
    void DropRemoved() const;
    // Hands the storage to the running calls before this list is destroyed or overwritten.
    void RetireStorage();

    mutable Storage listeners_;  // compacted by the outermost call that saw a removal
    size_t live_ = 0;
    mutable bool removedWhileRunning_ = false;
    mutable Invocation* running_ = nullptr;  // the innermost running call
    ListenerId nextId_ = 1;
};

}  // namespace platform
