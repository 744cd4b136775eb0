#pragma once
// Records (anything that is not an int32, a float or a string) are saved as compact JSON text:
// one object whose members are the record's fields under their names. Null pointers give "null".
#include <memory>
#include <string>
#include <type_traits>

#include "platform/math/Vector.h"

namespace persistence {

template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

std::string Vec3ToJson(const platform::Vec3& v);
platform::Vec3 Vec3FromJson(const std::string& text, const std::string& key);

template <class T> std::string ToJson(const T& value);
template <class T> T FromJson(const std::string& text, const std::string& key);

template <class T>
std::string ToJson(const T& value) {
    if constexpr (IsSharedPtr<T>::value) {
        return value ? ToJson(*value) : std::string("null");
    } else if constexpr (std::is_same_v<T, platform::Vec3>) {
        return Vec3ToJson(value);
    } else {
        static_assert(sizeof(T) == 0, "this type has no JSON form yet");
        return {};
    }
}

template <class T>
T FromJson(const std::string& text, const std::string& key) {
    if constexpr (IsSharedPtr<T>::value) {
        using E = typename T::element_type;
        if (text == "null") return nullptr;
        return std::make_shared<E>(FromJson<E>(text, key));
    } else if constexpr (std::is_same_v<T, platform::Vec3>) {
        return Vec3FromJson(text, key);
    } else {
        static_assert(sizeof(T) == 0, "this type has no JSON form yet");
        return {};
    }
}

}  // namespace persistence
