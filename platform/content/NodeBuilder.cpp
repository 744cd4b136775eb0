#include "platform/content/detail/NodeBuilder.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/content/ContentError.h"
#include "platform/physics/Layers.h"
#include "platform/content/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/reflect/detail/JsonFields.h"
#include "platform/resources/Resources.h"

namespace platform::detail {

using json = nlohmann::ordered_json;

namespace {

// A member not listed here fails the node. The error text in `CreateNode` repeats the list, so
// change both together.
const char* const kNodeKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                 "components", "children", "template", "overrides"};

// One node still to build: its JSON, its parent (null for a root) and its place in the file.
struct Work {
    const json* j;
    SceneNode* parent;
    std::string path;
    int rootIndex;  // -1 below the roots
};

// Units of work in a node's JSON: the node, each component or override, and the same below it.
int CountUnits(const json& j) {
    // Has to match what `Step` counts: one for each node created and one for each queued component
    // or override. A node with two components and one bare child gives 1 + 2 + 1 = 4. Members of
    // the wrong type add nothing here; `CreateNode` reports them.
    int units = 1;
    if (!j.is_object()) return units;
    if (auto cs = j.find("components"); cs != j.end() && cs->is_array()) units += int(cs->size());
    if (auto ov = j.find("overrides"); ov != j.end() && ov->is_object()) units += int(ov->size());
    if (auto ch = j.find("children"); ch != j.end() && ch->is_array())
        for (const json& c : *ch) units += CountUnits(c);
    return units;
}

// Lists each path once, in order of first appearance, parents before children. It looks only at
// this JSON and does not open the templates it names.
void CollectTemplates(const json& j, std::vector<std::string>& out) {
    if (!j.is_object()) return;
    if (auto t = j.find("template"); t != j.end() && t->is_string()) {
        std::string path = t->get<std::string>();
        if (std::find(out.begin(), out.end(), path) == out.end()) out.push_back(std::move(path));
    }
    if (auto ch = j.find("children"); ch != j.end() && ch->is_array())
        for (const json& c : *ch) CollectTemplates(c, out);
}

// A component that exists but whose fields are still unread. `path` is where errors in those
// fields are reported.
struct PendingComponent {
    Component* component;
    const json* fields;
    std::string path;
};

std::string RegisteredName(const Component& c) {
    // `typeid` on the reference gives the object's dynamic type, so a derived component is looked
    // up under its own name rather than that of `Component`.
    const ComponentTypeInfo* info = TypeRegistry::FindComponent(std::type_index(typeid(c)));
    return info ? info->name : std::string(c.TypeName());
}

class Builder {
public:
    Builder(const std::vector<const json*>& roots, const std::vector<std::string>& paths, const std::string& file,
            bool templateMode)
        : file_(file), templateMode_(templateMode) {
        // `out_` owns the scene; `staging_` is a plain pointer to the same one for use while
        // building.
        out_.staging = std::make_unique<Scene>("(loading) " + file_, -1);
        staging_ = out_.staging.get();
        out_.rootActive.assign(roots.size(), true);
        // The entries stay null until each root is created, but they keep file order from the
        // start.
        roots_.assign(roots.size(), nullptr);
        // Depth first, in file order: the last pushed is built first.
        for (size_t i = roots.size(); i-- > 0;) todo_.push_back({roots[i], nullptr, paths[i], int(i)});
        for (const json* r : roots) total_ += CountUnits(*r);
        ctx_.file = file_;
        ctx_.unknownFieldsAreErrors = true;
        // The lambda captures `this`, so the builder has to stay at one address; `TreeBuilder`
        // holds it behind a pointer.
        ctx_.resolve = [this](const std::string& text, const FieldOps& ops, bool wantNode, std::string& error) {
            return Resolve(text, ops, wantNode, error);
        };
    }

