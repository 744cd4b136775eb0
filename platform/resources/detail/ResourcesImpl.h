/*
 * Typed front of the asset cache: picks a default reader for T at compile time, forwards to the
 * type-erased loads and casts the result back.
 */
#pragma once
// Template definitions of Resources (included at the end of Resources.h).
#include <type_traits>

#include "platform/reflect/FieldVisitor.h"
#include "platform/resources/Resources.h"

namespace platform {

template <class T>
Resources::Loader Resources::DefaultLoader() {
    if constexpr (Reflected<T> && std::is_default_constructible_v<T>) {
        return [](const std::string& fullPath, const std::string&) -> std::shared_ptr<void> {
            auto asset = std::make_shared<T>();
            ReadRecordFile(fullPath, MakeFieldValue(*asset));
            return asset;
        };
    } else {
        // An empty Loader: such a type needs a registered one, or Load returns nullptr.
        return nullptr;
    }
}

template <class T>
std::shared_ptr<T> Resources::Load(const std::string& path) {
    Loader fallback = DefaultLoader<T>();
    // The cast is unchecked and relies on the loader registered for T really making a T.
    return std::static_pointer_cast<T>(LoadErased(path, typeid(T), fallback ? &fallback : nullptr));
}

template <class T>
std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path) {
    return LoadAsyncErased(path, typeid(T), DefaultLoader<T>());
}

}  // namespace platform
