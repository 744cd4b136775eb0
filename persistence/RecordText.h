#pragma once
// Records (anything that is not an int32, a float or a string) are saved as compact JSON text:
// one object whose members are the record's reflected fields under their names (platform::json).
// A Vec3 gives the members x, y and z; an empty shared_ptr gives "null" and reads back as one.
// Text that is not valid JSON for the type throws platform::ContentError naming the key.
#include <memory>
#include <string>
#include <type_traits>

#include "platform/math/Vector.h"
#include "platform/reflect/Json.h"

namespace persistence {

template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

std::string Vec3ToJson(const platform::Vec3& v);

template <class T>
std::string ToJson(const T& value) {
    if constexpr (IsSharedPtr<T>::value) return value ? ToJson(*value) : std::string("null");
    else if constexpr (std::is_same_v<T, platform::Vec3>) return Vec3ToJson(value);
    else return platform::json::Write(value);
}

template <class T>
T FromJson(const std::string& text, const std::string& key) {
    if constexpr (IsSharedPtr<T>::value) {
        using E = typename T::element_type;
        if (text == "null") return nullptr;
        auto record = std::make_shared<E>();
        platform::json::Read(text, *record, key);
        return record;
    } else {
        T record{};
        platform::json::Read(text, record, key);
        return record;
    }
}

}  // namespace persistence
