/*
 * Renders a node subtree or a whole scene as indented text. Both entry points share one string
 * stream with a recursive walk that writes a node's line, then its components with their fields as
 * one-line JSON, then its children. Object references inside fields become short texts, so the
 * walk never follows them.
 */
#include "platform/reflect/Dump.h"

#include <sstream>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneNode.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/reflect/detail/JsonFields.h"

namespace platform {

namespace {

// Needs a non-null object, since whatever both casts reject is dereferenced for its name.
std::string RefText(Object* o) {
    if (auto* n = dynamic_cast<SceneNode*>(o)) return n->Path();
    if (auto* c = dynamic_cast<Component*>(o)) {
        const ComponentTypeInfo* info = TypeRegistry::FindComponent(std::type_index(typeid(*c)));
        return c->Node().Path() + ":" + (info ? info->name : std::string(c->TypeName()));
    }
    return o->Name();
}

void DumpNode(const SceneNode& node, int depth, std::ostringstream& out) {
    // Two spaces a level: at depth 2 the node is indented by 4 and its component lines by 6.
    std::string pad(static_cast<size_t>(depth) * 2, ' ');
    out << pad << node.Name() << (node.ActiveSelf() ? "" : " (inactive)") << " tag=" << node.Tag()
        << " layer=" << node.Layer();
    Vec3 p = node.LocalPosition();
    out << " pos=(" << p.x << ", " << p.y << ", " << p.z << ")\n";
    detail::JsonWriteContext ctx;
    ctx.writeRef = [](Object* o) { return nlohmann::ordered_json(RefText(o)); };
    // Built once and shared by every node. The visitor gets a void pointer and casts it straight
    // back, so the value passed in must have been a Component pointer, not one to a derived type.
    static const FieldOps componentOps = [] {
        FieldOps o;
        o.visit = [](void* c, FieldVisitor& v) { static_cast<Component*>(c)->VisitFields(v); };
        return o;
    }();
    for (const auto& c : node.Components()) {
        const ComponentTypeInfo* info = TypeRegistry::FindComponent(std::type_index(typeid(*c)));
        nlohmann::ordered_json fields = detail::WriteJsonValue({FieldKind::Record, c.get(), &componentOps}, ctx);
        out << pad << "  [" << (info ? info->name : std::string(c->TypeName())) << "]"
            << (c->Enabled() ? "" : " (disabled)") << " " << fields.dump() << "\n";
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) DumpNode(*node.GetChild(i), depth + 1, out);
}

}  // namespace

std::string DumpTree(const SceneNode& node) {
    std::ostringstream out;
    DumpNode(node, 0, out);
    return out.str();
}

std::string DumpScene(const Scene& scene) {
    std::ostringstream out;
    out << "Scene " << scene.Name() << " (build index " << scene.BuildIndex() << ")\n";
    // Roots start at depth 1 to sit indented under the scene's header line.
    for (size_t i = 0; i < scene.RootCount(); ++i) DumpNode(*scene.GetRoot(i), 1, out);
    return out.str();
}

}  // namespace platform
