#pragma once
// Templates: node trees loaded from content (e.g. "Levels/Level1", "Prefabs/Unit") and copied
// into scenes. A template is parsed and checked once when loaded (Resources::Load<Template>);
// it keeps an inactive prototype tree outside every scene, and each copy clones it.
//
// Copies: the copy's components are new objects (Awake/OnEnable run when it becomes active);
// node and component references that point inside the original point into the copy, others
// keep their target; callback-list targets are remapped the same way. Destroying the copy's
// root destroys its subtree.
#include <memory>
#include <string>

#include "platform/math/Quat.h"
#include "platform/math/Vector.h"

namespace platform {

class SceneNode;
class Scene;
namespace detail {
struct TemplateAccess;
}

class Template {
public:
    // Parses a template file (throws ContentError). `name` is the path used in errors.
    static std::shared_ptr<Template> FromJson(const std::string& text, const std::string& name);
    ~Template();

    const std::string& Name() const { return name_; }
    // The prototype root (inactive, outside every scene): read it, never change it.
    const SceneNode& Root() const { return *root_; }
    // The authored active flag of the root (copies take it).
    bool RootActive() const { return rootActive_; }

private:
    Template() = default;
    std::string name_;
    std::unique_ptr<Scene> holder_;
    SceneNode* root_ = nullptr;
    bool rootActive_ = true;  // the prototype root is kept inactive; copies take this flag
    friend struct detail::TemplateAccess;
    friend SceneNode* Instantiate(const Template&, SceneNode*);
    friend SceneNode* Instantiate(const Template&, Vec3, Quat, SceneNode*);
};

// A copy as a child of `parent` keeping the template's local placement (parent space), or as a
// root of the active scene when `parent` is null.
SceneNode* Instantiate(const Template& source, SceneNode* parent = nullptr);
SceneNode* Instantiate(const Template& source, Vec3 worldPosition, Quat worldRotation, SceneNode* parent = nullptr);
// A copy of a live node and its subtree, under the same rules.
SceneNode* Instantiate(const SceneNode& original, SceneNode* parent = nullptr);
SceneNode* Instantiate(const SceneNode& original, Vec3 worldPosition, Quat worldRotation, SceneNode* parent = nullptr);

}  // namespace platform
