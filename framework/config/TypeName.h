#pragma once
// Readable names of C++ types: the full name with its namespaces ("persistence::SaveConfig")
// and the simple name without them ("SaveConfig"). Configuration assets and saved singletons are
// found by the simple name, so renaming such a class changes where its data lives.
#include <string>
#include <typeindex>
#include <typeinfo>

namespace framework {

std::string FullTypeName(std::type_index type);
std::string SimpleTypeName(std::type_index type);

template <class T> const std::string& FullTypeName() {
    static const std::string name = FullTypeName(typeid(T));
    return name;
}
template <class T> const std::string& SimpleTypeName() {
    static const std::string name = SimpleTypeName(typeid(T));
    return name;
}

}  // namespace framework
