#pragma once
// A saved value as the file serializers see it: a tree of plain values, engine values, named
// objects and lists. Every serializer writes one tree to a stream and reads one back; the file
// backend turns its typed values and record JSON into a tree and back.
//
// An object has a type name and named members in order. A record type registered in
// SaveTypeNames carries its name (e.g. "persistence.TransformData"); a map from text to value
// (the saved collection of a scene, a record read from JSON) has an empty type name.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vector.h"

namespace persistence {

class SaveValue;

struct SaveObject {
    std::string type;  // empty: a plain map
    std::vector<std::pair<std::string, SaveValue>> members;

    // The member named so, or null.
    const SaveValue* Find(const std::string& name) const;
    SaveValue* Find(const std::string& name);
    // Replaces the member named so, or appends it.
    void Set(const std::string& name, SaveValue value);
    bool operator==(const SaveObject&) const;
};

using SaveList = std::vector<SaveValue>;

class SaveValue {
public:
    using Variant = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, platform::Vec2,
                                 platform::Vec3, platform::Vec4, platform::Vec2i, platform::Vec3i, platform::Quat,
                                 platform::Color, SaveObject, SaveList>;

    SaveValue() = default;
    template <class T>
        requires std::is_constructible_v<Variant, T&&> && (!std::is_same_v<std::decay_t<T>, SaveValue>)
    SaveValue(T&& value) : value_(std::forward<T>(value)) {}
    SaveValue(const char* text) : value_(std::string(text)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    template <class T> bool Is() const { return std::holds_alternative<T>(value_); }
    template <class T> const T* As() const { return std::get_if<T>(&value_); }
    template <class T> T* As() { return std::get_if<T>(&value_); }
    const Variant& Get() const { return value_; }

    // Same kind and same content; floats compare exactly, engine vectors as the engine does.
    bool operator==(const SaveValue& other) const;

private:
    Variant value_;
};

// The number of values in the tree (itself, members, elements, recursively).
size_t CountValues(const SaveValue& value);

}  // namespace persistence
