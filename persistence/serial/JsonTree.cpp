/*
 * Turns SaveValue trees into JSON and back in two forms. The plain form drops type names and lets
 * a number's size and precision choose its kind on reading; the typed form wraps what bare JSON
 * could not tell apart in an object with "$type". Each of the four converters calls itself for
 * nested values with depth + 1, and the writers first ask ValueSurrogates whether they hold an
 * engine value. The checks here report by throwing SerialError.
 */
#include "persistence/detail/JsonTree.h"

#include <cmath>
#include <limits>

#include "persistence/SaveTypeNames.h"
#include "persistence/ValueSurrogates.h"
#include "persistence/serial/RecordTree.h"
#include "persistence/serial/SerialError.h"

namespace persistence::serial {

namespace {

using json = nlohmann::ordered_json;

void CheckDepth(int depth) {
    // The root has depth 0, so a value at depth kMaxDepth still passes and one below it throws,
    // which bounds the recursion.
    if (depth > kMaxDepth) throw SerialError("values nested deeper than " + std::to_string(kMaxDepth));
}

SaveValue Number(const json& j) {
    // Unsigned goes first because is_number_integer is true for it too, and reading a large one as
    // int64_t would wrap. 2147483647 becomes an int32, 2147483648 an int64, and a number beyond
    // the int64 range a double, which may round it.
    if (j.is_number_unsigned()) {
        uint64_t v = j.get<uint64_t>();
        if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(v);
        if (v <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return static_cast<int64_t>(v);
        return static_cast<double>(v);
    }
    if (j.is_number_integer()) {
        int64_t v = j.get<int64_t>();
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(v);
        return v;
    }
    return j.get<double>();
}

// A float when the float holds the number exactly, else the double.
SaveValue Fraction(double d) {
    // 0.5 survives the trip through float and becomes a float; 0.1 does not and stays a double.
    // NaN never equals itself, so it needs its own test.
    float f = static_cast<float>(d);
    if (static_cast<double>(f) == d || std::isnan(d)) return f;
    return d;
}

// Appends a member without the ordered map's search for an earlier one of the same name (member
// names of one object are unique in every tree the serializers make).
void Append(json& object, const std::string& name, json value) {
    // ordered_map keeps its members in a vector, and its own insertion compares the name with the
    // earlier ones. Going to the vector directly spares large objects quadratic time, but a
    // repeated name would go in twice.
    static_cast<json::object_t::Container&>(object.get_ref<json::object_t&>()).emplace_back(name, std::move(value));
}

json EngineValueAsObject(const SaveValue& value, const ISerializationSurrogate& surrogate, bool typed) {
    json out = json::object();
    if (typed) out["$type"] = surrogate.ClassName();
    for (const auto& [name, member] : surrogate.GetObjectData(value).members) {
        // A surrogate must yield only float and int32 members, as the second branch takes whatever
        // is not a float for an int32.
        if (const float* f = member.As<float>()) out[name] = *f;
        else out[name] = *member.As<int32_t>();
    }
    return out;
}

}  // namespace

SaveValue PlainJsonToValue(const json& j, int depth) {
    CheckDepth(depth);
    switch (j.type()) {
        case json::value_t::null: return {};
        case json::value_t::boolean: return j.get<bool>();
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return Number(j);
        case json::value_t::number_float: return Fraction(j.get<double>());
        case json::value_t::string: return j.get<std::string>();
        case json::value_t::array: {
            SaveList list;
            list.reserve(j.size());
            for (const auto& e : j) list.push_back(PlainJsonToValue(e, depth + 1));
            return list;
        }
        case json::value_t::object: {
            SaveObject object;
            for (const auto& [key, member] : j.items()) object.members.emplace_back(key, PlainJsonToValue(member, depth + 1));
            return object;
        }
        default: throw SerialError("unsupported JSON value");
    }
}

json ValueToPlainJson(const SaveValue& value, int depth) {
    CheckDepth(depth);
    // Engine values are taken out before the visit, so one that reaches its last branch has no
    // surrogate.
    if (const auto* surrogate = ValueSurrogates().ForValue(value)) return EngineValueAsObject(value, *surrogate, false);
    return std::visit(
        [&](const auto& v) -> json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<T, SaveObject>) {
                // v.type is not written: a typed object reads back from this form as a plain map.
                json out = json::object();
                for (const auto& [name, member] : v.members) Append(out, name, ValueToPlainJson(member, depth + 1));
                return out;
            } else if constexpr (std::is_same_v<T, SaveList>) {
                json out = json::array();
                for (const auto& e : v) out.push_back(ValueToPlainJson(e, depth + 1));
                return out;
            } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) return v;
            else throw SerialError("engine value without a surrogate");
        },
        value.Get());
}

