/*
 * Owns a scene's root nodes and looks nodes up by slash-separated path, passing over roots whose
 * destruction was requested.
 */
#include "platform/core/Scene.h"

#include "platform/core/SceneNode.h"

namespace platform {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
Scene::~Scene() { roots_.clear(); }

std::vector<SceneNode*> Scene::Roots() const {
    std::vector<SceneNode*> out;
    for (const auto& r : roots_)
        if (!r->IsDestroyRequested()) out.push_back(r.get());
    return out;
}

SceneNode* Scene::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->Name() != first || r->IsDestroyRequested()) continue;
        if (slash == std::string::npos) return r.get();
        // For "A/B/C" this looks up "B/C" under a root named "A". Roots may share a name, so a
        // miss moves on to the next.
        if (SceneNode* n = r->Find(std::string_view(path).substr(slash + 1))) return n;
    }
    return nullptr;
}

}  // namespace platform
