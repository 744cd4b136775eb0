/*
 * Implements member lookup, equality and counting for the saved value tree. Lookup scans the
 * members in order and returns the first match; equality and counting recurse through nested
 * objects and lists.
 */
#include "persistence/SaveValue.h"

namespace persistence {

const SaveValue* SaveObject::Find(const std::string& name) const {
    for (const auto& [key, value] : members)
        if (key == name) return &value;
    return nullptr;
}

SaveValue* SaveObject::Find(const std::string& name) {
    for (auto& [key, value] : members)
        if (key == name) return &value;
    return nullptr;
}

// A replaced member keeps its position, so the written order stays stable.
void SaveObject::Set(const std::string& name, SaveValue value) {
    if (SaveValue* found = Find(name)) *found = std::move(value);
    else members.emplace_back(name, std::move(value));
}

// Member order counts: the same members in another order make unequal objects.
bool SaveObject::operator==(const SaveObject& other) const { return type == other.type && members == other.members; }

bool SaveValue::operator==(const SaveValue& other) const {
    if (value_.index() != other.value_.index()) return false;
    return std::visit(
        [&](const auto& mine) {
            using T = std::decay_t<decltype(mine)>;
            // The index check above guarantees that this get cannot throw.
            const T& theirs = std::get<T>(other.value_);
            if constexpr (std::is_same_v<T, platform::Quat>)
                return mine.x == theirs.x && mine.y == theirs.y && mine.z == theirs.z && mine.w == theirs.w;
            else if constexpr (std::is_same_v<T, platform::Color>)
                return mine.r == theirs.r && mine.g == theirs.g && mine.b == theirs.b && mine.a == theirs.a;
            else return mine == theirs;
        },
        value_);
}

size_t CountValues(const SaveValue& value) {
    size_t count = 1;
    // An object with a = 1 and b = [2, 3] counts 1 + 1 + (1 + 2) = 5; an engine vector counts as
    // one.
    if (const auto* object = value.As<SaveObject>())
        for (const auto& member : object->members) count += CountValues(member.second);
    if (const auto* list = value.As<SaveList>())
        for (const auto& element : *list) count += CountValues(element);
    return count;
}

}  // namespace persistence
