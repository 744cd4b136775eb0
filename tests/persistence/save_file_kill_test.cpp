// Save files survive a crash mid-write: a child process saving through the file backend is
// killed with SIGKILL at random moments, hundreds of times. After every kill each slot file holds
// one whole value (the last acknowledged one or the one in flight), never a torn one; the next
// start leaves no temporary file behind.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "helpers/ChildProcess.h"
#include "helpers/SaveFileWriteScript.h"
#include "persistence/FileSaveService.h"
#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "tests/persistence/SaveFilesFixture.h"

namespace {

namespace fs = std::filesystem;

// The writer child: saves step after step from firstStep (for `steps` steps, or until killed),
// printing "ack <step>" after each.
class SaveWriter {
public:
    SaveWriter(const fs::path& root, long firstStep, long steps = -1)
        : child_(SQUAD_SAVE_FILE_WRITER, Args(root, firstStep, steps)) {}
    bool Started() const { return child_.Started(); }
    // The step of the next complete "ack" line, or -1 at the end of the output.
    long NextAck() {
        for (std::string line; child_.ReadLine(line);) {
            long step = -1;
            if (std::sscanf(line.c_str(), "ack %ld", &step) == 1) return step;
        }
        return -1;
    }
    void Kill() { child_.Kill(); }
    int Wait() { return child_.Wait(); }

private:
    static std::vector<std::string> Args(const fs::path& root, long firstStep, long steps) {
        std::vector<std::string> args = {root.string(), std::to_string(firstStep)};
        if (steps >= 0) args.push_back(std::to_string(steps));
        return args;
    }
    squad_test::ChildProcess child_;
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
