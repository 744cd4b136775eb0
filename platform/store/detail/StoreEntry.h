#pragma once
// Internal: one typed value of the key-value store, as kept in memory and written to the file.
#include <cstdint>
#include <string>
#include <variant>

namespace platform::store_detail {

using StoreEntry = std::variant<int32_t, float, std::string>;  // index = type code in the file

}  // namespace platform::store_detail