SaveValue TypedJsonToValue(const json& j, int depth) {
    CheckDepth(depth);
    switch (j.type()) {
        // The writer wraps a double in a "$type" object, so a bare fraction is a float.
        case json::value_t::number_float: return static_cast<float>(j.get<double>());
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: {
            SaveValue n = Number(j);
            // An int64 is written wrapped as well; a bare 3000000000 is therefore an error here,
            // while the plain form accepts it.
            if (!n.Is<int32_t>()) throw SerialError("integer out of the 32-bit range: " + j.dump());
            return n;
        }
        case json::value_t::array: {
            SaveList list;
            list.reserve(j.size());
            for (const auto& e : j) list.push_back(TypedJsonToValue(e, depth + 1));
            return list;
        }
        case json::value_t::object: break;
        default: return PlainJsonToValue(j, depth);
    }
    auto type = j.find("$type");
    if (type == j.end()) {
        SaveObject object;
        for (const auto& [key, member] : j.items()) object.members.emplace_back(key, TypedJsonToValue(member, depth + 1));
        return object;
    }
    if (!type->is_string()) throw SerialError("\"$type\" is not a string");
    const std::string name = type->get<std::string>();
    if (name == "Int64" || name == "Double") {
        auto v = j.find("value");
        if (v == j.end() || !v->is_number()) throw SerialError(name + " without a numeric \"value\"");
        // A whole number is accepted as well: 5 reads as 5.0.
        if (name == "Double") return v->get<double>();
        if (!v->is_number_integer()) throw SerialError("Int64 \"value\" is not an integer");
        return v->get<int64_t>();
    }
    // Undoes the wrapping of a map that has a "$type" member of its own: directly inside "members"
    // that name is ordinary data and selects no type.
    if (name == SaveTypeNames::kMap) {
        auto members = j.find("members");
        if (members == j.end() || !members->is_object()) throw SerialError("map without \"members\"");
        SaveObject object;
        for (const auto& [key, member] : members->items()) object.members.emplace_back(key, TypedJsonToValue(member, depth + 1));
        return object;
    }
    SaveObject object{name, {}};
    for (const auto& [key, member] : j.items())
        if (key != "$type") object.members.emplace_back(key, TypedJsonToValue(member, depth + 1));
    // Engine classes come before the record check, since a name with a surrogate need not be a
    // record. The members are already converted, so the surrogate gets a finished object.
    if (const auto* surrogate = ValueSurrogates().ForClass(name)) return surrogate->SetObjectData(object);
    if (!SaveTypeNames::IsRecord(name)) throw SerialError("unknown type \"" + name + "\"");
    return object;
}

json ValueToTypedJson(const SaveValue& value, int depth) {
    CheckDepth(depth);
    if (const auto* surrogate = ValueSurrogates().ForValue(value)) return EngineValueAsObject(value, *surrogate, true);
    return std::visit(
        [&](const auto& v) -> json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<T, int64_t>) return {{"$type", "Int64"}, {"value", v}};
            else if constexpr (std::is_same_v<T, double>) return {{"$type", "Double"}, {"value", v}};
            else if constexpr (std::is_same_v<T, SaveObject>) {
                json members = json::object();
                for (const auto& [name, member] : v.members) Append(members, name, ValueToTypedJson(member, depth + 1));
                if (v.type.empty()) {
                    // Only a map with a member called "$type" is wrapped, as the reader would
                    // otherwise take that member for a type name.
                    if (!members.contains("$type")) return members;
                    return {{"$type", SaveTypeNames::kMap}, {"members", std::move(members)}};
                }
                json out = {{"$type", v.type}};
                out.update(members);
                return out;
            } else if constexpr (std::is_same_v<T, SaveList>) {
                json out = json::array();
                for (const auto& e : v) out.push_back(ValueToTypedJson(e, depth + 1));
                return out;
            } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) return v;
            else throw SerialError("engine value without a surrogate");
        },
        value.Get());
}

SaveValue RecordJsonToValue(const std::string& text) {
    // With exceptions off, a syntax error yields a discarded value, which the next line turns into
    // a SerialError.
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) throw SerialError("record text is not JSON");
    return PlainJsonToValue(parsed);
}

std::string ValueToRecordJson(const SaveValue& value) { return ValueToPlainJson(value).dump(); }

}  // namespace persistence::serial
