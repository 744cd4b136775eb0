/*
 * Finds or creates the persistent container node and its children, and owns two process-wide
 * tables: instances by type, and the names of marked classes. The tables are function-local
 * statics reached through accessors, while the container is cached in a file-level Ref.
 */
#include "framework/config/SingletonUtility.h"

#include "platform/core/Engine.h"

namespace framework {

namespace {
platform::Ref<platform::SceneNode> g_singletonRoot;

// Made on first use, because registrars in other source files add to it during static
// initialisation, when file-level objects here may not exist yet.
std::vector<std::pair<std::string, bool>>& Marked() {
    static std::vector<std::pair<std::string, bool>> marked;
    return marked;
}
}  // namespace

platform::SceneNode& SingletonUtility::GetSingletonContainer() {
    if (platform::SceneNode* cached = g_singletonRoot.Get()) return *cached;
    platform::SceneNode* root = nullptr;
    for (platform::SceneNode* candidate : platform::Engine::Current().AllRoots())
        if (candidate->Name() == RootSingletonName) {
            root = candidate;
            break;
        }
    if (!root) root = platform::SceneNode::Create(RootSingletonName);
    root->MarkPersistent();
    g_singletonRoot = root;
    return *root;
}

platform::SceneNode& SingletonUtility::GetOrCreateSingletonChildObject(const std::string& childName) {
    platform::SceneNode& container = GetSingletonContainer();
    for (size_t i = 0; i < container.ChildCount(); ++i) {
        platform::SceneNode* child = container.GetChild(i);
        // A child already asked to be destroyed is passed over, so the caller gets a fresh node
        // instead of one about to vanish.
        if (child->Name() == childName && !child->IsDestroyRequested()) return *child;
    }
    return *platform::SceneNode::Create(childName, &container);
}

std::mutex& SingletonUtility::InstancesLock() {
    static std::mutex lock;
    return lock;
}

std::unordered_map<std::type_index, std::shared_ptr<void>>& SingletonUtility::Instances() {
    static std::unordered_map<std::type_index, std::shared_ptr<void>> instances;
    return instances;
}

void SingletonAttribute::Register(std::string simpleName, bool isAbstract) {
    Marked().emplace_back(std::move(simpleName), isAbstract);
}

std::vector<std::string> SingletonAttribute::GetListOfSingletonClassNames() {
    std::vector<std::string> names;
    // Duplicates are kept: a class registered twice is listed twice.
    for (const auto& [name, isAbstract] : Marked())
        if (!isAbstract) names.push_back(name);
    return names;
}

}  // namespace framework
