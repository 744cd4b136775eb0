#pragma once
// Internal: an exclusive advisory lock (flock) on a lock file, held while the object lives.
// flock belongs to the open file description, so a second lock in the same process is refused as
// well, and the kernel drops it when the holding process dies, even by SIGKILL.
#include <filesystem>

namespace platform::store_detail {

class FileLock {
public:
    enum class Result { Locked, HeldElsewhere, Failed };

    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates the file when needed. On Failed, `error` describes why.
    Result Acquire(const std::filesystem::path& path, std::string& error);

private:
    int fd_ = -1;
};

}  // namespace platform::store_detail
