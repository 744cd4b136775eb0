/*
 * Converts between reflected field values and JSON trees. Text passes through ParseJson into an
 * ordered tree, and ReadJsonValue then walks that tree beside the field, switching on its kind and
 * recursing through lists, optionals, records and polymorphic objects while it extends a path for
 * error messages. WriteJsonValue is the mirror image and builds a tree whose members keep the
 * order in which fields are visited. The context supplies what a bare record lacks: the resolver
 * that turns reference strings into objects, and the writer that does the reverse. Reading stores
 * straight into the target as it goes, so a ContentError can leave a target partly updated.
 */
#include "platform/reflect/detail/JsonFields.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/content/ContentError.h"
#include "platform/reflect/AssetRef.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/Operations.h"
#include "platform/reflect/TypeRegistry.h"

namespace platform::detail {

using json = nlohmann::ordered_json;

// The phrases carry their own article because Fail puts them after "got ", as in "expected a
// boolean, got null". Signed and unsigned integers share one phrase, since the parser picks
// between them by the sign of the number.
std::string KindName(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        case json::value_t::number_float: return "a number";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        default: return "a value";
    }
}

namespace {
// Atomic so that parses on different threads are all counted. Relaxed order is enough because no
// other data is published through this counter.
std::atomic<uint64_t> g_parsedTexts{0};
}  // namespace

uint64_t ParsedTextCount() { return g_parsedTexts.load(std::memory_order_relaxed); }

// Counts the text before parsing it, so malformed texts are included in the figure. Library
// exceptions are turned into ContentError here, with an empty path because no member has been
// reached yet.
json ParseJson(const std::string& text, const std::string& file) {
    g_parsedTexts.fetch_add(1, std::memory_order_relaxed);
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        // Not only syntax errors: a number beyond the range of a double ("1e999") fails too.
        throw ContentError(file, "", std::string("malformed JSON: ") + e.what());
    }
}

namespace {

// Reports a mismatch of kind. Values of the right kind but out of range throw ContentError
// directly instead, since "got a number" would not explain them.
[[noreturn]] void Fail(const JsonReadContext& ctx, const std::string& path, const std::string& expected, const json& got) {
    throw ContentError(ctx.file, path, "expected " + expected + ", got " + KindName(got));
}

// A rotation from its four components. Ones of unit length (to float precision) are kept as
// they are, so that a written rotation reads back bit for bit (normalizing again would move it
// by rounding on every save and load); others are normalized, in double so that large
// components do not overflow, and the zero or non-finite ones become the identity.
Quat UnitQuat(const float f[4]) {
    double sq = 0;
    for (int i = 0; i < 4; ++i) sq += double(f[i]) * double(f[i]);
    // The test is on the squared length, so no square root is needed for the common case of a
    // rotation that is already normalized.
    if (std::abs(sq - 1.0) < 1e-6) return Quat(f[0], f[1], f[2], f[3]);
    // The lower bound corresponds to a length of 1e-12, below which the direction is treated as
    // meaningless and the division is avoided.
    if (!std::isfinite(sq) || sq < 1e-24) return Quat::Identity();
    // For example (0, 0, 0, 2) has a squared length of 4, so m is 2 and the result is (0, 0, 0,
    // 1).
    double m = std::sqrt(sq);
    return Quat(float(f[0] / m), float(f[1] / m), float(f[2] / m), float(f[3] / m));
}

float ReadFloat(const json& j, JsonReadContext& ctx, const std::string& path) {
    if (!j.is_number()) Fail(ctx, path, "a number", j);
    // Beyond a float the value would become infinite, which JSON cannot write back.
    double d = j.get<double>();
    // Written as a negated comparison so that a NaN, for which every ordered comparison is false,
    // would be refused too.
    if (!(std::abs(d) <= double(std::numeric_limits<float>::max())))
        throw ContentError(ctx.file, path, "expected a number within the range of a float (up to 3.4e38)");
    return static_cast<float>(d);
}

// Reads n floats (at most 4, the number of keys) from an array of exactly n numbers or from an
// object with members x, y, z, w. The object may be partial: a component it leaves out keeps what
// `out` held on entry, so callers must fill `out` first when they accept objects.
void ReadFloats(const json& j, float* out, int n, JsonReadContext& ctx, const std::string& path, const char* what) {
    if (j.is_array() && static_cast<int>(j.size()) == n) {
        for (int i = 0; i < n; ++i) out[i] = ReadFloat(j[i], ctx, path + "/" + std::to_string(i));
        return;
    }
    static const char* keys[] = {"x", "y", "z", "w"};
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            int k = -1;
            // Only the first n keys count, so "z" is an unknown member for a Vec2 but valid for a
            // Vec3.
            for (int i = 0; i < n; ++i)
                if (it.key() == keys[i]) k = i;
            if (k < 0) throw ContentError(ctx.file, path + "/" + it.key(), std::string("unknown member of ") + what);
            out[k] = ReadFloat(*it, ctx, path + "/" + it.key());
        }
        return;
    }
    // Also reached by an array of the wrong length, which is why the message states the number of
    // elements wanted.
    Fail(ctx, path, std::string(what) + " (an array of " + std::to_string(n) + " numbers)", j);
}

