/*
 * Keeps the scene tree consistent while nodes are created, moved, switched on or off and
 * destroyed. A move to another parent or scene first hands over ownership in the child or root
 * list, then updates parent_, the dirty flag and scene_, and ends in AfterMove, which settles
 * destruction before activation. World placement is lazy: setters store local values and mark the
 * subtree dirty, and the next read composes from the parent. Destroy marks the subtree and queues
 * it with the engine instead of freeing it on the spot.
 */
#include "platform/core/SceneNode.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/TreeVersion.h"
#include "platform/core/detail/WalkSnapshot.h"

namespace platform {

SceneNode::SceneNode(std::string name) : name_(std::move(name)) {}

SceneNode::~SceneNode() {
    // Children and components go with the node; their handles report it.
    components_.clear();
    children_.clear();
}

SceneNode* SceneNode::Create(std::string name, SceneNode* parent) {
    if (parent) {
        auto node = std::unique_ptr<SceneNode>(new SceneNode(std::move(name)));
        SceneNode* raw = node.get();
        // Only ownership moves into the list, the node stays where it is in memory, so raw remains
        // valid.
        parent->children_.push_back(std::move(node));
        raw->AttachTo(parent, parent->scene_);
        return raw;
    }
    Engine& engine = Engine::Current();
    Scene* scene = engine.ActiveScene();
    // Without an active scene one is created, so a node made without a parent still has an owner.
    if (!scene) scene = &engine.CreateScene("Untitled");
    return CreateIn(*scene, std::move(name));
}

SceneNode* SceneNode::CreateIn(Scene& scene, std::string name) {
    auto node = std::unique_ptr<SceneNode>(new SceneNode(std::move(name)));
    SceneNode* raw = node.get();
    scene.roots_.push_back(std::move(node));
    raw->AttachTo(nullptr, &scene);
    return raw;
}

void SceneNode::AttachTo(SceneNode* parent, Scene* scene) {
    parent_ = parent;
    MarkWorldDirty();
    SetSceneRecursive(scene);
    AfterMove();
}

void SceneNode::AfterMove() {
    BumpTreeVersion();
    // A child takes the answer from its parent, a root from its scene.
    bool intoDestroyed = (parent_ && parent_->destroyRequested_) || (!parent_ && scene_ && scene_->IsDestroyRequested());
    if (intoDestroyed && !destroyRequested_) {
        // Goes with the tree it joined. Marked before the activation refresh, so nothing wakes up;
        // what is awake already gets OnDisable/OnDestroy with that tree.
        MarkDestroyRequested();
        if (Engine::HasCurrent()) {
            Engine& e = Engine::Current();
            for (auto& c : components_) e.Routines().StopAll(*c);
            if (!components_.empty() || !children_.empty()) e.NoteJoinedDestroyedTree();
        }
    } else if (!intoDestroyed && destroyRequested_ && Engine::HasCurrent()) {
        // Left the tree whose destruction took it along: freed on its own at the end of the frame.
        Engine::Current().QueueDestroy(*this);
    }
    // Needed even when destruction played no part: the new parent may differ in activity, and
    // components added before the move may still have to wake up.
    RefreshHierarchyActive();
}

// Each node stores its own scene pointer, so a move has to rewrite the whole subtree.
void SceneNode::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

// Looks in the list that parent_ and scene_ point to, so it must run before either is changed. It
// leaves both as they were, and the caller must put the result into another list, because dropping
// it frees the node.
std::unique_ptr<SceneNode> SceneNode::DetachOwned() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
    if (it == list.end()) throw std::logic_error("SceneNode: node is not owned by its parent");
    // Moved out before the erase, which would otherwise destroy the node along with its list
    // entry.
    std::unique_ptr<SceneNode> owned = std::move(*it);
    list.erase(it);
    return owned;
}

void SceneNode::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshHierarchyActive();
}

