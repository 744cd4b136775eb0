#pragma once
// What a serializer's reader or writer throws inside itself; the serializer catches it, logs it
// and returns the empty value. The limits bound what a damaged or hostile file can make a
// reader do.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace persistence::serial {

class SerialError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Objects and lists nested deeper than this are refused (readers and writers recurse).
inline constexpr int kMaxDepth = 64;
// A stream describing more values than this is refused.
inline constexpr size_t kMaxValues = 1'000'000;

}  // namespace persistence::serial
