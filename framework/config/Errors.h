#pragma once
// Error types the framework raises to its callers. Their texts are fixed by the raising code.
#include <stdexcept>

namespace framework {

// Something expected to exist is not there (e.g. "[Foo] Instance not found!").
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An operation that exists for the interface's sake but is not implemented by this class.
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// An operation that this object does not support (e.g. resetting a one-way walk).
class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Text that should hold a number does not.
class NumberFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace framework
