#pragma once
// Runs the game executable (SQUAD_GAME_EXE) with arguments and collects its exit code and output.
#include <sys/wait.h>

#include <array>
#include <cstdio>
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

}  // namespace squad_test
