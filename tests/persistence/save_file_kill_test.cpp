// Save files survive a crash mid-write: a child process saving through the file backend is
// killed with SIGKILL at random moments, hundreds of times. After every kill each slot file holds
// one whole value (the last acknowledged one or the one in flight), never a torn one; the next
// start leaves no temporary file behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "helpers/SaveFileWriteScript.h"
#include "persistence/FileSaveService.h"
#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "tests/persistence/SaveFilesFixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The writer child with its stdout on a pipe.
class SaveWriter {
public:
    SaveWriter(const fs::path& root, long firstStep, long steps = -1) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::string program = SQUAD_SAVE_FILE_WRITER, rootText = root.string(), first = std::to_string(firstStep),
                    count = std::to_string(steps);
        char* argv[] = {program.data(), rootText.data(), first.data(), steps < 0 ? nullptr : count.data(), nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fdopen(fds[0], "r");
    }
    ~SaveWriter() {
        Kill();
        if (out_) fclose(out_);
    }
    bool Started() const { return pid_ > 0 && out_; }
    // The step of the next complete "ack" line, or -1 at the end of the output.
    long NextAck() {
        std::string line;
        for (int c; (c = fgetc(out_)) != EOF;) {
            if (c != '\n') {
                line.push_back(static_cast<char>(c));
                continue;
            }
            long step = -1;
            if (std::sscanf(line.c_str(), "ack %ld", &step) == 1) return step;
            line.clear();
        }
        return -1;
    }
    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        Wait();
    }
    int Wait() {
        int status = 0;
        if (pid_ > 0) waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
};

int KillCount() {
    const char* text = std::getenv("SQUAD_SAVE_KILLS");
    return text ? std::atoi(text) : 200;
}

TEST(SaveFileKill, EveryFileHoldsAWholeValueAfterEveryKill) {
    squad_test::SaveFilesEngine engine("BinarySerializer");
    persistence::FileSaveService reader;
    std::mt19937 random(20);
    long acked = -1;  // the last step the writer acknowledged
    int killedMidStep = 0;
    for (int kill = 0; kill < KillCount(); ++kill) {
        SaveWriter writer(engine.Root(), acked + 1);
        ASSERT_TRUE(writer.Started());
        // Let it finish a random number of steps, then kill it somewhere inside the next one.
        const int steps = static_cast<int>(random() % 3);
        for (int i = 0; i < steps; ++i) {
            long step = writer.NextAck();
            ASSERT_EQ(step, acked + 1);
            acked = step;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        writer.Kill();
        bool lateAck = false;  // steps acknowledged while it ran on
        for (long late; (late = writer.NextAck()) >= 0; lateAck = true) acked = late;
        if (!lateAck) ++killedMidStep;

        platform::LogCapture log;
        for (int slot = 0; slot < squad_test::kSaveSlots; ++slot) {
            const std::string path = reader.GetFullPath(squad_test::SaveSlotName(slot));
            if (acked < 0 && !reader.HasKey(path)) continue;
            const long step = squad_test::SaveSlotStep(reader.Load<std::string>(path, ""), slot);
            ASSERT_TRUE(step == acked || step == acked + 1)
                << "kill " << kill << ", slot " << slot << ": holds step " << step << ", last acknowledged " << acked;
        }
        ASSERT_EQ(log.Count(platform::LogLevel::Error), 0u) << "kill " << kill;
        for (const std::string& key : reader.GetAllKeys()) ASSERT_FALSE(platform::AtomicFile::IsTemporary(key));
    }
    EXPECT_GT(killedMidStep, 0);  // some kills did land inside a step

    // The next start clears what the last kill left.
    SaveWriter next(engine.Root(), acked + 1, 1);
    EXPECT_EQ(next.NextAck(), acked + 1);
    EXPECT_EQ(next.Wait(), 0);
    for (const auto& entry : fs::directory_iterator(reader.GetDirectoryPath()))
        EXPECT_FALSE(platform::AtomicFile::IsTemporary(entry.path())) << entry.path();
}

}  // namespace