// Parses "#RRGGBB" or "#RRGGBBAA" in either letter case. Returns false without touching c when the
// length, the leading # or a digit is wrong.
bool ParseHexColor(const std::string& s, Color& c) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    // Alpha starts at 255, so the short form without an alpha pair is opaque.
    unsigned v[4] = {255, 255, 255, 255};
    // Each pass takes one pair of digits: "#FF8000" has 7 characters, hence 3 pairs, giving 255,
    // 128 and 0, and the colour becomes about (1, 0.502, 0, 1).
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        unsigned x = 0;
        for (int d = 0; d < 2; ++d) {
            char ch = s[1 + i * 2 + d];
            int h = (ch >= '0' && ch <= '9') ? ch - '0' : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10 : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10 : -1;
            if (h < 0) return false;
            x = x * 16 + static_cast<unsigned>(h);
        }
        v[i] = x;
    }
    c = Color(v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f);
    return true;
}

// Looks up each declared field in the object, so the type drives the reading and the order of
// members in the text does not matter. `skip` names a member that belongs to the format rather
// than to the record and must not be reported as unknown.
void ReadRecord(const json& j, const FieldValue& v, JsonReadContext& ctx, const std::string& path, const char* skip = nullptr) {
    if (!j.is_object()) Fail(ctx, path, "an object", j);
    struct Reader : FieldVisitor {
        const json& j;
        JsonReadContext& ctx;
        const std::string& path;
        size_t matched = 0;
        Reader(const json& j_, JsonReadContext& c, const std::string& p) : j(j_), ctx(c), path(p) {}
        void Visit(std::string_view name, const FieldValue& f) override {
            auto it = j.find(std::string(name));
            if (it == j.end()) return;  // missing: keeps its current value
            ++matched;
            ReadJsonValue(*it, f, ctx, path + "/" + std::string(name));
        }
    } reader(j, ctx, path);
    // Fields are stored during this visit, before the check for unknown members, so the known ones
    // have already been read when that check throws.
    v.ops->visit(v.ptr, reader);
    if (ctx.unknownFieldsAreErrors) {
        // Comparing counts avoids collecting names in the normal case. An object with "$type", "a"
        // and "b" has size 3 and expects 2 matches when "$type" is skipped; fewer matches mean
        // that some member has no field.
        size_t expected = j.size() - (skip && j.contains(skip) ? 1 : 0);
        if (reader.matched != expected) {
            // Name the first unknown member.
            struct Names : FieldVisitor {
                std::vector<std::string> names;
                void Visit(std::string_view name, const FieldValue&) override { names.emplace_back(name); }
            } names;
            // A second visit gathers the declared names without reading any value. If every member
            // turns out to be known, the loop below ends without an error.
            v.ops->visit(v.ptr, names);
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (skip && it.key() == skip) continue;
                if (std::find(names.names.begin(), names.names.end(), it.key()) == names.names.end()) {
                    std::string known;
                    for (auto& n : names.names) known += (known.empty() ? "" : ", ") + n;
                    throw ContentError(ctx.file, path + "/" + it.key(), "unknown field (known: " + known + ")");
                }
            }
        }
    }
}


