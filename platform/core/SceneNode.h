#pragma once
// A node of the scene graph: placement (local and world), parent and ordered children, name,
// tag, layer, active flag, and the components attached to it. Scenes own their root nodes; a
// node owns its children and components. Keep nodes across frames through Ref<SceneNode>.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Quat.h"
#include "platform/math/Vector.h"

namespace platform {

class Component;
class Scene;

class SceneNode final : public Object {
public:
    // Creates a node under `parent` (local placement zero), or as a root of the active scene.
    static SceneNode* Create(std::string name, SceneNode* parent = nullptr);
    // Creates a root node of the given scene.
    static SceneNode* CreateIn(Scene& scene, std::string name);
    ~SceneNode() override;

    std::string Name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // ---- activation ----
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // ---- hierarchy ----
    SceneNode* Parent() const { return parent_; }
    Scene* GetScene() const { return scene_; }
    size_t ChildCount() const { return children_.size(); }
    SceneNode* GetChild(size_t index) const { return children_[index].get(); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Re-parents; with keepWorld the world placement stays, else the local values are kept.
    // A null parent makes the node a root of its scene. Parenting a node under itself or its own
    // descendant trips SQUAD_ASSERT (and is ignored). Under a node whose destruction was requested,
    // the node is destroyed with it (see Lifecycle.h).
    void SetParent(SceneNode* parent, bool keepWorld = true);
    bool IsChildOf(const SceneNode* ancestor) const;  // true for the node itself too
    SceneNode* Root();
    // Finds a descendant by a '/'-separated path of child names ("Body/Head").
    SceneNode* Find(std::string_view path) const;
    // A '/'-separated path from the scene root to this node.
    std::string Path() const;

    // ---- placement ----
    Vec3 LocalPosition() const { return localPosition_; }
    Quat LocalRotation() const { return localRotation_; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        MarkWorldDirty();
    }
    void SetLocalRotation(Quat q) {
        localRotation_ = q.Normalized();
        MarkWorldDirty();
    }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        MarkWorldDirty();
    }
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }

    // World placement, composed from the local placements up the parent chain. Cached: the
    // chain is walked again only after a local placement or parent of this node or of an
    // ancestor changed.
    Vec3 Position() const {
        if (!parent_) return localPosition_;
        if (worldDirty_) UpdateWorld();
        return worldPosition_;
    }
    Quat Rotation() const {
        if (!parent_) return localRotation_;
        if (worldDirty_) UpdateWorld();
        return worldRotation_;
    }
    Vec3 LossyScale() const {  // product of the scales up the chain (no shear)
        if (!parent_) return localScale_;
        if (worldDirty_) UpdateWorld();
        return worldScale_;
    }
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    void SetPositionAndRotation(Vec3 world, Quat rotation) { SetPosition(world); SetRotation(rotation); }
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());
    void Translate(Vec3 delta, bool worldSpace = false);
    void Rotate(Vec3 eulerDeg, bool worldSpace = false);
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }

    // ---- components ----
    // Adding to a node whose destruction was requested trips SQUAD_ASSERT (the component is then
    // born destroyed and never wakes up).
    template <class T, class... Args> T* AddComponent(Args&&... args);
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Calls `call` for each active and enabled component, in order. The list is read first: a
    // component the call adds is not reached, one it destroys or disables is skipped.
    void ForEachActiveComponent(const std::function<void(Component&)>& call) const;

    // Requests destruction of this node, its children and components at the end of the frame.
    void Destroy();
    // Moves this root node to the scene of objects that survive scene changes.
    void MarkPersistent();
    // Moves this node (made a root, local placement kept) to the end of `scene`'s roots.
    void MoveToScene(Scene& scene);

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    explicit SceneNode(std::string name);

    void AttachTo(SceneNode* parent, Scene* scene);  // ownership moves elsewhere by the caller
    std::unique_ptr<SceneNode> DetachOwned();
    void SetSceneRecursive(Scene* scene);
    // After a change of parent or scene: joins or leaves a destroyed tree, refreshes activation.
    void AfterMove();
    void RefreshHierarchyActive();
    void MarkDestroyRequested();
    // Invalidates the cached world placement of this node and its descendants. A clean node
    // always has clean ancestors, so the walk stops at the first node already dirty.
    void MarkWorldDirty() {
        if (!worldDirty_) PropagateWorldDirty();
    }
    void PropagateWorldDirty();
    void UpdateWorld() const;  // nodes with a parent only: a root's world placement is its local one

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    SceneNode* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<SceneNode>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // Beside the local placement that every setter writes: one cache line for both.
    mutable bool worldDirty_ = true;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    // World placement as last composed from the parent's; valid while !worldDirty_ (unused by roots).
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable Vec3 worldScale_{1, 1, 1};
};

}  // namespace platform

#include "platform/core/Component.h"

namespace platform {

template <class T, class... Args>
T* SceneNode::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::unique_ptr<Component>(new T(std::forward<Args>(args)...));
    component->SetCallbackMask(Component::CallbackMaskOf<T>());
    return static_cast<T*>(AddComponent(std::move(component)));
}

template <class T>
T* SceneNode::GetComponent() const {
    for (const auto& c : components_)
        if (!c->IsDestroyRequested())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneNode::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->IsDestroyRequested())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* SceneNode::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (!child->IsDestroyRequested())
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneNode::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const auto& child : children_)
        if (!child->IsDestroyRequested())
            for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* SceneNode::GetComponentInParent() const {
    for (const SceneNode* n = this; n; n = n->parent_)
        if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace platform
