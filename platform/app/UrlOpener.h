#pragma once
// Opening an address in the system's browser. Only http and https addresses are opened; the
// address goes to the desktop's opener program (xdg-open) as one argument of a directly started
// process, never through a shell, so no part of it can become a command.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Starts a program with an argument vector; replaced by a recording one in tests.
class IProcessLauncher {
public:
    virtual ~IProcessLauncher() = default;
    // argv[0] is the program, looked up on PATH. True when the program was started.
    virtual bool Launch(const std::vector<std::string>& argv) = 0;
};

// Starts the program with posix_spawnp and reaps it in the background (SpawnLauncher.cpp). In
// the web build there are no processes: the opener's address opens in a new browser tab
// (platform/web/BrowserLauncher.cpp) and Run starts nothing.
class SpawnLauncher : public IProcessLauncher {
public:
    bool Launch(const std::vector<std::string>& argv) override;
    // Starts the program and waits for it: its exit status, or -1 when it could not start.
    static int Run(const std::vector<std::string>& argv);
};

class UrlOpener {
public:
    static constexpr const char* kOpenerProgram = "xdg-open";

    // True for "http://…" and "https://…" (scheme in any letter case) with something after the
    // slashes and no control characters.
    static bool IsAllowed(std::string_view address);
    // Refused addresses are logged as errors and not launched. True when the opener started.
    static bool Open(std::string_view address, IProcessLauncher& launcher);
};

}  // namespace platform
