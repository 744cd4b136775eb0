#pragma once
// Whole-file writes that survive a crash or a power cut: the bytes go to a temporary file in the
// same folder, which is flushed to the disk and then renamed over the target, and the folder is
// flushed so that the rename itself is durable. A reader therefore sees the old content or the
// new one, never a torn mix. A crash can leave the temporary behind; RemoveTemporaries clears a
// folder of them (callers do it when they first use the folder).
#include <cstddef>
#include <filesystem>
#include <string_view>

#include "platform/core/Status.h"

namespace platform {

class AtomicFile {
public:
    // The temporary of "<folder>/<name>" is "<folder>/.<name>.tmp".
    static std::filesystem::path TemporaryFor(const std::filesystem::path& path);
    static bool IsTemporary(const std::filesystem::path& path);

    // Replaces the file at path with bytes. The folder must exist. On failure the old file is
    // unchanged and no temporary is left.
    static Status Write(const std::filesystem::path& path, std::string_view bytes);

    // Deletes the temporaries directly in folder; returns how many. A missing folder has none.
    static size_t RemoveTemporaries(const std::filesystem::path& folder);
};

}  // namespace platform
