#include "platform/reflect/Operations.h"

#include <deque>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"

namespace platform {

namespace {
std::deque<OperationInfo>& Ops() {
    static std::deque<OperationInfo> ops;
    return ops;
}
}  // namespace

// Operations every node and component offers to callback lists.
SQUAD_REGISTER_OPERATION(SceneNode, "SetActive", &SceneNode::SetActive);
SQUAD_REGISTER_OPERATION(SceneNode, "Destroy", &SceneNode::Destroy);
SQUAD_REGISTER_OPERATION(Component, "SetEnabled", &Component::SetEnabled);

void Operations::Register(OperationInfo info) { Ops().push_back(std::move(info)); }

const OperationInfo* Operations::Find(const Object* target, std::string_view name) {
    if (!target) return nullptr;
    for (const auto& op : Ops())
        if (op.name == name && op.accepts(target)) return &op;
    return nullptr;
}

void CallbackList::Invoke() const {
    for (const CallbackEntry& e : entries) {
        Object* target = e.target.Get();
        if (!target) {
            Log::Warning("CallbackList: target of '" + e.operation + "' is gone, skipped");
            continue;
        }
        const OperationInfo* op = Operations::Find(target, e.operation);
        if (!op) {
            Log::Warning("CallbackList: no operation '" + e.operation + "' on " + target->Name() + ", skipped");
            continue;
        }
        if (!op->call(target, e.arg))
            Log::Warning("CallbackList: argument of '" + e.operation + "' does not fit, skipped");
    }
    // A listener may remove listeners: iterate over a copy.
    auto listeners = listeners_;
    for (auto& l : listeners) l.second();
}

CallbackList::ListenerId CallbackList::AddListener(std::function<void()> listener) {
    ListenerId id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void CallbackList::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

}  // namespace platform
