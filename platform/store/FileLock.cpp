#include "platform/store/detail/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace platform::store_detail {

FileLock::~FileLock() {
    if (fd_ >= 0) close(fd_);  // closing the description releases the lock
}

FileLock::Result FileLock::Acquire(const std::filesystem::path& path, std::string& error) {
    // O_CLOEXEC: programs we start (the browser opener) must not inherit the lock.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return Result::Failed;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int code = errno;
        close(fd);
        if (code == EWOULDBLOCK) return Result::HeldElsewhere;
        error = std::strerror(code);
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Locked;
}

}  // namespace platform::store_detail
