/*
 * Logs each reported failure but stores only the first one until Clear.
 */
#include "framework/diagnostics/LoadFailure.h"

#include "platform/core/Log.h"

namespace framework {

namespace {
std::string& First() {
    static std::string message;
    return message;
}
}  // namespace

void LoadFailure::Report(const std::string& message) {
    platform::Log::Error(message);
    // Empty text means that nothing failed, so an empty message is replaced by a default one.
    if (First().empty()) First() = message.empty() ? "a level could not be loaded" : message;
}

const std::string& LoadFailure::Message() { return First(); }

void LoadFailure::Clear() { First().clear(); }

}  // namespace framework
