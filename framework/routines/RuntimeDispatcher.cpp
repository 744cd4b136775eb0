#include "framework/routines/RuntimeDispatcher.h"

namespace framework {

RuntimeDispatcher& RuntimeDispatcher::CreateAtStartup() {
    platform::SceneNode* node = platform::SceneNode::Create(NodeName);
    auto* dispatcher = node->AddComponent<RuntimeDispatcher>();
    node->MarkPersistent();
    return *dispatcher;
}

}  // namespace framework
