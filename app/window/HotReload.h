#pragma once
// Content hot reload for the window (--watch): watches the content folder and, once the writes
// to a changed file have settled, checks it as content validation would. A sound change is
// applied: a changed template (a level, a prefab, a popup) restarts the current level in place, a
// changed configuration asset (Configs/) is read again into the loaded asset; other data assets
// (Meta/) keep their loaded objects, whose listeners depend on them, until the next start. Saved
// progress is not touched. A broken or half-written file changes nothing: its errors ("<file>:<line>: <JSON
// path>: <what was expected>") stay on screen over the game until the file is mended, and then
// the reload happens. Headless runs never make one. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/resources/FolderWatcher.h"

namespace app::window {

class HotReload {
public:
    explicit HotReload(std::string contentRoot);

    bool Watching() const { return watcher_.Ok(); }
    // Once per frame, between engine steps; `now` in seconds of real time.
    void Update(double now);
    // What is shown over the game while changed files are broken; empty when nothing is.
    const std::string& Error() const { return error_; }

private:
    void Apply(const std::vector<std::string>& files);
    std::string Describe(const std::string& rel, const std::string& text, const std::string& error) const;

    std::string root_;
    platform::FolderWatcher watcher_;
    std::vector<std::string> pending_;  // changed files (relative), waiting for the writes to settle
    double lastChange_ = 0;
    std::vector<std::string> waiting_;  // a batch held back by a broken file, tried again with the next change
    std::string error_;
};

}  // namespace app::window
