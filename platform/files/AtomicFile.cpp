/*
 * Replaces a file so that readers find the old content or the new, not a half-written mix. Write
 * fills a hidden sibling, flushes it, renames it over the target and then flushes the folder; a
 * failure up to the rename removes the sibling and leaves the target as it was. RemoveTemporaries
 * clears siblings left by a run that ended midway.
 */
#include "platform/files/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/files/PersistentStorage.h"

namespace platform {

namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";

// Reads errno, so call it before anything else can change it.
std::string Reason(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

Status WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return Status::Failed(std::strerror(errno));
        }
        // A write may take fewer bytes than asked: after 4 of 10, the loop goes on with the other
        // 6.
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return Status::Ok();
}

Status SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Status::Failed(Reason("cannot open the folder", folder));
    int synced = ::fsync(fd);
    // Built before the close, which may overwrite errno.
    std::string reason = synced != 0 ? Reason("cannot flush the folder", folder) : "";
    ::close(fd);
    return synced == 0 ? Status::Ok() : Status::Failed(reason);
}

}  // namespace

std::filesystem::path AtomicFile::TemporaryFor(const std::filesystem::path& path) {
    // Same folder as the target, since rename cannot cross file systems: "saves/a.dat" gives
    // "saves/.a.dat.tmp".
    return path.parent_path() / ("." + path.filename().string() + std::string(kTemporarySuffix));
}

bool AtomicFile::IsTemporary(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    return name.size() > 1 + kTemporarySuffix.size() && name.front() == '.' && name.ends_with(kTemporarySuffix);
}

Status AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    if (path.filename().empty()) return Status::Failed("no file name in \"" + path.string() + "\"");
    const std::filesystem::path temporary = TemporaryFor(path);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Status::Failed(Reason("cannot create", temporary));
    Status written = WriteAll(fd, bytes);
    if (written && ::fsync(fd) != 0) written = Status::Failed(Reason("cannot flush", temporary));
    // Closes the descriptor even after a failure, but keeps the first error.
    if (::close(fd) != 0 && written) written = Status::Failed(Reason("cannot close", temporary));
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) written = Status::Failed(Reason("cannot replace", path));
    if (!written) {
        ::unlink(temporary.c_str());
        return Status::Failed("cannot write " + path.string() + ": " + written.Error());
    }
    std::filesystem::path folder = path.parent_path();
    Status synced = SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
    if (synced) PersistentStorage::Flush();
    // A failure here is reported although the target already has the new content.
    return synced;
}

size_t AtomicFile::RemoveTemporaries(const std::filesystem::path& folder) {
    std::error_code error;
    size_t removed = 0;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Separate from the loop's error, so one file that cannot be removed does not end the
        // scan.
        std::error_code ignored;
        if (IsTemporary(it->path()) && it->is_regular_file(ignored) && std::filesystem::remove(it->path(), ignored))
            ++removed;
    }
    return removed;
}

}  // namespace platform
