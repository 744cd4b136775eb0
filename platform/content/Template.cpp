/*
 * Clones node trees, from a template's prototype or a live node, in two passes. The first creates
 * nodes and components under an inactive root in a staging scene and records each original with
 * its copy. The second copies component fields, turning references to recorded originals into
 * references to their copies. Only then is the root moved to its parent or scene and given its
 * active flag, so components wake with their fields filled.
 */
#include "platform/content/Template.h"

#include <cstring>
#include <algorithm>
#include <deque>

#include "platform/content/ContentError.h"
#include "platform/content/detail/NodeBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/AssetRef.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/reflect/detail/JsonFields.h"

namespace platform {

namespace {

// Original object -> its copy; filled while cloning, sorted once, then searched.
struct Remap {
    // Find is a binary search, so it works only after Seal, and a later Add would break the order.
    std::vector<std::pair<const Object*, Object*>> pairs;
    void Add(const Object* from, Object* to) { pairs.emplace_back(from, to); }
    void Seal() { std::sort(pairs.begin(), pairs.end()); }
    // The key is compared again because an object that was not cloned lands on its neighbour or on
    // the end.
    Object* Find(const Object* o) const {
        auto it = std::lower_bound(pairs.begin(), pairs.end(), std::pair<const Object*, Object*>(o, nullptr));
        return it != pairs.end() && it->first == o ? it->second : nullptr;
    }
};

// Components skipped during cloning are not in the map either, so references to them keep pointing
// at the source's component.
Object* Mapped(Object* o, const Remap& remap) {
    if (!o) return nullptr;
    Object* m = remap.Find(o);
    return m ? m : o;
}

void CopyValue(const FieldValue& s, const FieldValue& d, const Remap& remap);

// Collects the source's fields, then walks the destination's (same type, same order) copying.
struct Collect : FieldVisitor {
    std::vector<FieldValue>* values;
    void Visit(std::string_view, const FieldValue& v) override { values->push_back(v); }
};
struct Apply : FieldVisitor {
    const std::vector<FieldValue>* values;
    const Remap* remap;
    size_t i = 0;
    void Visit(std::string_view, const FieldValue& v) override {
        // Fields pair up by position, not by name; destination fields beyond the collected ones
        // stay untouched.
        if (i < values->size()) CopyValue((*values)[i++], v, *remap);
    }
};

void CopyRecord(void* src, void* dst, void (*visit)(void*, FieldVisitor&), const Remap& remap) {
    // One reusable buffer per nesting depth keeps copies free of per-record allocations.
    // A deque: growing it for a deeper record keeps the outer buffers where they are.
    thread_local std::deque<std::vector<FieldValue>> buffers;
    // Index of the buffer for the record being copied: a component uses 0, a record field inside
    // it 1, and so on.
    thread_local size_t depth = 0;
    while (buffers.size() <= depth) buffers.emplace_back();
    std::vector<FieldValue>& values = buffers[depth];
    values.clear();
    Collect c;
    c.values = &values;
    visit(src, c);
    // Raised only for the second visit: that is where nested records ask for a buffer while this
    // level's values are still being read. Collecting never recurses.
    ++depth;
    Apply a;
    a.values = &values;
    a.remap = &remap;
    visit(dst, a);
    --depth;
}

// Both values describe the same field type, so the source's kind and ops serve both pointers.
// Containers and records recurse until plain values are reached.
void CopyValue(const FieldValue& s, const FieldValue& d, const Remap& remap) {
    const FieldOps& ops = *s.ops;
    switch (s.kind) {
        case FieldKind::Bool: *static_cast<bool*>(d.ptr) = *static_cast<bool*>(s.ptr); return;
        case FieldKind::Int:
        case FieldKind::Enum: ops.setInt(d.ptr, ops.getInt(s.ptr)); return;
        case FieldKind::Float: *static_cast<float*>(d.ptr) = *static_cast<float*>(s.ptr); return;
        case FieldKind::Double: *static_cast<double*>(d.ptr) = *static_cast<double*>(s.ptr); return;
        case FieldKind::String: *static_cast<std::string*>(d.ptr) = *static_cast<std::string*>(s.ptr); return;
        // The length comes from the field's ops: a count of 3 copies three floats.
        case FieldKind::FloatTuple: std::memcpy(d.ptr, s.ptr, sizeof(float) * static_cast<size_t>(ops.count)); return;
        case FieldKind::IntTuple: std::memcpy(d.ptr, s.ptr, sizeof(int) * static_cast<size_t>(ops.count)); return;
        case FieldKind::Quat: *static_cast<Quat*>(d.ptr) = *static_cast<Quat*>(s.ptr); return;
        case FieldKind::Color: *static_cast<Color*>(d.ptr) = *static_cast<Color*>(s.ptr); return;
        case FieldKind::List: {
            size_t n = ops.size(s.ptr);
            // A list shrinks as well as grows: 3 source elements over 5 leave 3. Without a resize
            // operation the destination must already hold at least n elements.
            if (ops.resize) ops.resize(d.ptr, n);
            for (size_t i = 0; i < n; ++i) CopyValue(ops.element(s.ptr, i), ops.element(d.ptr, i), remap);
            return;
        }
        case FieldKind::Optional:
            if (!ops.has(s.ptr)) { ops.reset(d.ptr); return; }
            // Assigns into a value the destination already holds and emplaces one only when it is
            // empty.
            CopyValue(ops.value(s.ptr), ops.has(d.ptr) ? ops.value(d.ptr) : ops.emplace(d.ptr), remap);
            return;
        case FieldKind::Record: CopyRecord(s.ptr, d.ptr, ops.visit, remap); return;
        case FieldKind::Polymorphic: {
            if (!ops.rawGet(s.ptr)) { ops.reset(d.ptr); return; }
            // The destination needs an object of the source's dynamic type before the fields can
            // be copied, and the registry creates those by name.
            const std::string* name = TypeRegistry::PolymorphicName(ops.base, ops.dynamicType(s.ptr));
            if (!name || !TypeRegistry::CreatePolymorphic(ops.base, *name, d.ptr)) {
                Log::Warning("Instantiate: a polymorphic value of an unregistered kind was not copied");
                // Otherwise the destination could keep a default value that the source never had.
                ops.reset(d.ptr);
                return;
            }
            FieldValue sr = ops.asRecord(s.ptr), dr = ops.asRecord(d.ptr);
            // One visit function serves both sides because both objects now have the same dynamic
            // type.
            CopyRecord(sr.ptr, dr.ptr, sr.ops->visit, remap);
            return;
        }
        case FieldKind::NodeRef:
        // References to nodes later in the tree resolve too, since all copies exist before any
        // field is copied.
        case FieldKind::ComponentRef: ops.setRef(d.ptr, Mapped(ops.getRef(s.ptr), remap)); return;
        case FieldKind::AssetRef:
            *static_cast<AssetRefBase*>(d.ptr) = *static_cast<AssetRefBase*>(s.ptr);
            return;
        case FieldKind::Callbacks: {
            const auto& src = *static_cast<CallbackList*>(s.ptr);
            auto& dst = *static_cast<CallbackList*>(d.ptr);
            // Entries the new component set up itself are replaced, not added to.
            dst.entries.clear();
            for (const CallbackEntry& e : src.entries) {
                CallbackEntry c;
                c.target = Ref<Object>(Mapped(e.target.GetEvenIfDestroyed(), remap));
                c.operation = e.operation;
                c.arg = e.arg;
                // An argument that is an object reference may also point into the cloned tree, so
                // it is remapped like the target.
                if (auto* r = std::get_if<Ref<Object>>(&c.arg)) *r = Ref<Object>(Mapped(r->GetEvenIfDestroyed(), remap));
                dst.entries.push_back(std::move(c));
            }
            return;
        }
    }
}

// Gives VisitFields the signature CopyRecord expects. The pointer must have been a Component* when
// it became void*, not a pointer to a derived class.
void ComponentVisit(void* p, FieldVisitor& v) { static_cast<Component*>(p)->VisitFields(v); }

struct Pair {
    const Component* src;
    Component* dst;
};

// Fills an existing node depth first. The name and active flag are left to the caller, because the
// root's are handled differently from a child's.
void CloneNodes(const SceneNode& src, SceneNode& dst, Remap& remap, std::vector<Pair>& pairs) {
    remap.Add(&src, &dst);
    dst.SetTag(src.Tag());
    dst.SetLayer(src.Layer());
    dst.SetLocalPosition(src.LocalPosition());
    dst.SetLocalRotation(src.LocalRotation());
    dst.SetLocalScale(src.LocalScale());
    for (const auto& c : src.Components()) {
        if (c->IsDestroyRequested()) continue;
        const ComponentTypeInfo* info = TypeRegistry::FindComponent(std::type_index(typeid(*c)));
        if (!info) {
            Log::Warning("Instantiate: component " + std::string(c->TypeName()) + " on '" + src.Name() +
                         "' is not registered and was not copied");
            continue;
        }
        Component* copy = dst.AddComponent(info->create());
        // This reaches RefreshLive, but the inactive root keeps the component from going live, so
        // no callback runs yet.
        copy->SetEnabled(c->Enabled());
        remap.Add(c.get(), copy);
        pairs.push_back({c.get(), copy});
    }
    for (size_t i = 0; i < src.ChildCount(); ++i) {
        const SceneNode& child = *src.GetChild(i);
        if (child.IsDestroyRequested()) continue;
        SceneNode* copy = SceneNode::Create(child.Name(), &dst);
        // A child can take its own flag at once, as the inactive root still holds the whole
        // subtree inactive.
        copy->SetActive(child.ActiveSelf());
        CloneNodes(child, *copy, remap, pairs);
    }
}

// Places an inactive staging root where the caller wants it, then activates it.
SceneNode* Place(SceneNode* copy, bool active, SceneNode* parent, const Vec3* worldPos, const Quat* worldRot) {
    if (parent) {
        copy->SetParent(parent, false);
    } else {
        Engine& engine = Engine::Current();
        Scene* scene = engine.ActiveScene();
        if (!scene) scene = &engine.CreateScene("Untitled");
        copy->MoveToScene(*scene);
    }
    // Must follow the move, because a world pose depends on the parent. The rotation is read
    // whenever a position is given, so pass both or neither.
    if (worldPos) copy->SetPositionAndRotation(*worldPos, *worldRot);
    // Last, so that Awake and OnEnable see the copy in its final place.
    copy->SetActive(active);
    return copy;
}

SceneNode* CopyOf(const SceneNode& source, bool active, SceneNode* parent, const Vec3* pos, const Quat* rot) {
    // Lives only for this call; Place has to move the copy out before it goes.
    Scene staging("(copy)", -1);
    // The caller has already chosen the flag. For a template, the prototype root's own flag is
    // false and would hide the authored one.
    bool ignored = true;
    SceneNode* copy = detail::CloneTree(source, staging, ignored);
    return Place(copy, active, parent, pos, rot);
}

}  // namespace

namespace detail {

SceneNode* CloneTree(const SceneNode& src, Scene& staging, bool& activeSelf) {
    SceneNode* root = SceneNode::CreateIn(staging, src.Name());
    root->SetActive(false);
    activeSelf = src.ActiveSelf();
    Remap remap;
    std::vector<Pair> pairs;
    CloneNodes(src, *root, remap, pairs);
    // Has to come after the last Add and before the field copies, which search the map.
    remap.Seal();
    // The cast is needed because visiting takes a mutable component; the source is only read.
    for (const Pair& p : pairs) CopyRecord(const_cast<Component*>(p.src), p.dst, &ComponentVisit, remap);
    return root;
}

}  // namespace detail

// Defined here, where Scene is a complete type, as the unique_ptr member needs for deletion.
Template::~Template() = default;

namespace detail {

struct TemplateAccess {
    static std::shared_ptr<Template> Make(BuiltTree tree, const std::string& name) {
        auto t = std::shared_ptr<Template>(new Template());
        t->name_ = name;
        // Taken before the staging scene is moved into the holder, which leaves tree.staging null.
        // The scene object itself stays put, so the pointer remains valid.
        t->root_ = tree.staging->GetRoot(0);
        t->rootActive_ = tree.rootActive[0];
        t->holder_ = std::move(tree.staging);
        return t;
    }
};

std::shared_ptr<Template> TemplateFromTree(BuiltTree tree, const std::string& name) {
    return TemplateAccess::Make(std::move(tree), name);
}

}  // namespace detail

std::shared_ptr<Template> Template::FromJson(const std::string& text, const std::string& name) {
    nlohmann::ordered_json j = detail::ParseJson(text, name);
    if (!j.is_object()) throw ContentError(name, "", "expected a node object, got " + detail::KindName(j));
    return detail::TemplateFromTree(detail::BuildTree({&j}, {""}, name, true), name);
}

SceneNode* Instantiate(const Template& source, SceneNode* parent) {
    return CopyOf(*source.root_, source.rootActive_, parent, nullptr, nullptr);
}
SceneNode* Instantiate(const Template& source, Vec3 worldPosition, Quat worldRotation, SceneNode* parent) {
    return CopyOf(*source.root_, source.rootActive_, parent, &worldPosition, &worldRotation);
}
// Uses the node's own flag, so an active child of an inactive parent gives an active copy.
SceneNode* Instantiate(const SceneNode& original, SceneNode* parent) {
    return CopyOf(original, original.ActiveSelf(), parent, nullptr, nullptr);
}
SceneNode* Instantiate(const SceneNode& original, Vec3 worldPosition, Quat worldRotation, SceneNode* parent) {
    return CopyOf(original, original.ActiveSelf(), parent, &worldPosition, &worldRotation);
}

}  // namespace platform
