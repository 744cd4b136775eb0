#pragma once
// The line (1-based) of JSON text where the value at a JSON path ("/nodes/2/components/0/size",
// as ContentError names it) begins, so that an error can point an author at the line; for a path
// that goes beyond the text, the line of the deepest value on it that is there. 0 for text that
// breaks off before the first value. Does not throw, also for malformed text.
#include <string>
#include <string_view>

namespace platform {

int LineOfJsonPath(std::string_view text, std::string_view path);

}  // namespace platform