// Converts the JSON argument to the type the operation declares. An absent "arg" arrives here as
// null, which suits an operation without argument and an empty object reference; the other types
// refuse it.
CallbackArg ReadArg(const json& j, const OperationInfo& op, JsonReadContext& ctx, const std::string& path) {
    switch (op.arg) {
        case OperationArg::None:
            if (!j.is_null()) throw ContentError(ctx.file, path, "operation '" + op.name + "' takes no argument");
            return {};
        case OperationArg::Bool:
            if (!j.is_boolean()) Fail(ctx, path, "a boolean argument for '" + op.name + "'", j);
            return j.get<bool>();
        case OperationArg::Int:
            if (!j.is_number_integer()) Fail(ctx, path, "an integer argument for '" + op.name + "'", j);
            return j.get<int>();
        case OperationArg::Float:
            if (!j.is_number()) Fail(ctx, path, "a number argument for '" + op.name + "'", j);
            return j.get<float>();
        case OperationArg::String:
            if (!j.is_string()) Fail(ctx, path, "a string argument for '" + op.name + "'", j);
            return j.get<std::string>();
        case OperationArg::Object: {
            if (j.is_null()) return Ref<Object>();
            if (!j.is_string()) Fail(ctx, path, "an object reference argument for '" + op.name + "'", j);
            if (!ctx.resolve) return Ref<Object>();
            std::string error;
            static const FieldOps any = [] { FieldOps o; o.accepts = [](const Object*) { return true; }; return o; }();
            // The resolver is shared with reference fields and expects operations with an
            // `accepts` test, so `any` supplies one that admits every object. Text without a
            // colon, such as "Node/Child", asks for a node; "Node/Child:Component" asks for a
            // component.
            Object* o = ctx.resolve(j.get<std::string>(), any, j.get<std::string>().find(':') == std::string::npos, error);
            if (!o) throw ContentError(ctx.file, path, error);
            return Ref<Object>(o);
        }
    }
    return {};
}

// Replaces the whole list rather than merging into it. The old entries are dropped first, so an
// error in entry 2 leaves the list holding entries 0 and 1.
void ReadCallbacks(const json& j, CallbackList& list, JsonReadContext& ctx, const std::string& path) {
    if (!j.is_array()) Fail(ctx, path, "an array of calls", j);
    list.entries.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        const json& e = j[i];
        std::string p = path + "/" + std::to_string(i);
        if (!e.is_object()) Fail(ctx, p, "a call {\"target\", \"operation\", \"arg\"}", e);
        // Members of a call are checked strictly whatever the context says about unknown record
        // fields, so a misspelt "arg" is not silently dropped.
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "target" && it.key() != "operation" && it.key() != "arg")
                throw ContentError(ctx.file, p + "/" + it.key(), "unknown member of a call (known: target, operation, arg)");
        auto t = e.find("target");
        auto o = e.find("operation");
        if (t == e.end() || !t->is_string()) throw ContentError(ctx.file, p + "/target", "expected a reference string");
        if (o == e.end() || !o->is_string()) throw ContentError(ctx.file, p + "/operation", "expected an operation name");
        CallbackEntry entry;
        entry.operation = o->get<std::string>();
        // Without a resolver there is no target to look the operation up on, so just the operation
        // name is kept and the target and argument stay at their defaults.
        if (ctx.resolve) {
            std::string error;
            static const FieldOps any = [] { FieldOps f; f.accepts = [](const Object*) { return true; }; return f; }();
            std::string text = t->get<std::string>();
            Object* target = ctx.resolve(text, any, text.find(':') == std::string::npos, error);
            if (!target) throw ContentError(ctx.file, p + "/target", error);
            // The order matters: the target decides which operations exist, and the operation
            // found decides how the argument is read.
            const OperationInfo* op = Operations::Find(target, entry.operation);
            if (!op) throw ContentError(ctx.file, p + "/operation", "no operation '" + entry.operation + "' on '" + text + "'");
            auto a = e.find("arg");
            entry.arg = ReadArg(a == e.end() ? json() : *a, *op, ctx, p + "/arg");
            entry.target = Ref<Object>(target);
        }
        list.entries.push_back(std::move(entry));
    }
}

}  // namespace

