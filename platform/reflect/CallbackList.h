#pragma once
// An editor-wired list of calls: each entry names a target (a node or a component), an operation
// registered for the target's type (see Operations.h) and an optional argument. Code may add
// runtime listeners as well. Invoke() runs the wired entries in order, then the listeners.
#include <cstdint>
#include <functional>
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

    // Runs every entry in order (a gone target or unknown operation is skipped with a warning),
    // then every runtime listener in the order added.
    void Invoke() const;

    ListenerId AddListener(std::function<void()> listener);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

private:
    std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace platform
