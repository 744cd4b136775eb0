/*
 * Writes JSON Schema files for scenes, templates, build lists, node graphs, components,
 * configuration assets and records. The field-based schemas come from scratch objects: a Describer
 * visits their reflected fields and turns each into a schema fragment, with the value found there
 * as its default. Definitions shared inside a document gather in its Describer, and Document
 * merges them into the body before WriteFile stores it. A new Describer is made for each document,
 * because the references point within the same file. RunWriteSchemas wraps the whole run and turns
 * exceptions into an exit status.
 */
#include "app/schema/SchemaWriter.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "framework/config/DataAsset.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/TypeRegistry.h"

namespace app {

namespace {

using json = nlohmann::ordered_json;
using platform::FieldKind;
using platform::FieldOps;
using platform::FieldValue;
using platform::TypeRegistry;

constexpr const char* kDraft = "https://json-schema.org/draft/2020-12/schema";

// "ns::Outer<ns::X>" -> "Outer_X_": a readable $defs key of a C++ type.
std::string TypeKey(std::type_index type) {
    int status = 0;
    // The demangled text is allocated with malloc, so it is copied into a string and then released
    // with free; on failure raw is null, which free accepts, and the mangled name is used.
    char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : type.name();
    std::free(raw);
    std::string key;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            key.clear();  // keep the last qualified part only
            ++i;
        } else if (std::isalnum(static_cast<unsigned char>(name[i]))) {
            key += name[i];
        } else if (!key.empty() && key.back() != '_') {
            // A stretch of other characters becomes one underscore, and none is put at the start,
            // so "A<B, C>" gives "A_B_C_".
            key += '_';
        }
    }
    return key.empty() ? "Type" : key;
}

json FloatSchema() {
    // The bounds are the largest finite float, so a number that would overflow the member is
    // refused by the schema.
    const double max = std::numeric_limits<float>::max();
    return {{"type", "number"}, {"minimum", -max}, {"maximum", max}};
}

json NumberList(int n, const json& item) {
    return {{"type", "array"}, {"items", item}, {"minItems", n}, {"maxItems", n}};
}

// No member is required, so {"y": 1} is accepted on its own. There are four keys, so n must not
// exceed 4.
json XyzwObject(int n, const json& item) {
    static const char* keys[] = {"x", "y", "z", "w"};
    json props = json::object();
    for (int i = 0; i < n; ++i) props[keys[i]] = item;
    return {{"type", "object"}, {"properties", props}, {"additionalProperties", false}};
}

json NullOr(json schema) { return {{"anyOf", json::array({{{"type", "null"}}, std::move(schema)})}}; }

// The default of a member, as the loader would write it back; refs and callback lists have none.
std::optional<json> DefaultOf(const FieldValue& v) {
    switch (v.kind) {
        case FieldKind::NodeRef:
        case FieldKind::ComponentRef:
        case FieldKind::Callbacks: return std::nullopt;
        case FieldKind::Float: {
            // Shortest text that reads back as the same float, not its double expansion.
            char buf[32];
            // Nine significant digits are enough to bring back any finite float, so this is the
            // fallback when the shorter forms below fail.
            std::snprintf(buf, sizeof buf, "%.9g", double(*static_cast<float*>(v.ptr)));
            double d = std::strtod(buf, nullptr);
            // For 0.1f nine digits give 0.100000001, but six already give "0.1", which reads back
            // as the same float, so the schema shows 0.1.
            for (int digits = 6; digits < 9; ++digits) {
                char shorter[32];
                std::snprintf(shorter, sizeof shorter, "%.*g", digits, double(*static_cast<float*>(v.ptr)));
                if (float(std::strtod(shorter, nullptr)) == *static_cast<float*>(v.ptr)) {
                    d = std::strtod(shorter, nullptr);
                    break;
                }
            }
            return json(d);
        }
        default: break;
    }
    try {
        return json::parse(platform::json::WriteValue(v));
    } catch (const std::exception&) {
        // A value whose text cannot be written or parsed as JSON is described without a default
        // instead of stopping the whole run.
        return std::nullopt;
    }
}

