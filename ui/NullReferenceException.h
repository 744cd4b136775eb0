#pragma once
// Raised where a required object is missing (a popup not in the configuration, a null provider).
// The message is the fixed text callers and tests compare.
#include <stdexcept>
#include <string>

namespace ui {

class NullReferenceException : public std::runtime_error {
public:
    explicit NullReferenceException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace ui
