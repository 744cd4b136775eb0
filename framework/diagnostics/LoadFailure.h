#pragma once
// The failure that leaves the game without a level to play: a level that cannot load (a missing
// or broken template, a level list without main levels). The message is the one content
// validation prints for the same fault: "<file>: <JSON path>: <what is wrong>".
//
// Report logs the message as an error and keeps the first one of the run; the runtimes read it
// after each frame: a headless run ends with exit code 1, the window shows an error screen with
// the message instead of an empty scene. Main thread only.
#include <string>

namespace framework {

class LoadFailure {
public:
    static void Report(const std::string& message);
    // The first message reported since the last Clear; empty when none.
    static const std::string& Message();
    static bool Happened() { return !Message().empty(); }
    static void Clear();
};

}  // namespace framework
