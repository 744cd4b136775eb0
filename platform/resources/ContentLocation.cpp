/*
 * Picks the content folder from a short ordered list of places derived from the program's path and
 * the working folder.
 */
#include "platform/resources/ContentLocation.h"

#include <filesystem>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

std::string FindContentRootFor(const std::string& programPath, const std::string& workingFolder) {
    std::error_code ec;
    const fs::path folder = fs::absolute(fs::path(programPath), ec).parent_path();
    const fs::path candidates[] = {
        folder / "content",
        folder.parent_path() / "share" / "squadrun" / "content",
        fs::path(workingFolder) / "content",
    };
    // A place that cannot be examined counts as absent, because the error code overload does not
    // throw.
    for (const fs::path& candidate : candidates)
        if (fs::is_directory(candidate, ec)) return candidate.lexically_normal().string();
    return candidates[0].lexically_normal().string();
}

std::string FindContentRoot() {
    std::error_code ec;
    // Linux names the running program here; elsewhere the search starts from the working folder.
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    const fs::path working = fs::current_path(ec);
    // Only the parent of this path is used later, so the appended file name is arbitrary and the
    // search starts in the working folder.
    if (program.empty()) program = working / "program";
    return FindContentRootFor(program.string(), working.string());
}

}  // namespace platform