    // Does up to `budget` units, at least one, and returns true once nothing is left. With 4 units
    // in total, Step(3) returns false and the next Step(3) does the last one and returns true. A
    // node with all its component objects is a single unit, so units differ in cost.
    bool Step(int budget) {
        for (int n = 0; n < std::max(budget, 1); ++n) {
            if (!todo_.empty()) {
                Work w = std::move(todo_.back());
                todo_.pop_back();
                // Only roots report their wanted active state this way; other nodes get it set
                // directly.
                bool* active = w.rootIndex >= 0 ? &rootActiveTmp_ : nullptr;
                SceneNode* node = CreateNode(*w.j, w.parent, w.path, active);
                if (w.rootIndex >= 0) {
                    out_.rootActive[size_t(w.rootIndex)] = rootActiveTmp_;
                    roots_[size_t(w.rootIndex)] = node;
                }
            } else if (nextPending_ < pending_.size()) {
                // Fields are read once every node exists, so references resolve anywhere in the file.
                const PendingComponent& p = pending_[nextPending_++];
                // Works on a copy, as "type" and "enabled" were already handled when the component
                // was created and are not fields of the component itself. With unknown fields set
                // to be errors, they have to go before the read.
                json fields = *p.fields;
                fields.erase("type");
                fields.erase("enabled");
                // Presents the component as a record, so its own `VisitFields` decides which
                // members exist.
                FieldValue record{FieldKind::Record, p.component, &componentOps_};
                ReadJsonValue(fields, record, ctx_, p.path);
            } else {
                return true;
            }
            ++done_;
        }
        // Reports the end in the same call when the budget runs out on the very last unit.
        return todo_.empty() && nextPending_ >= pending_.size();
    }

    int Done() const { return std::min(done_, total_); }
    int Total() const { return total_; }
    // Moves the staging scene and the root flags out, so nothing useful is left for a second call.
    BuiltTree Take() { return std::move(out_); }

private:
    [[noreturn]] void Fail(const std::string& path, const std::string& message) { throw ContentError(file_, path, message); }

    // Applies only the members that are present, so a template instance keeps the placement it was
    // cloned with for the others. The local context has no resolver, because these values hold no
    // references.
    void Placement(const json& j, SceneNode& node, const std::string& path) {
        JsonReadContext ctx;
        ctx.file = file_;
        if (auto it = j.find("position"); it != j.end()) {
            Vec3 p = node.LocalPosition();
            ReadJsonValue(*it, MakeFieldValue(p), ctx, path + "/position");
            node.SetLocalPosition(p);
        }
        if (auto it = j.find("rotation"); it != j.end()) {
            Quat q = node.LocalRotation();
            ReadJsonValue(*it, MakeFieldValue(q), ctx, path + "/rotation");
            node.SetLocalRotation(q);
        }
        if (auto it = j.find("scale"); it != j.end()) {
            Vec3 s = node.LocalScale();
            ReadJsonValue(*it, MakeFieldValue(s), ctx, path + "/scale");
            node.SetLocalScale(s);
        }
    }

