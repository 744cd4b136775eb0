#include "platform/app/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace platform {

namespace {

pid_t Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    return pid;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool SpawnLauncher::Launch(const std::vector<std::string>& argv) {
    pid_t pid = Spawn(argv);
    if (pid < 0) return false;
    // The opener may outlive the call (it hands over to the browser); reap it off the main thread.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

int SpawnLauncher::Run(const std::vector<std::string>& argv) {
    pid_t pid = Spawn(argv);
    if (pid < 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool UrlOpener::IsAllowed(std::string_view address) {
    size_t rest;
    if (StartsWithNoCase(address, "http://")) {
        rest = 7;
    } else if (StartsWithNoCase(address, "https://")) {
        rest = 8;
    } else {
        return false;
    }
    if (address.size() == rest) return false;
    for (char c : address) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool UrlOpener::Open(std::string_view address, IProcessLauncher& launcher) {
    if (!IsAllowed(address)) {
        Log::Error("OpenURL refused '" + std::string(address) +
                   "': only http and https addresses are opened");
        return false;
    }
    if (!launcher.Launch({kOpenerProgram, std::string(address)})) {
        Log::Error("OpenURL could not start " + std::string(kOpenerProgram) + " for '" +
                   std::string(address) + "'");
        return false;
    }
    return true;
}

}  // namespace platform
