#pragma once
// Runs the game executable (SQUAD_GAME_EXE) with arguments and collects its exit code and output.
// A game run keeps its store in a folder of the test: a headless run without --save-dir fails
// the test (and, through the test program's private home, still never reaches the real one).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace squad_test {

struct GameRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

inline std::string ShellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline GameRun RunGame(const std::vector<std::string>& args, const std::string& env = "") {
    auto has = [&](const char* option) { return std::find(args.begin(), args.end(), option) != args.end(); };
    if (has("--headless") && !has("--save-dir")) ADD_FAILURE() << "a headless game run started by a test needs --save-dir";
    std::string cmd = env.empty() ? "" : env + " ";
    cmd += ShellQuote(SQUAD_GAME_EXE);
    for (const auto& a : args) cmd += " " + ShellQuote(a);
    cmd += " 2>&1";
    GameRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.output.append(buf.data(), n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A first start that accepts the terms of use, so the runs after it over saveDir start past the
// terms popup (the popup flow opens it on every start until it is accepted). `now` sets the device
// clock of that start (--now), for runs that follow the daily reward's period.
inline GameRun AcceptTerms(const std::string& saveDir, const std::string& now = "") {
    const std::string inputPath = saveDir + ".accept-terms.txt";
    std::ofstream(inputPath) << "10 click Canvas/Screen/Popups/LicensePopup/Content/AcceptButton\n";
    std::vector<std::string> args = {"--headless", "--frames", "15", "--save-dir", saveDir, "--input", inputPath};
    if (!now.empty()) args.insert(args.end(), {"--now", now});
    GameRun run = RunGame(args);
    std::remove(inputPath.c_str());
    if (run.exitCode != 0) ADD_FAILURE() << "accepting the terms failed:\n" << run.output;
    return run;
}

}  // namespace squad_test
