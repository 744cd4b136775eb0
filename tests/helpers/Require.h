#pragma once
// For test helpers that look an object up (a node by path or name, a component on it, a loaded
// template): a missing one fails the running test with a message naming it and ends that test,
// instead of a null dereference that would take the whole test program down.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace squad_test {

// Thrown by Require; the test runner reports it as a failure of the running test and goes on.
class MissingObject : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
T* Require(T* object, const std::string& what) {
    if (!object) {
        ADD_FAILURE() << "missing " << what;
        throw MissingObject("missing " + what);
    }
    return object;
}

}  // namespace squad_test
