#pragma once
// A loaded scene: a name, a build index (-1 when not in the build list) and ordered root nodes.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class SceneNode;

class Scene final : public Object {
public:
    Scene(std::string name, int buildIndex);
    ~Scene() override;

    std::string Name() const override { return name_; }
    int BuildIndex() const { return buildIndex_; }
    bool IsLoaded() const { return loaded_; }
    void SetLoaded(bool loaded) { loaded_ = loaded; }
    size_t RootCount() const { return roots_.size(); }
    SceneNode* GetRoot(size_t i) const { return roots_[i].get(); }
    std::vector<SceneNode*> Roots() const;
    // Finds a root by name, then a '/'-separated path below it.
    SceneNode* Find(const std::string& path) const;

private:
    friend class SceneNode;
    friend class Engine;
    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<SceneNode>> roots_;
};

}  // namespace platform