void SceneNode::RefreshHierarchyActive() {
    // Reads the parent's combined flag, not its whole chain, so parents must be refreshed before
    // children. A node with activeSelf_ true under an inactive parent gets false here.
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    bool changed = now != activeInHierarchy_;
    // Stored before any callback runs, so callbacks already read the new state.
    activeInHierarchy_ = now;
    if (components_.empty() && children_.empty()) return;
    Engine* engine = Engine::HasCurrent() ? &Engine::Current() : nullptr;
    if (!now && changed && engine) {
        for (auto& c : components_) engine->Routines().StopAll(*c);
    }
    // Optional because the tree also works without a current engine; when there is one, the scope
    // lasts until this whole subtree has been visited.
    std::optional<Engine::WalkScope> walk;
    if (engine) walk.emplace(*engine);
    // The tree-change rule of Lifecycle.h: the components and children as they were when the walk
    // reached this node, each re-checked when visited; every visit recomputes from the current
    // state, so a change made by a callback (which propagates at once) is never undone.
    // Components of a freshly attached node wake up even when nothing changed.
    {
        // Lives in its own block so that its segment of the shared buffer is given back before the
        // children's segment is taken.
        detail::WalkSnapshot components(components_);
        for (size_t i = 0; i < components.Size(); ++i)
            if (Component* c = components.At<Component>(i)) c->RefreshLive();
    }
    // A callback may move a child elsewhere during the walk. The parent_ check skips it here,
    // since its own AfterMove has refreshed it under the new parent.
    detail::WalkSnapshot children(children_);
    for (size_t i = 0; i < children.Size(); ++i)
        if (SceneNode* child = children.At<SceneNode>(i); child && child->parent_ == this) child->RefreshHierarchyActive();
}

int SceneNode::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

void SceneNode::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto owned = DetachOwned();
    // Clamped after detaching, when the list is one shorter: with 3 siblings, index 5 becomes 2
    // and puts the node last, and -1 becomes 0.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, std::move(owned));
}

bool SceneNode::IsChildOf(const SceneNode* ancestor) const {
    for (const SceneNode* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

SceneNode* SceneNode::Root() {
    SceneNode* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

void SceneNode::SetParent(SceneNode* parent, bool keepWorld) {
    // Also keeps the sibling position: setting the same parent again does not send the node to the
    // end of the list.
    if (parent == parent_) return;
    bool underItself = parent && parent->IsChildOf(this);
    SQUAD_ASSERT(!underItself, "SceneNode::SetParent: cannot parent '" + Path() + "' under itself or its descendant '" +
                                   parent->Path() + "'");
    // Still needed after the assert, whose handler may return; going on would make the node its
    // own ancestor, and walks up parent_ would not end.
    if (underItself) return;
    // World values are read while parent_ is still the old parent; afterwards they would be
    // composed from the new one.
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    std::unique_ptr<SceneNode> owned = DetachOwned();
    Scene* scene = parent ? parent->scene_ : scene_;
    if (parent) parent->children_.push_back(std::move(owned));
    else scene->roots_.push_back(std::move(owned));
    parent_ = parent;
    MarkWorldDirty();
    SetSceneRecursive(scene);
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
        // Keeps the world scale on an axis where the parent's scale is 0. Otherwise a world scale
        // of 6 under a parent scale of 2 gives a local scale of 3.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        SetLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
    }
    // Comes last because it can run callbacks, which then see the final parent, scene and
    // placement.
    AfterMove();
}

// Takes the first child with a matching name at each level and does not go back to try a namesake:
// "Body/Head" fails if the first "Body" has no "Head". An empty path returns this node.
SceneNode* SceneNode::Find(std::string_view path) const {
    const SceneNode* n = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneNode* next = nullptr;
        for (const auto& c : n->children_)
            if (c->name_ == part && !c->IsDestroyRequested()) { next = c.get(); break; }
        if (!next) return nullptr;
        n = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneNode*>(n);
}

std::string SceneNode::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

// Sets its own flag before going down; children that are already dirty end the walk, as their
// descendants are dirty too.
void SceneNode::PropagateWorldDirty() {
    worldDirty_ = true;
    for (auto& c : children_) c->MarkWorldDirty();
}

// Reading the parent's placement first brings every dirty ancestor up to date. With an unrotated
// parent at x = 1 with scale 2, a local x of 3 gives 1 + 2 * 3 = 7.
void SceneNode::UpdateWorld() const {
    // The same composition as TransformPoint of the parent, so cached and walked results agree.
    worldPosition_ = parent_->TransformPoint(localPosition_);
    worldRotation_ = parent_->Rotation() * localRotation_;
    worldScale_ = Vec3::Scale(parent_->LossyScale(), localScale_);
    // A root parent computes nothing, so nothing else clears its flag; cleared, its next change
    // reaches this node again.
    parent_->worldDirty_ = false;
    worldDirty_ = false;
}

void SceneNode::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    MarkWorldDirty();
}

void SceneNode::SetRotation(Quat world) {
    // World rotation is parent * local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up.
    localRotation_ = (parent_ ? parent_->Rotation().Inverse() * world : world).Normalized();
    MarkWorldDirty();
}

Vec3 SceneNode::TransformPoint(Vec3 local) const {
    return Position() + Rotation() * Vec3::Scale(LossyScale(), local);
}

// Undoes TransformPoint in reverse order: offset, rotation, scale. A zero scale has flattened its
// axis, so that coordinate comes back as 0.
Vec3 SceneNode::InverseTransformPoint(Vec3 world) const {
    Vec3 p = Rotation().Inverse() * (world - Position());
    Vec3 s = LossyScale();
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(p.x, s.x), safeDiv(p.y, s.y), safeDiv(p.z, s.z)};
}

