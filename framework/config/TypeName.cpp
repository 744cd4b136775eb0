/*
 * Turns runtime type information into readable names through the C++ ABI demangler.
 */
#include "framework/config/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace framework {

std::string FullTypeName(std::type_index type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string SimpleTypeName(std::type_index type) {
    std::string full = FullTypeName(type);
    // Cut the namespaces, but not inside template arguments ("a::Box<b::C>" -> "Box<b::C>").
    size_t angle = full.find('<');
    // In "a::Box<b::C>" the '<' is at 6, so the backward search finds "::" at 1 and the name
    // starts at 3.
    size_t colon = full.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace framework