// Describes members of one schema document. `strict`: unknown members are refused, as the scene
// loader refuses them; configuration assets and records ignore them (old files still load).
class Describer {
public:
    explicit Describer(bool strict) : strict_(strict) {}

    // Returns the schema of one field. The object behind `v` must be scratch: an empty optional or
    // list is filled for a moment so that its content can be described, and a polymorphic field is
    // left reset. Anything that needs the original value has to read it before this call.
    json Value(const FieldValue& v) {
        const FieldOps& ops = *v.ops;
        switch (v.kind) {
            case FieldKind::Bool: return {{"type", "boolean"}};
            case FieldKind::Int: return {{"type", "integer"}, {"minimum", ops.intMin}, {"maximum", ops.intMax}};
            case FieldKind::Float: return FloatSchema();
            case FieldKind::Double: return {{"type", "number"}};
            case FieldKind::String: return {{"type", "string"}};
            case FieldKind::FloatTuple:
                return {{"anyOf", json::array({NumberList(ops.count, FloatSchema()), XyzwObject(ops.count, FloatSchema())})}};
            case FieldKind::IntTuple: return NumberList(ops.count, {{"type", "integer"}});
            case FieldKind::Quat: return QuatSchema();
            case FieldKind::Color: return ColorSchema();
            case FieldKind::Enum: {
                const platform::EnumInfo* info = TypeRegistry::FindEnum(ops.type);
                // An enum that is not registered has no list of names to offer, so any string is
                // accepted.
                if (!info) return {{"type", "string"}};
                json names = json::array();
                for (const auto& m : info->members) names.push_back(m.second);
                return {{"enum", names}};
            }
            case FieldKind::List: return List(v);
            case FieldKind::Optional: {
                // A held value is described in place. An empty optional gets one made for the
                // purpose, which must stay alive until its description is finished, and is then
                // emptied again.
                if (ops.has(v.ptr)) return NullOr(Value(ops.value(v.ptr)));
                json inner = Value(ops.emplace(v.ptr));
                ops.reset(v.ptr);
                return NullOr(std::move(inner));
            }
            case FieldKind::Record: return Record(v, ops.type);
            case FieldKind::Polymorphic: return Polymorphic(v);
            case FieldKind::NodeRef:
                // The pattern refuses a colon, which in a component reference separates the node
                // path from the component name.
                return {{"type", {"string", "null"}}, {"pattern", "^[^:]*$"},
                        {"description", "a node of this file: \"Node/Child\""}};
            case FieldKind::ComponentRef:
                return {{"type", {"string", "null"}},
                        {"description", "a component of this file: \"Node/Child:Component\" or \"Node/Child\""}};
            case FieldKind::AssetRef:
                return {{"type", {"string", "null"}},
                        {"description", "an asset path below the content folder, e.g. \"Configs/LevelsConfig\""}};
            case FieldKind::Callbacks: return Callbacks();
        }
        // An empty schema accepts any value; this is reached by a kind that the switch has no case
        // for.
        return json::object();
    }

    // An object of the record's fields; `extra` adds members the loader reads around them.
    json Record(const FieldValue& v, std::type_index type, json extra = json::object()) {
        // open_ holds the types being described further up the call chain. A record A with a list
        // of A would recurse without end, so the inner A becomes a plain object. A type given as
        // void does not tell records apart, so it is left out of this check.
        for (std::type_index open : open_)
            if (open == type && type != std::type_index(typeid(void))) return {{"type", "object"}};  // recursive record
        open_.push_back(type);
        struct Members : platform::FieldVisitor {
            Describer* self;
            json props = json::object();
            void Visit(std::string_view name, const FieldValue& f) override {
                std::optional<json> def = DefaultOf(f);  // before describing: that may change the scratch value
                json s = self->Value(f);
                if (def) s["default"] = *def;
                props[std::string(name)] = std::move(s);
            }
        } members;
        members.self = this;
        // The extra members go in first and so come first in the ordered output; a visited field
        // of the same name would replace the one put here.
        for (auto it = extra.begin(); it != extra.end(); ++it) members.props[it.key()] = *it;
        v.ops->visit(v.ptr, members);
        open_.pop_back();
        json out = {{"type", "object"}, {"properties", std::move(members.props)}};
        // When not strict the keyword is left out, and JSON Schema then allows unknown members.
        if (strict_) out["additionalProperties"] = false;
        return out;
    }

