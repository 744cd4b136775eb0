/*
 * Keeps the table of named operations that can be called on objects and searches it by name and
 * target.
 */
#include "platform/reflect/Operations.h"

#include <deque>

#include "platform/core/Component.h"
#include "platform/core/SceneNode.h"

namespace platform {

namespace {
// Built on first use, so registrars running during static initialisation can fill it. A deque
// keeps elements in place on push_back, so pointers from Find survive later registrations.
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

}  // namespace platform
