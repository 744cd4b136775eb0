#pragma once
// Watches a folder tree for files written, created, moved in or removed (Linux inotify), without
// blocking: Poll() hands over what changed since the last call. Folders whose names start with a
// dot (editor settings, written schemas) are not watched; folders created later are.
// Where inotify is missing, Ok() is false and Poll() returns nothing. Main thread only.
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class FolderWatcher {
public:
    explicit FolderWatcher(std::string root);
    ~FolderWatcher();
    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;

    bool Ok() const { return fd_ >= 0; }
    const std::string& Root() const { return root_; }
    // Paths relative to the root with '/' ("Levels/Level1.json"), each once, in the order first
    // seen. Only files: a new folder is watched from then on (and its files reported).
    std::vector<std::string> Poll();

private:
    void WatchTree(const std::string& dir, std::vector<std::string>* found);
    void WatchOne(const std::string& dir);

    std::string root_;
    int fd_ = -1;
    std::unordered_map<int, std::string> dirs_;  // watch descriptor -> folder relative to the root ("" for the root)
};

}  // namespace platform