    // Moves the definitions out, so it is meant to be called once, when the document has been
    // fully described.
    json TakeDefs() { return std::move(defs_); }
    bool HasDefs() const { return !defs_.empty(); }
    json& Defs() { return defs_; }

private:
    // Three numbers in a list are Euler angles, while a quaternion has to be an object with named
    // members; a list of four numbers matches neither form.
    static json QuatSchema() {
        return {{"anyOf", json::array({NumberList(3, FloatSchema()), XyzwObject(4, FloatSchema())})},
                {"description", "Euler angles in degrees [x, y, z] or a quaternion {x, y, z, w}"}};
    }
    static json ColorSchema() {
        json list = {{"type", "array"}, {"items", FloatSchema()}, {"minItems", 3}, {"maxItems", 4}};
        json hex = {{"type", "string"}, {"pattern", "^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"}};
        return {{"anyOf", json::array({hex, list})}, {"description", "\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]"}};
    }
    static json Callbacks() {
        // "arg" may be left out and takes a single plain value or null, not an array or object.
        json call = {{"type", "object"},
                     {"properties",
                      {{"target", {{"type", "string"}, {"description", "\"Node/Child\" or \"Node/Child:Component\""}}},
                       {"operation", {{"type", "string"}}},
                       {"arg", {{"type", {"null", "boolean", "integer", "number", "string"}}}}}},
                     {"required", {"target", "operation"}},
                     {"additionalProperties", false}};
        return {{"type", "array"}, {"items", call}, {"description", "calls made in order: {target, operation, arg}"}};
    }

    json List(const FieldValue& v) {
        const FieldOps& ops = *v.ops;
        // Stays empty, accepting any item, when the list has no element and cannot be resized to
        // make one.
        json item = json::object();
        if (ops.size(v.ptr) > 0) {
            // The first element describes them all; only its schema matters, as the list's default
            // values are taken separately by DefaultOf.
            item = Value(ops.element(v.ptr, 0));
        } else if (ops.resize) {
            // An element made for the description only, taken away again.
            ops.resize(v.ptr, 1);
            item = Value(ops.element(v.ptr, 0));
            ops.resize(v.ptr, 0);
        }
        json out = {{"type", "array"}, {"items", item}};
        // A fixed size of 0 means the length is free; otherwise both limits are equal, so a size
        // of 3 accepts exactly three items.
        if (ops.fixedSize) {
            out["minItems"] = ops.fixedSize;
            out["maxItems"] = ops.fixedSize;
        }
        return out;
    }

    // One definition per polymorphic base, shared by every field of that base (and recursion).
    json Polymorphic(const FieldValue& v) {
        const FieldOps& ops = *v.ops;
        std::string key = TypeKey(ops.base);
        json ref = {{"$ref", "#/$defs/" + key}};
        // Also true while the definition is still being built further up the call chain, which is
        // what ends the recursion for a kind that holds its own base.
        if (defs_.contains(key)) return ref;
        defs_[key] = json::object();  // reserved: a kind holding its own base refers here
        json kinds = json::array({{{"type", "null"}}});
        json names = json::array();
        for (const std::string& name : TypeRegistry::PolymorphicNames(ops.base)) {
            // Puts an object of the named kind into the scratch field, replacing the previous one,
            // so that its own fields can be visited. A name that cannot be created is left out of
            // both the alternatives and the description.
            if (!TypeRegistry::CreatePolymorphic(ops.base, name, v.ptr)) continue;
            json kind = Record(ops.asRecord(v.ptr), ops.dynamicType(v.ptr), {{"$type", {{"const", name}}}});
            // "$type" selects the alternative, so it is required; the other members may be
            // missing.
            kind["required"] = {"$type"};
            kind["title"] = name;
            kinds.push_back(std::move(kind));
            names.push_back(name);
        }
        // Empties the field once the last kind has been described, so no made-up object is left in
        // the scratch value.
        ops.reset(v.ptr);
        // Looked up by key again rather than through a kept reference: describing the kinds may
        // have added definitions, and ordered_json stores its members in a vector that moves when
        // it grows.
        defs_[key] = {{"anyOf", std::move(kinds)},
                      {"description", "an object whose \"$type\" is one of: " + Join(names)}};
        return ref;
    }

