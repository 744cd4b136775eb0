/*
 * Reports which files under a root folder changed, as paths relative to that root. On Linux the
 * constructor puts an inotify watch on each folder it finds, `dirs_` maps watch descriptors back
 * to relative paths, and Poll drains the queued events, adding watches for folders that appear. On
 * other systems Poll returns an empty list.
 */
#include "platform/resources/FolderWatcher.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#if defined(__linux__)
#include <sys/inotify.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace platform {

namespace fs = std::filesystem;

namespace {
[[maybe_unused]] bool Hidden(const std::string& name) { return !name.empty() && name[0] == '.'; }
[[maybe_unused]] std::string Join(const std::string& dir, const std::string& name) { return dir.empty() ? name : dir + "/" + name; }
}  // namespace

#if defined(__linux__)

FolderWatcher::FolderWatcher(std::string root) : root_(std::move(root)) {
    // Non-blocking, so Poll can read until the queue is empty without stalling its caller.
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return;
    // No list is passed, so files already present at the start are not reported as changes.
    WatchTree("", nullptr);
}

FolderWatcher::~FolderWatcher() {
    if (fd_ >= 0) close(fd_);
}

void FolderWatcher::WatchOne(const std::string& dir) {
    const std::string full = dir.empty() ? root_ : root_ + "/" + dir;
    int wd = inotify_add_watch(fd_, full.c_str(),
                               IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE | IN_ONLYDIR);
    // Adding a folder that is already watched returns the same descriptor, so one moved within the
    // tree gets its new path here.
    if (wd >= 0) dirs_[wd] = dir;
}

void FolderWatcher::WatchTree(const std::string& dir, std::vector<std::string>* found) {
    // Watch first, list second: a file written in between is then caught by an event. It may be
    // both listed and reported, which `add` in Poll reduces to one entry.
    WatchOne(dir);
    std::error_code ec;
    const fs::path full = dir.empty() ? fs::path(root_) : fs::path(root_) / dir;
    for (const fs::directory_entry& e : fs::directory_iterator(full, ec)) {
        const std::string name = e.path().filename().string();
        if (Hidden(name)) continue;
        if (e.is_directory(ec)) WatchTree(Join(dir, name), found);
        else if (found) found->push_back(Join(dir, name));  // written before its folder was watched
    }
}

std::vector<std::string> FolderWatcher::Poll() {
    std::vector<std::string> changed;
    if (fd_ < 0) return changed;
    auto add = [&](std::string path) {
        if (std::find(changed.begin(), changed.end(), path) == changed.end()) changed.push_back(std::move(path));
    };
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0) break;  // EAGAIN: nothing more now
        for (ssize_t at = 0; at < n;) {
            const auto* ev = reinterpret_cast<const inotify_event*>(buffer + at);
            // Events vary in size: a header followed by `len` bytes of name.
            at += ssize_t(sizeof(inotify_event) + ev->len);
            // The kernel has dropped this watch, for instance because its folder was deleted, so
            // the descriptor no longer stands for a path.
            if (ev->mask & IN_IGNORED) {
                dirs_.erase(ev->wd);
                continue;
            }
            auto dir = dirs_.find(ev->wd);
            // An event without a name concerns the watched folder itself, not an entry in it.
            if (dir == dirs_.end() || ev->len == 0) continue;
            const std::string name = ev->name;
            if (Hidden(name)) continue;
            const std::string rel = Join(dir->second, name);
            if (ev->mask & IN_ISDIR) {
                if (ev->mask & (IN_CREATE | IN_MOVED_TO)) {
                    std::vector<std::string> found;
                    WatchTree(rel, &found);
                    for (std::string& f : found) add(std::move(f));
                }
                continue;
            }
            // A file created empty is written next: its IN_CLOSE_WRITE reports it.
            if (ev->mask & IN_CREATE) continue;
            // Deletions and moves away arrive here too, so a reported path may no longer exist.
            add(rel);
        }
    }
    return changed;
}

#else

FolderWatcher::FolderWatcher(std::string root) : root_(std::move(root)) {}
FolderWatcher::~FolderWatcher() = default;
void FolderWatcher::WatchOne(const std::string&) {}
void FolderWatcher::WatchTree(const std::string&, std::vector<std::string>*) {}
std::vector<std::string> FolderWatcher::Poll() { return {}; }

#endif

}  // namespace platform