// Reads one value into the member that v points to. v.kind must agree with the real type behind
// v.ptr, because the casts below rely on it without checking; detail::Make sets the two together.
void ReadJsonValue(const json& j, const FieldValue& v, JsonReadContext& ctx, const std::string& path) {
    const FieldOps& ops = *v.ops;
    switch (v.kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) Fail(ctx, path, "a boolean", j);
            *static_cast<bool*>(v.ptr) = j.get<bool>();
            return;
        case FieldKind::Int: {
            if (!j.is_number_integer()) Fail(ctx, path, "an integer", j);
            // Must come before the conversion to int64_t, which would wrap: 18446744073709551615
            // would turn into -1 and pass the range check of a signed field.
            if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
                throw ContentError(ctx.file, path, "integer out of range");
            int64_t x = j.get<int64_t>();
            // The limits come from the member's own type, so setInt cannot truncate: 200 for an
            // int8_t is refused against [-128, 127].
            if (x < ops.intMin || x > ops.intMax)
                throw ContentError(ctx.file, path, "integer out of range [" + std::to_string(ops.intMin) + ", " + std::to_string(ops.intMax) + "]");
            ops.setInt(v.ptr, x);
            return;
        }
        case FieldKind::Float: *static_cast<float*>(v.ptr) = ReadFloat(j, ctx, path); return;
        case FieldKind::Double:
            if (!j.is_number()) Fail(ctx, path, "a number", j);
            *static_cast<double*>(v.ptr) = j.get<double>();
            return;
        case FieldKind::String:
            if (!j.is_string()) Fail(ctx, path, "a string", j);
            *static_cast<std::string*>(v.ptr) = j.get<std::string>();
            return;
        case FieldKind::FloatTuple: ReadFloats(j, static_cast<float*>(v.ptr), ops.count, ctx, path, "a vector"); return;
        case FieldKind::IntTuple: {
            // Integer tuples have no object form, unlike float vectors; the length is checked
            // before any component is stored.
            if (!j.is_array() || static_cast<int>(j.size()) != ops.count)
                Fail(ctx, path, "an array of " + std::to_string(ops.count) + " integers", j);
            int* out = static_cast<int*>(v.ptr);
            for (int i = 0; i < ops.count; ++i) {
                if (!j[i].is_number_integer()) Fail(ctx, path + "/" + std::to_string(i), "an integer", j[i]);
                out[i] = j[i].get<int>();
            }
            return;
        }
        case FieldKind::Quat: {
            Quat& q = *static_cast<Quat*>(v.ptr);
            // The shape of the JSON selects the meaning: three numbers are Euler angles in degrees
            // and an object is a quaternion. An array of four numbers is neither and is refused.
            if (j.is_array() && j.size() == 3) {
                float e[3];
                ReadFloats(j, e, 3, ctx, path, "Euler angles");
                q = Quat::Euler(e[0], e[1], e[2]);
            } else if (j.is_object()) {
                // Starts from the identity rather than the current rotation, so omitted members do
                // not depend on the old value. {"y": 1} gives (0, 1, 0, 1), which UnitQuat scales
                // to about (0, 0.707, 0, 0.707).
                float f[4] = {0, 0, 0, 1};
                ReadFloats(j, f, 4, ctx, path, "a quaternion");
                q = UnitQuat(f);
            } else {
                Fail(ctx, path, "Euler angles in degrees [x, y, z] or {x, y, z, w}", j);
            }
            return;
        }
        case FieldKind::Color: {
            Color& c = *static_cast<Color*>(v.ptr);
            if (j.is_string()) {
                if (!ParseHexColor(j.get<std::string>(), c)) throw ContentError(ctx.file, path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
                // Alpha defaults to 1 for a three-element array. The components are gathered here
                // first, so a bad one leaves the colour unchanged.
                float f[4] = {1, 1, 1, 1};
                for (size_t i = 0; i < j.size(); ++i) f[i] = ReadFloat(j[i], ctx, path + "/" + std::to_string(i));
                c = Color(f[0], f[1], f[2], f[3]);
            } else {
                Fail(ctx, path, "a colour (\"#RRGGBB[AA]\" or [r, g, b(, a)])", j);
            }
            return;
        }
        case FieldKind::Enum: {
            // Enums are read by name through the registry, keyed by the member's C++ type, so a
            // type must be registered before content that uses it is read.
            const EnumInfo* info = TypeRegistry::FindEnum(ops.type);
            if (!info) throw ContentError(ctx.file, path, "enum type is not registered");
            if (!j.is_string()) Fail(ctx, path, "an enum member name", j);
            const int64_t* value = info->ValueOf(j.get<std::string>());
            if (!value) {
                std::string known;
                for (auto& m : info->members) known += (known.empty() ? "" : ", ") + m.second;
                throw ContentError(ctx.file, path, "unknown enum member '" + j.get<std::string>() + "' (known: " + known + ")");
            }
            ops.setInt(v.ptr, *value);
            return;
        }
        case FieldKind::List: {
            if (!j.is_array()) Fail(ctx, path, "an array", j);
            if (ops.fixedSize && j.size() != ops.fixedSize)
                throw ContentError(ctx.file, path, "expected an array of " + std::to_string(ops.fixedSize) + " elements, got " + std::to_string(j.size()));
            // Null for std::array, whose length was checked above. For a vector, elements that
            // survive the resize are read in place, so a record among them keeps fields its JSON
            // omits; extra elements are dropped and added ones start from their defaults.
            if (ops.resize) ops.resize(v.ptr, j.size());
            for (size_t i = 0; i < j.size(); ++i) ReadJsonValue(j[i], ops.element(v.ptr, i), ctx, path + "/" + std::to_string(i));
            return;
        }
        case FieldKind::Optional:
            if (j.is_null()) { ops.reset(v.ptr); return; }
            // A value already present is updated in place, so members missing from the JSON keep
            // their contents; otherwise a default value is created first and then filled.
            ReadJsonValue(j, ops.has(v.ptr) ? ops.value(v.ptr) : ops.emplace(v.ptr), ctx, path);
            return;
        case FieldKind::Record: ReadRecord(j, v, ctx, path); return;
        case FieldKind::Polymorphic: {
            if (j.is_null()) { ops.reset(v.ptr); return; }
            if (!j.is_object()) Fail(ctx, path, "an object with \"$type\"", j);
            auto t = j.find("$type");
            if (t == j.end() || !t->is_string()) throw ContentError(ctx.file, path + "/$type", "expected the name of a kind");
            std::string name = t->get<std::string>();
            // rawGet guards dynamicType, which dereferences the held pointer and must not run when
            // it is null.
            const std::string* current = ops.rawGet(v.ptr) ? TypeRegistry::PolymorphicName(ops.base, ops.dynamicType(v.ptr)) : nullptr;
            // An object of the same kind is kept and updated, preserving fields the JSON omits. A
            // different kind, or none, means creating a new object by its registered name.
            if (!current || *current != name) {
                if (!TypeRegistry::CreatePolymorphic(ops.base, name, v.ptr)) {
                    std::string known;
                    for (auto& n : TypeRegistry::PolymorphicNames(ops.base)) known += (known.empty() ? "" : ", ") + n;
                    throw ContentError(ctx.file, path + "/$type", "unknown $type '" + name + "' (known: " + known + ")");
                }
            }
            // asRecord is called only now because the object may just have been replaced, and a
            // value taken earlier would point to the old one.
            ReadRecord(j, ops.asRecord(v.ptr), ctx, path, "$type");
            return;
        }
        case FieldKind::NodeRef:
        case FieldKind::ComponentRef: {
            if (j.is_null()) { ops.setRef(v.ptr, nullptr); return; }
            if (!j.is_string()) Fail(ctx, path, "a reference path (\"Node/Child\" or \"Node/Child:Component\")", j);
            // Without a resolver the string is ignored and the reference keeps its current value,
            // whereas an explicit null above still clears it.
            if (!ctx.resolve) return;
            std::string error;
            // Passing ops gives the resolver the `accepts` test of this reference type. setRef
            // uses dynamic_cast, so an object of the wrong type would become a null reference
            // instead of raising an error.
            Object* o = ctx.resolve(j.get<std::string>(), ops, v.kind == FieldKind::NodeRef, error);
            if (!o) throw ContentError(ctx.file, path, error);
            ops.setRef(v.ptr, o);
            return;
        }
        case FieldKind::AssetRef:
            // Null stands for an empty path, matching what WriteJsonValue produces for one.
            if (j.is_null()) { static_cast<AssetRefBase*>(v.ptr)->SetPath(""); return; }
            if (!j.is_string()) Fail(ctx, path, "an asset path", j);
            static_cast<AssetRefBase*>(v.ptr)->SetPath(j.get<std::string>());
            return;
        case FieldKind::Callbacks: ReadCallbacks(j, *static_cast<CallbackList*>(v.ptr), ctx, path); return;
    }
}