    static std::string Join(const json& names) {
        std::string out;
        for (const auto& n : names) out += (out.empty() ? "" : ", ") + n.get<std::string>();
        return out;
    }

    bool strict_;
    // The record types being described, outermost first; Record pushes on entry and pops when the
    // fields are done.
    std::vector<std::type_index> open_;
    // Definitions by key, referred to as "#/$defs/<key>" from anywhere in the document.
    json defs_ = json::object();
};

// Puts the schema header in front of the body's members. The body may bring its own "$defs", as
// scenes and templates do; the describer's are added to them, not put in their place. The body
// must be complete by now, since the definitions are taken from `d` here.
json Document(const std::string& title, json body, Describer& d) {
    json out = {{"$schema", kDraft}, {"title", title}};
    for (auto it = body.begin(); it != body.end(); ++it) out[it.key()] = *it;
    if (d.HasDefs()) {
        json defs = out.contains("$defs") ? out["$defs"] : json::object();
        json more = d.TakeDefs();
        for (auto it = more.begin(); it != more.end(); ++it) defs[it.key()] = *it;
        out["$defs"] = std::move(defs);
    }
    return out;
}

// A component object as it appears in a node's "components" (and, without "type", in overrides).
json ComponentSchema(const platform::ComponentTypeInfo& info, Describer& d) {
    // A newly created component, so the values its fields hold become the defaults in the schema.
    std::unique_ptr<platform::Component> scratch = info.create();
    // Only the type and the visit function are set, which is enough because Record calls nothing
    // else on the outer value. The FieldValue points at this local, so it must not be kept after
    // the call.
    FieldOps ops;
    ops.type = info.type;
    // The pointer passed below is a Component pointer turned into void*, so it must be cast back
    // to exactly that type, not to the derived component.
    ops.visit = [](void* p, platform::FieldVisitor& v) { static_cast<platform::Component*>(p)->VisitFields(v); };
    // "type" and "enabled" are added beside the component's visited fields; without them a strict
    // schema would refuse both. "type" is not made required here, because override entries share
    // this definition and leave it out.
    json extra = {{"type", {{"const", info.name}}}, {"enabled", {{"type", "boolean"}, {"default", true}}}};
    json s = d.Record({FieldKind::Record, scratch.get(), &ops}, info.type, std::move(extra));
    s["title"] = info.name;
    return s;
}

// The dot keeps these keys apart from those of polymorphic bases, since TypeKey produces only
// letters, digits and underscores.
std::string ComponentDefKey(const std::string& name) { return "component." + name; }

// Lets a name be used literally inside a pattern: "A.B" becomes "A\.B", where a bare dot would
// match any character.
std::string RegexEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

