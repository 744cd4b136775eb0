/*
 * Holds the tables that map content names to types and back, for components, records, polymorphic
 * kinds and enums. All of them sit in one store without a lock, so registration has to be over
 * before several threads look things up. Component, record and polymorphic registration stop the
 * program when a name already belongs to another type, while an enum registered again replaces the
 * earlier entry. Searches run in registration order and answer a miss with null, false or an empty
 * list.
 */
#include <cstdio>
#include <cstdlib>
#include "platform/reflect/TypeRegistry.h"

#include <map>
#include <unordered_map>

namespace platform {

namespace {
struct PolyKind {
    std::string name;
    std::type_index derived;
    std::function<void(void*)> assign;
};
struct Store {
    std::vector<ComponentTypeInfo> components;
    std::vector<RecordTypeInfo> records;
    std::unordered_map<std::type_index, std::vector<PolyKind>> poly;
    std::unordered_map<std::type_index, EnumInfo> enums;
};
Store& S() {
    static Store s;  // function-local: registrars run during static initialisation of other files
    return s;
}
}  // namespace

// Aliases share a value, so the first one listed gives the name: with {0, "Walk"}, {0, "Default"},
// NameOf(0) yields "Walk" while ValueOf("Default") still yields 0.
const std::string* EnumInfo::NameOf(int64_t value) const {
    for (const auto& m : members)
        if (m.first == value) return &m.second;
    return nullptr;
}
const int64_t* EnumInfo::ValueOf(std::string_view name) const {
    for (const auto& m : members)
        if (m.second == name) return &m.first;
    return nullptr;
}

namespace {
// Two types under one content name would make content files mean whichever registered first:
// a programmer error, stopped at start-up with the name.
[[noreturn]] void DuplicateName(const char* what, const std::string& name) {
    std::fprintf(stderr, "TypeRegistry: two %s types are registered under the name \"%s\"\n", what, name.c_str());
    std::abort();
}
}  // namespace

// The same type under the same name passes and adds a second entry, which lookups by name never
// reach. Growing the vector can move its elements, so don't hold a pointer from FindComponent
// across a registration.
void TypeRegistry::RegisterComponent(ComponentTypeInfo info) {
    if (const ComponentTypeInfo* known = FindComponent(info.name); known && known->type != info.type)
        DuplicateName("component", info.name);
    S().components.push_back(std::move(info));
}
const ComponentTypeInfo* TypeRegistry::FindComponent(std::string_view name) {
    for (const auto& c : S().components)
        if (c.name == name) return &c;
    return nullptr;
}
const ComponentTypeInfo* TypeRegistry::FindComponent(std::type_index type) {
    for (const auto& c : S().components)
        if (c.type == type) return &c;
    return nullptr;
}

const std::vector<ComponentTypeInfo>& TypeRegistry::Components() { return S().components; }
const std::vector<RecordTypeInfo>& TypeRegistry::Records() { return S().records; }

void TypeRegistry::RegisterRecord(RecordTypeInfo info) {
    if (const RecordTypeInfo* known = FindRecord(info.name); known && known->type != info.type)
        DuplicateName("record", info.name);
    S().records.push_back(std::move(info));
}
const RecordTypeInfo* TypeRegistry::FindRecord(std::string_view name) {
    for (const auto& r : S().records)
        if (r.name == name) return &r;
    return nullptr;
}
const RecordTypeInfo* TypeRegistry::FindRecord(std::type_index type) {
    for (const auto& r : S().records)
        if (r.type == type) return &r;
    return nullptr;
}

// Names need to be unique within one base only; two bases can each have a kind of the same name.
void TypeRegistry::RegisterPolymorphic(std::type_index base, std::type_index derived, std::string name,
                                       std::function<void(void*)> assign) {
    for (const auto& k : S().poly[base])
        if (k.name == name && k.derived != derived) DuplicateName("polymorphic", name);
    S().poly[base].push_back({std::move(name), derived, std::move(assign)});
}
// `uniquePtr` has to point to a std::unique_ptr of exactly `base`, since the stored function casts
// it back unchecked. On false it is left untouched.
bool TypeRegistry::CreatePolymorphic(std::type_index base, std::string_view name, void* uniquePtr) {
    // find rather than [], which would insert an empty list for an unknown base and turn a lookup
    // into a write.
    auto it = S().poly.find(base);
    if (it == S().poly.end()) return false;
    for (const auto& k : it->second)
        if (k.name == name) { k.assign(uniquePtr); return true; }
    return false;
}
const std::string* TypeRegistry::PolymorphicName(std::type_index base, std::type_index derived) {
    auto it = S().poly.find(base);
    if (it == S().poly.end()) return nullptr;
    for (const auto& k : it->second)
        if (k.derived == derived) return &k.name;
    return nullptr;
}
std::vector<std::string> TypeRegistry::PolymorphicNames(std::type_index base) {
    std::vector<std::string> out;
    auto it = S().poly.find(base);
    if (it != S().poly.end())
        for (const auto& k : it->second) out.push_back(k.name);
    return out;
}

void TypeRegistry::RegisterEnum(EnumInfo info) { S().enums.insert_or_assign(info.type, std::move(info)); }
const EnumInfo* TypeRegistry::FindEnum(std::type_index type) {
    auto it = S().enums.find(type);
    return it == S().enums.end() ? nullptr : &it->second;
}

// Cuts after the last "::": in "a::b::Foo" it is at 4, so the text from 6 on, "Foo", remains. A
// name without "::" is returned whole.
std::string TypeRegistry::ShortName(std::string_view qualified) {
    size_t colon = qualified.rfind("::");
    return std::string(colon == std::string_view::npos ? qualified : qualified.substr(colon + 2));
}

}  // namespace platform