    SceneNode* CreateNode(const json& j, SceneNode* parent, const std::string& path, bool* rootActive) {
        if (!j.is_object()) Fail(path, "expected a node object, got " + KindName(j));
        // All keys are checked before a node is created, so a misspelt member is reported at its
        // own path.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::none_of(std::begin(kNodeKeys), std::end(kNodeKeys), [&](const char* k) { return it.key() == k; }))
                Fail(path + "/" + it.key(), "unknown node member (known: name, tag, layer, active, position, rotation, scale, components, children, template, overrides)");
        SceneNode* node = nullptr;
        bool active = true;
        if (auto t = j.find("template"); t != j.end()) {
            if (!t->is_string()) Fail(path + "/template", "expected a template path, got " + KindName(*t));
            std::shared_ptr<Template> tpl;
            // An error inside the template is reported again at the place that uses it. The inner
            // text, with the template's own file and path, is kept in the message.
            try {
                tpl = Resources::Load<Template>(t->get<std::string>());
            } catch (const ContentError& e) {
                Fail(path + "/template", "template '" + t->get<std::string>() + "' is broken: " + e.what());
            }
            if (!tpl) Fail(path + "/template", "no template '" + t->get<std::string>() + "'");
            node = CloneTree(tpl->Root(), *staging_, active);
            // This is the default for the instance; an "active" member further down replaces it.
            active = tpl->RootActive();  // the prototype root itself is kept inactive
            if (parent) node->SetParent(parent, false);
            // Targets are looked up right here, before this node's own "components" and "children"
            // are added, so an override reaches only what the template brought along.
            if (auto ov = j.find("overrides"); ov != j.end()) AddOverrides(*ov, *node, path + "/overrides");
        } else {
            if (j.contains("overrides")) Fail(path + "/overrides", "overrides need a \"template\"");
            std::string name = "Node";
            if (auto n = j.find("name"); n != j.end()) {
                if (!n->is_string()) Fail(path + "/name", "expected a string, got " + KindName(*n));
                name = n->get<std::string>();
            }
            // A root is created straight in the staging scene, any other node below its parent.
            node = parent ? SceneNode::Create(name, parent) : SceneNode::CreateIn(*staging_, name);
        }
        if (!parent) node->SetActive(false);  // nothing wakes while the tree is built
        // Matters for template instances, which are renamed here; a plain node was already created
        // with this name.
        if (auto n = j.find("name"); n != j.end()) {
            if (!n->is_string()) Fail(path + "/name", "expected a string, got " + KindName(*n));
            node->SetName(n->get<std::string>());
        }
        if (auto it = j.find("tag"); it != j.end()) {
            if (!it->is_string()) Fail(path + "/tag", "expected a string, got " + KindName(*it));
            node->SetTag(it->get<std::string>());
        }
        if (auto it = j.find("layer"); it != j.end()) {
            // Only whole numbers count: 3 is taken as a layer, while 3.0 is parsed as a
            // floating-point value and ends in the type error below.
            if (it->is_number_integer()) {
                int l = it->get<int>();
                if (l < 0 || l > 31) Fail(path + "/layer", "expected a layer 0..31");
                node->SetLayer(l);
            } else if (it->is_string()) {
                int l = Layers::NameToLayer(it->get<std::string>());
                if (l < 0) Fail(path + "/layer", "unknown layer name '" + it->get<std::string>() + "'");
                node->SetLayer(l);
            } else {
                Fail(path + "/layer", "expected a layer name or number, got " + KindName(*it));
            }
        }
        if (auto it = j.find("active"); it != j.end()) {
            if (!it->is_boolean()) Fail(path + "/active", "expected a boolean, got " + KindName(*it));
            active = it->get<bool>();
        }
        // A root stays inactive in staging, and its wanted state goes to the caller through
        // `BuiltTree::rootActive` instead.
        if (parent) node->SetActive(active);
        if (rootActive) *rootActive = active;
        Placement(j, *node, path);
        if (auto cs = j.find("components"); cs != j.end()) {
            if (!cs->is_array()) Fail(path + "/components", "expected an array, got " + KindName(*cs));
            for (size_t i = 0; i < cs->size(); ++i) {
                const json& c = (*cs)[i];
                std::string cp = path + "/components/" + std::to_string(i);
                if (!c.is_object()) Fail(cp, "expected a component object, got " + KindName(c));
                auto type = c.find("type");
                if (type == c.end() || !type->is_string()) Fail(cp + "/type", "expected a component type name");
                const ComponentTypeInfo* info = TypeRegistry::FindComponent(type->get<std::string>());
                if (!info) Fail(cp + "/type", "unknown component type '" + type->get<std::string>() + "'");
                // The component is created now and its fields wait in `pending_`, so that another
                // component's reference to it can resolve whichever comes first in the file.
                Component* comp = node->AddComponent(info->create());
                if (auto en = c.find("enabled"); en != c.end()) {
                    if (!en->is_boolean()) Fail(cp + "/enabled", "expected a boolean, got " + KindName(*en));
                    comp->SetEnabled(en->get<bool>());
                }
                pending_.push_back({comp, &c, cp});
            }
        }
        if (auto ch = j.find("children"); ch != j.end()) {
            if (!ch->is_array()) Fail(path + "/children", "expected an array, got " + KindName(*ch));
            for (size_t i = ch->size(); i-- > 0;) todo_.push_back({&(*ch)[i], node, path + "/children/" + std::to_string(i), -1});
        }
        return node;
    }

    // {"Child/Path:Type": {fields}} applied to the components of a template instance.
    void AddOverrides(const json& ov, SceneNode& instance, const std::string& path) {
        if (!ov.is_object()) Fail(path, "expected an object {\"Child:Component\": {fields}}, got " + KindName(ov));
        for (auto it = ov.begin(); it != ov.end(); ++it) {
            std::string p = path + "/" + it.key();
            // The first colon splits the key: "Arm/Gun:Weapon" means the component "Weapon" on the
            // node "Arm/Gun" of the instance. An empty path or "." means the instance root.
            size_t colon = it.key().find(':');
            if (colon == std::string::npos) Fail(p, "expected a component reference \"Child/Path:Type\" as the key");
            std::string nodePath = it.key().substr(0, colon), type = it.key().substr(colon + 1);
            SceneNode* target = nodePath.empty() || nodePath == "." ? &instance : instance.Find(nodePath);
            if (!target) Fail(p, "no node '" + nodePath + "' in the template instance");
            // If the node has several components of this type, the first one takes the override.
            Component* found = nullptr;
            for (const auto& c : target->Components())
                if (RegisteredName(*c) == type) { found = c.get(); break; }
            if (!found) Fail(p, "no component '" + type + "' on '" + nodePath + "' in the template instance");
            if (!it->is_object()) Fail(p, "expected an object of fields, got " + KindName(*it));
            // Queued like a component's own fields, so references in an override also resolve
            // against the finished tree of this file.
            pending_.push_back({found, &*it, p});
        }
    }