// The node of scene and template files, with every registered component type defined beside it.
json NodeDefs(Describer& d) {
    // The loop fills four things together for each component type: its definition, its name for
    // the enum, the rule that picks the definition by "type", and the pattern that picks it for
    // overrides.
    json defs = json::object();
    json names = json::array();
    json dispatch = json::array();
    json overrides = json::object();
    for (const platform::ComponentTypeInfo& info : TypeRegistry::Components()) {
        std::string key = ComponentDefKey(info.name);
        // Of several types registered under one name the first is kept, so the names and rules
        // hold no duplicates.
        if (defs.contains(key)) continue;
        defs[key] = ComponentSchema(info, d);
        names.push_back(info.name);
        json ref = {{"$ref", "#/$defs/" + key}};
        // "required" belongs in the condition: "properties" alone also holds for an object without
        // "type", so every rule would then apply at once.
        dispatch.push_back({{"if", {{"properties", {{"type", {{"const", info.name}}}}}, {"required", {"type"}}}}, {"then", ref}});
        // The key of an override picks the definition by what follows its colon: with a component
        // named Mover, "Child/Path:Mover" is checked against Mover's fields. The anchors keep
        // "Child:MoverExtra" from matching, and a key that fits no pattern is refused by the node
        // schema.
        overrides["^[^:]*:" + RegexEscape(info.name) + "$"] = ref;
    }
    // The enum refuses an unknown type name, for which no rule in "allOf" would apply; the member
    // checks are left to the definition that the matching rule selects.
    json component = {{"type", "object"},
                      {"required", {"type"}},
                      {"properties", {{"type", {{"enum", names}}}}},
                      {"allOf", dispatch}};
    json vec3 = {{"anyOf", json::array({NumberList(3, FloatSchema()), XyzwObject(3, FloatSchema())})}};
    json quat = {{"anyOf", json::array({NumberList(3, FloatSchema()), XyzwObject(4, FloatSchema())})},
                 {"description", "Euler angles in degrees [x, y, z] or a quaternion {x, y, z, w}"}};
    // Components and children are given as references, so nodes can nest to any depth. "overrides"
    // is valid only beside "template", and unknown members are refused.
    json node = {
        {"type", "object"},
        {"properties",
         {{"name", {{"type", "string"}}},
          {"tag", {{"type", "string"}}},
          {"layer", {{"anyOf", json::array({{{"type", "integer"}, {"minimum", 0}, {"maximum", 31}}, {{"type", "string"}}})},
                     {"description", "a layer number 0..31 or a layer name"}}},
          {"active", {{"type", "boolean"}, {"default", true}}},
          {"position", vec3},
          {"rotation", quat},
          {"scale", vec3},
          {"components", {{"type", "array"}, {"items", {{"$ref", "#/$defs/component"}}}}},
          {"children", {{"type", "array"}, {"items", {{"$ref", "#/$defs/node"}}}}},
          {"template", {{"type", "string"}, {"description", "a template file below the content folder, e.g. \"Prefabs/Finish\""}}},
          {"overrides",
           {{"type", "object"},
            {"description", "component fields of the template instance: {\"Child/Path:Component\": {fields}}"},
            {"patternProperties", overrides},
            {"additionalProperties", false}}}}},
        {"dependentRequired", {{"overrides", {"template"}}}},
        {"additionalProperties", false}};
    // These two keys must match the "#/$defs/component" and "#/$defs/node" references used in the
    // node and in the document bodies.
    defs["component"] = std::move(component);
    defs["node"] = std::move(node);
    return defs;
}

void WriteFile(const std::filesystem::path& dir, const std::string& rel, const json& doc, SchemaWriteResult& result) {
    std::filesystem::path file = dir / rel;
    // `rel` may contain a folder, as in "components/", which has to exist before the stream can
    // open the file.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << doc.dump(2) << "\n";
    // Closing flushes what is still buffered, so the check comes after it and also catches a
    // failed open or a late write error. The name is recorded only when all of that has succeeded.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
    result.files.push_back(rel);
}

}  // namespace

