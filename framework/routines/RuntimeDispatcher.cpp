/*
 * Builds the shared routine host on its own persistent node; each call makes a new one without
 * looking for an existing host.
 */
#include "framework/routines/RuntimeDispatcher.h"

#include "platform/reflect/TypeRegistry.h"

namespace framework {

RuntimeDispatcher& RuntimeDispatcher::CreateAtStartup() {
    platform::SceneNode* node = platform::SceneNode::Create(NodeName);
    auto* dispatcher = node->AddComponent<RuntimeDispatcher>();
    node->MarkPersistent();
    return *dispatcher;
}

}  // namespace framework

SQUAD_REGISTER_COMPONENT(framework::RuntimeDispatcher);
