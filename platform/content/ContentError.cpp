/*
 * Composes what() while the arguments are still intact, since the base is initialised before the
 * members take them over; an empty path prints as "/" but stays empty in `JsonPath()`.
 */
#include "platform/content/ContentError.h"

namespace platform {

ContentError::ContentError(std::string file, std::string path, std::string message)
    : std::runtime_error(file + ": " + (path.empty() ? "/" : path) + ": " + message),
      file_(std::move(file)), path_(std::move(path)), message_(std::move(message)) {}

}  // namespace platform