// Writes the documents one after another and lists their relative paths in the result. A failure
// throws and leaves the files written so far in place; files from earlier runs that are no longer
// produced are not removed.
SchemaWriteResult WriteSchemas(const std::string& dirText) {
    namespace fs = std::filesystem;
    const fs::path dir(dirText);
    SchemaWriteResult result;

    for (const char* kind : {"Scene", "Template"}) {
        // Strict, so a misspelt component field is refused in scenes and templates.
        Describer d(true);
        json defs = NodeDefs(d);
        // A scene is an object with a list of nodes, while a template file is itself one node. Its
        // body is therefore just a reference, and this draft allows "$defs" to stand beside it.
        json body = std::string(kind) == "Scene"
                        ? json{{"type", "object"},
                               {"properties", {{"nodes", {{"type", "array"}, {"items", {{"$ref", "#/$defs/node"}}}}}}},
                               {"required", {"nodes"}},
                               {"additionalProperties", false}}
                        : json{{"$ref", "#/$defs/node"}};
        body["$defs"] = std::move(defs);
        WriteFile(dir, std::string(kind) + ".schema.json", Document(kind, std::move(body), d), result);
    }
    {
        // Nothing is described through this one; it is here because Document takes a describer,
        // and with no definitions it adds no "$defs".
        Describer d(false);
        json body = {{"type", "object"},
                     {"properties", {{"scenes", {{"type", "array"}, {"items", {{"type", "string"}}}}}}},
                     {"required", {"scenes"}}};
        WriteFile(dir, "BuildList.schema.json", Document("BuildList", std::move(body), d), result);
    }
    {
        // The frame of a node graph file; each node kind's own fields and ports are checked by
        // content validation, which knows the registered node kinds.
        Describer d(false);
        const json text = {{"type", "string"}};
        // Left open to further members, so that a node's own fields pass; connections and the
        // outer object are closed.
        json node = {{"type", "object"},
                     {"properties", {{"$type", text}, {"id", text}}},
                     {"required", {"$type", "id"}}};
        json connection = {{"type", "object"},
                           {"properties", {{"from", text}, {"output", text}, {"to", text}, {"input", text}}},
                           {"required", {"from", "output", "to", "input"}},
                           {"additionalProperties", false}};
        json body = {{"type", "object"},
                     {"properties",
                      {{"$type", text},
                       {"nodes", {{"type", "array"}, {"items", std::move(node)}}},
                       {"connections", {{"type", "array"}, {"items", std::move(connection)}}}}},
                     {"required", {"$type", "nodes"}},
                     {"additionalProperties", false}};
        WriteFile(dir, "Graph.schema.json", Document("Graph", std::move(body), d), result);
    }
    for (const platform::ComponentTypeInfo& info : TypeRegistry::Components()) {
        Describer d(true);
        json body = ComponentSchema(info, d);
        // A component file has to name its type, unlike the shared definition inside scenes, which
        // override entries use as well.
        body["required"] = {"type"};
        WriteFile(dir, "components/" + info.name + ".schema.json", Document(info.name, std::move(body), d), result);
    }
    for (const framework::DataAssetType& type : framework::DataAssetTypes::All()) {
        if (!type.create) continue;  // abstract: no file is of this kind
        std::shared_ptr<framework::DataAsset> scratch = type.create();
        Describer d(false);
        // "$type" must equal the asset type's name when present, but it is not required, so a file
        // without it still passes the schema.
        json body = d.Record(platform::MakeFieldValue(*scratch), type.type, {{"$type", {{"const", type.name}}}});
        WriteFile(dir, "configs/" + type.name + ".schema.json", Document(type.name, std::move(body), d), result);
    }
    for (const platform::RecordTypeInfo& info : TypeRegistry::Records()) {
        // Without a way to create a scratch value and visit its fields there is nothing to
        // describe, so the record gets no file.
        if (!info.create || !info.visit) continue;
        std::shared_ptr<void> scratch = info.create();
        FieldOps ops;
        ops.type = info.type;
        ops.visit = info.visit;
        Describer d(false);
        json body = d.Record({FieldKind::Record, scratch.get(), &ops}, info.type);
        WriteFile(dir, "records/" + info.name + ".schema.json", Document(info.name, std::move(body), d), result);
    }
    return result;
}

// Returns the process exit status: 0 after printing the number of files, or 1 after printing the
// error to stderr.
int RunWriteSchemas(const std::string& dir) {
    try {
        SchemaWriteResult result = WriteSchemas(dir);
        std::printf("wrote %zu schemas to %s\n", result.files.size(), dir.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "squad-run: --write-schemas: %s\n", e.what());
        return 1;
    }
}

}  // namespace app
