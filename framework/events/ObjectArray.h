#pragma once
// Run-time-typed values handed to late-bound handlers: an `object` is a std::any, an `object[]`
// a vector of them. Handlers read values with std::any_cast.
#include <any>
#include <vector>

namespace framework {

using ObjectArray = std::vector<std::any>;

}  // namespace framework