    // Called only while fields are read, when every entry of `roots_` is set. In template mode
    // paths start below the single root; otherwise the first segment names a root.
    SceneNode* FindNode(std::string_view nodePath) {
        if (templateMode_) {
            if (roots_.empty()) return nullptr;
            if (nodePath.empty() || nodePath == ".") return roots_[0];
            return roots_[0]->Find(nodePath);
        }
        // "Base/Gate" picks the root "Base" and searches it for "Gate"; plain "Base" is the root
        // itself. With equal root names only the first is searched, even if the rest of the path
        // is not found there.
        size_t slash = nodePath.find('/');
        std::string_view first = nodePath.substr(0, slash);
        for (SceneNode* r : roots_)
            if (r->Name() == first)
                return slash == std::string_view::npos ? r : r->Find(nodePath.substr(slash + 1));
        return nullptr;
    }

    // Turns the text of a reference into an object of the staging tree: "Path" for a node, "Path"
    // or "Path:Type" for a component. A failure returns null and puts the reason in `error`
    // instead of throwing here.
    Object* Resolve(const std::string& text, const FieldOps& ops, bool wantNode, std::string& error) {
        size_t colon = text.find(':');
        std::string nodePath = text.substr(0, colon);
        SceneNode* node = FindNode(nodePath);
        if (!node) {
            error = "dangling reference '" + text + "': no node '" + nodePath + "'";
            return nullptr;
        }
        if (wantNode) {
            // A field that wants a node rejects text with a component type rather than dropping
            // the type.
            if (colon != std::string::npos) {
                error = "expected a node reference, got the component reference '" + text + "'";
                return nullptr;
            }
            return node;
        }
        std::string type = colon == std::string::npos ? std::string() : text.substr(colon + 1);
        // Takes the first component that passes both tests. Without a type the field's own
        // `accepts` check decides alone; with one, the registered name has to match exactly, so
        // the name of a base type does not find a derived component.
        for (const auto& c : node->Components()) {
            if (!type.empty() && RegisteredName(*c) != type) continue;
            if (ops.accepts && !ops.accepts(c.get())) continue;
            return c.get();
        }
        error = type.empty() ? "dangling reference '" + text + "': no fitting component on '" + nodePath + "'"
                             : "dangling reference '" + text + "': no component '" + type + "' of the field's type on '" + nodePath + "'";
        return nullptr;
    }

    static FieldOps MakeComponentOps() {
        FieldOps o;
        // The void pointer was made from a `Component*`, so it has to be cast back to exactly that
        // type before the virtual call.
        o.visit = [](void* p, FieldVisitor& v) { static_cast<Component*>(p)->VisitFields(v); };
        return o;
    }

    std::string file_;
    bool templateMode_;
    BuiltTree out_;
    Scene* staging_ = nullptr;
    std::vector<SceneNode*> roots_;
    std::vector<Work> todo_;
    bool rootActiveTmp_ = true;
    std::vector<PendingComponent> pending_;
    size_t nextPending_ = 0;
    JsonReadContext ctx_;
    int done_ = 0, total_ = 0;
    const FieldOps componentOps_ = MakeComponentOps();
};

}  // namespace

// Inherits everything from `Builder`, which lets the builder itself stay in the unnamed namespace.
class TreeBuilder::Impl : public Builder {
    using Builder::Builder;
};

TreeBuilder::TreeBuilder(const std::vector<const json*>& roots, const std::vector<std::string>& paths,
                         const std::string& file, bool templateMode)
    : impl_(std::make_unique<Impl>(roots, paths, file, templateMode)) {}
// Defaulted here, where `Impl` is complete, as the `unique_ptr` needs the full type to delete it.
TreeBuilder::~TreeBuilder() = default;
bool TreeBuilder::Step(int budget) { return impl_->Step(budget); }
int TreeBuilder::UnitsDone() const { return impl_->Done(); }
int TreeBuilder::UnitsTotal() const { return impl_->Total(); }
BuiltTree TreeBuilder::Take() { return impl_->Take(); }

BuiltTree BuildTree(const std::vector<const json*>& roots, const std::vector<std::string>& paths,
                    const std::string& file, bool templateMode) {
    TreeBuilder builder(roots, paths, file, templateMode);
    // With the largest budget, a single call normally finishes the whole tree.
    while (!builder.Step(std::numeric_limits<int>::max())) {
    }
    return builder.Take();
}

std::vector<std::string> TemplateReferences(const json& node) {
    std::vector<std::string> out;
    CollectTemplates(node, out);
    return out;
}

}  // namespace platform::detail