// Builds the tree for one value without changing it; the pointers are non-const only because
// FieldValue serves reading as well. A null result stands for an empty optional, an empty
// polymorphic pointer, an empty asset path or a reference that cannot be written.
json WriteJsonValue(const FieldValue& v, const JsonWriteContext& ctx) {
    const FieldOps& ops = *v.ops;
    switch (v.kind) {
        case FieldKind::Bool: return *static_cast<bool*>(v.ptr);
        case FieldKind::Int: return ops.getInt(v.ptr);
        // The float is widened to double, which is exact, so 0.1f is written as
        // 0.10000000149011612 and narrows back to the same float.
        case FieldKind::Float: return *static_cast<float*>(v.ptr);
        case FieldKind::Double: return *static_cast<double*>(v.ptr);
        case FieldKind::String: return *static_cast<std::string*>(v.ptr);
        case FieldKind::FloatTuple: {
            json a = json::array();
            for (int i = 0; i < ops.count; ++i) a.push_back(static_cast<float*>(v.ptr)[i]);
            return a;
        }
        case FieldKind::IntTuple: {
            json a = json::array();
            for (int i = 0; i < ops.count; ++i) a.push_back(static_cast<int*>(v.ptr)[i]);
            return a;
        }
        case FieldKind::Quat: {
            const Quat& q = *static_cast<Quat*>(v.ptr);
            // Written as an object because the reader takes an array of three as Euler angles;
            // this keeps the four components exact. The braces form an object since each inner
            // pair starts with a string.
            return json{{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}};
        }
        case FieldKind::Color: {
            const Color& c = *static_cast<Color*>(v.ptr);
            return json::array({c.r, c.g, c.b, c.a});
        }
        case FieldKind::Enum: {
            const EnumInfo* info = TypeRegistry::FindEnum(ops.type);
            int64_t x = ops.getInt(v.ptr);
            const std::string* name = info ? info->NameOf(x) : nullptr;
            // A value without a registered name, or of an unregistered enum, falls back to its
            // number so that it still shows in the output.
            if (name) return *name;
            return x;
        }
        case FieldKind::List: {
            json a = json::array();
            size_t n = ops.size(v.ptr);
            for (size_t i = 0; i < n; ++i) a.push_back(WriteJsonValue(ops.element(v.ptr, i), ctx));
            return a;
        }
        case FieldKind::Optional: return ops.has(v.ptr) ? WriteJsonValue(ops.value(v.ptr), ctx) : json();
        case FieldKind::Record: {
            json o = json::object();
            struct Writer : FieldVisitor {
                json& o;
                const JsonWriteContext& ctx;
                Writer(json& o_, const JsonWriteContext& c) : o(o_), ctx(c) {}
                // Assigning by name appends the member, so the object follows the order in which
                // VisitFields declares the fields.
                void Visit(std::string_view name, const FieldValue& f) override { o[std::string(name)] = WriteJsonValue(f, ctx); }
            } w(o, ctx);
            ops.visit(v.ptr, w);
            return o;
        }
        case FieldKind::Polymorphic: {
            if (!ops.rawGet(v.ptr)) return json();
            const std::string* name = TypeRegistry::PolymorphicName(ops.base, ops.dynamicType(v.ptr));
            json o = WriteJsonValue(ops.asRecord(v.ptr), ctx);
            // The fields are copied into a second object so that "$type" comes first; adding it to
            // o would put it at the end.
            json out = json::object();
            out["$type"] = name ? *name : std::string("?");
            for (auto it = o.begin(); it != o.end(); ++it) out[it.key()] = *it;
            return out;
        }
        case FieldKind::NodeRef:
        case FieldKind::ComponentRef: {
            // A referenced object whose destruction is pending is still handed to writeRef, so
            // what is written for it is decided there and not here.
            Object* o = ops.getRef(v.ptr);
            if (!o || !ctx.writeRef) return json();
            return ctx.writeRef(o);
        }
        case FieldKind::AssetRef: {
            const std::string& p = static_cast<AssetRefBase*>(v.ptr)->Path();
            return p.empty() ? json() : json(p);
        }
        case FieldKind::Callbacks: {
            json a = json::array();
            for (const auto& e : static_cast<CallbackList*>(v.ptr)->entries) {
                json c = json::object();
                Object* t = e.target.GetEvenIfDestroyed();
                c["target"] = t && ctx.writeRef ? ctx.writeRef(t) : json();
                c["operation"] = e.operation;
                // Writes the argument according to the alternative held. With std::monostate no
                // "arg" member is written, which ReadCallbacks treats like null; an object
                // argument goes through writeRef just as the target does.
                std::visit([&](const auto& x) {
                    using X = std::decay_t<decltype(x)>;
                    if constexpr (std::is_same_v<X, std::monostate>) {
                    } else if constexpr (std::is_same_v<X, Ref<Object>>) {
                        Object* ao = x.GetEvenIfDestroyed();
                        c["arg"] = ao && ctx.writeRef ? ctx.writeRef(ao) : json();
                    } else {
                        c["arg"] = x;
                    }
                }, e.arg);
                a.push_back(std::move(c));
            }
            return a;
        }
    }
    // Every FieldKind returns from the switch, so this is reached only by a value outside the
    // enum.
    return json();
}

}  // namespace platform::detail