void SceneNode::LookAt(Vec3 worldTarget, Vec3 up) {
    Vec3 dir = worldTarget - Position();
    // A target at the node's own position gives no direction, so the rotation is left alone.
    if (dir.SqrMagnitude() > 0) SetRotation(Quat::LookRotation(dir, up));
}

void SceneNode::Translate(Vec3 delta, bool worldSpace) {
    // A local delta is turned by the node's rotation but not scaled, so its length stays the same.
    SetPosition(Position() + (worldSpace ? delta : Rotation() * delta));
}

void SceneNode::Rotate(Vec3 eulerDeg, bool worldSpace) {
    Quat r = Quat::Euler(eulerDeg);
    if (worldSpace) SetRotation(r * Rotation());
    else SetLocalRotation(localRotation_ * r);
}

Component* SceneNode::AddComponent(std::unique_ptr<Component> component) {
    SQUAD_ASSERT(!destroyRequested_, "SceneNode::AddComponent: node '" + Path() + "' is being destroyed");
    Component* raw = component.get();
    // Set before RefreshLive, which can wake the component up, so its callbacks can already reach
    // the node.
    raw->node_ = this;
    components_.push_back(std::move(component));
    if (destroyRequested_) {  // the assert handler returned: the component is born destroyed
        raw->destroyRequested_ = true;
        return raw;
    }
    raw->RefreshLive();
    return raw;
}

void SceneNode::MarkDestroyRequested() {
    // Stopping here also skips the children, which relies on a marked node having only marked
    // children; AfterMove keeps this true for nodes that join later.
    if (destroyRequested_) return;
    destroyRequested_ = true;
    BumpTreeVersion();
    for (auto& c : components_) c->destroyRequested_ = true;
    for (auto& child : children_) child->MarkDestroyRequested();
}

void SceneNode::Destroy() {
    if (destroyRequested_) return;
    MarkDestroyRequested();
    Engine& e = Engine::Current();
    // Routines stop at once, without waiting for the queued destruction.
    for (auto& c : components_) e.Routines().StopAll(*c);
    e.QueueDestroy(*this);
}

void SceneNode::MarkPersistent() {
    // Acts on the root, so a call on a child moves the whole tree it belongs to.
    SceneNode* root = Root();
    Scene& target = Engine::Current().PersistentScene();
    if (root->scene_ == &target) return;
    root->MoveToScene(target);
}

void SceneNode::MoveToScene(Scene& scene) {
    // A child already in this scene is still moved, because it has to become a root.
    if (scene_ == &scene && !parent_) return;
    std::unique_ptr<SceneNode> owned = DetachOwned();
    scene.roots_.push_back(std::move(owned));
    parent_ = nullptr;
    MarkWorldDirty();
    SetSceneRecursive(&scene);
    AfterMove();
}

void SceneNode::ForEachActiveComponent(const std::function<void(Component&)>& call) const {
    std::vector<Ref<Component>> list;
    list.reserve(components_.size());
    for (const auto& c : components_) list.emplace_back(c.get());
    // Activity is checked at each component's turn, so one that an earlier call enabled is
    // reached.
    for (Ref<Component>& ref : list)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) call(*c);
}

}  // namespace platform