namespace platform::json {

// The empty context has no writeRef, which is what makes references come out as null. dump()
// without an indent gives the compact single-line form.
std::string WriteValue(const FieldValue& value) { return detail::WriteJsonValue(value, {}).dump(); }

void ReadValue(const std::string& text, const FieldValue& value, const std::string& source) {
    detail::JsonReadContext ctx;
    ctx.file = source;
    // The path starts empty, so nested errors read "/stats/0/count" and an error in the top-level
    // value has no path.
    detail::ReadJsonValue(detail::ParseJson(text, source), value, ctx, "");
}

bool ReadObjectOfKind(const std::string& text, const KindChooser& choose, const std::string& source) {
    // The full type name is needed here because `json` names the enclosing namespace, not the
    // alias used in platform::detail.
    nlohmann::ordered_json j = detail::ParseJson(text, source);
    if (!j.is_object()) return false;
    std::optional<std::string> kind;
    if (auto t = j.find("$type"); t != j.end()) {
        if (!t->is_string()) return false;
        // The text is copied out before the erase, which destroys the member that t points to.
        // Removing it keeps the record reader from seeing "$type" as a field.
        kind = t->get<std::string>();
        j.erase(t);
    }
    // The pointer refers to the local `kind`, so `choose` may use it only during the call. It runs
    // once, after the text has parsed, and can create the target object on demand.
    std::optional<FieldValue> target = choose(kind ? &*kind : nullptr);
    if (!target) return false;
    detail::JsonReadContext ctx;
    ctx.file = source;
    detail::ReadJsonValue(j, *target, ctx, "");
    return true;
}

uint64_t ParsedTextCount() { return detail::ParsedTextCount(); }

}  // namespace platform::json
