/*
 * Exercises the static application services: opening web addresses, quitting, frame rate, local
 * time and data folders. Tests that use the fixture build an Engine first and then install a
 * launcher that only records, so the static calls have state to work on and no browser starts. The
 * spawn test runs real child processes instead. The folder tests pin environment variables for a
 * scope and watch how an engine's own setting takes precedence over them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "platform/app/Application.h"
#include "platform/app/DataFolders.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {

// Keeps each argument list in call order and answers with succeed, so a test can inspect a launch
// or make it fail without starting a process.
class RecordingLauncher : public IProcessLauncher {
public:
    bool Launch(const std::vector<std::string>& argv) override {
        launches.push_back(argv);
        return succeed;
    }
    std::vector<std::vector<std::string>> launches;
    bool succeed = true;
};

// Members are built in declaration order, so the engine already exists when the constructor body
// installs the launcher.
struct ApplicationServices : ::testing::Test {
    Engine engine;  // holds the application state
    RecordingLauncher launcher;
    LogCapture log;
    ApplicationServices() { Application::SetLauncher(&launcher); }
};

struct UrlCase {
    const char* address;
    bool opened;
};

// The accepted rows show that the scheme is matched without regard to case and that quotes, spaces
// and shell characters are let through. The refused rows cover other schemes, a longer scheme that
// merely begins with http, missing slashes, nothing after the slashes, a character before the
// scheme, and a line break inside the address.
const UrlCase kUrlCases[] = {
    {"https://example.com/terms?lang=en#top", true},
    {"HTTP://Example.COM", true},
    {"http://a b\"c'd;$(touch x)`id`|&>", true},  // odd, but harmless without a shell
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"mailto:someone@example.com", false},
    {"ftp://example.com", false},
    {"httpx://example.com", false},
    {"http:example.com", false},
    {"http://", false},
    {" http://example.com", false},
    {"-http://example.com", false},
    {"http://example.com/\nrm -rf ~", false},
    {"", false},
};

}  // namespace

TEST_F(ApplicationServices, OpenUrlStartsTheOpenerWithTheWholeAddressAsOneArgumentOrRefuses) {
    for (const UrlCase& c : kUrlCases) {
        SCOPED_TRACE(c.address);
        // The rows share one fixture, so launches and messages left by the previous row would
        // spoil the counts below.
        launcher.launches.clear();
        log.Clear();
        EXPECT_EQ(Application::OpenURL(c.address), c.opened);
        if (c.opened) {
            // ASSERT rather than EXPECT, because the next line indexes element 0 and must not run
            // on an empty list.
            ASSERT_EQ(launcher.launches.size(), 1u);
            EXPECT_EQ(launcher.launches[0], (std::vector<std::string>{"xdg-open", c.address}));
            EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        } else {
            EXPECT_TRUE(launcher.launches.empty());
            EXPECT_TRUE(log.Contains(LogLevel::Error, "OpenURL refused '" + std::string(c.address) +
                                                          "': only http and https addresses are opened"));
        }
    }
}

TEST_F(ApplicationServices, OpenUrlReportsAnOpenerThatCannotStart) {
    // The address is valid here, so the failure comes from the launch itself and must be logged
    // with a different message from a refusal.
    launcher.succeed = false;
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "OpenURL could not start xdg-open for 'https://example.com'"));
}

// Run returns the child's exit status, or -1 when the program cannot be started. In the argument
// list, the word after the script becomes $0, so the odd string is $1 and $# is 1; had it been
// split at its spaces, the count would be higher and the script would exit with 1.
TEST(SpawnLauncherRun, PassesEachArgumentUnsplitAndReportsAMissingProgram) {
    const std::string odd = "a b\"c' $(false);`false`";
    // The shell here only inspects what it received: exactly one argument, byte for byte.
    EXPECT_EQ(SpawnLauncher::Run({"sh", "-c", "[ \"$#\" -eq 1 ] && [ \"$1\" = \"$ODD\" ]", "sh", odd}), 1)
        << "ODD unset, so the comparison fails: proves the check runs";
    // The expected text travels through the environment, which the child inherits, so the shell
    // compares it without parsing it as script.
    setenv("ODD", odd.c_str(), 1);
    EXPECT_EQ(SpawnLauncher::Run({"sh", "-c", "[ \"$#\" -eq 1 ] && [ \"$1\" = \"$ODD\" ]", "sh", odd}), 0);
    unsetenv("ODD");
    EXPECT_EQ(SpawnLauncher::Run({"/nonexistent/squad-program"}), -1);
}

TEST_F(ApplicationServices, QuitSetsTheFlagAndCallsTheHandler) {
    int calls = 0;
    Application::SetQuitHandler([&] { ++calls; });
    EXPECT_FALSE(Application::IsQuitRequested());
    // The handler must run inside Quit itself, since the count is checked without stepping the
    // engine.
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(calls, 1);
}

TEST_F(ApplicationServices, FrameRateStartsAtSixtyAndFollowsTheSetting) {
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    EXPECT_FALSE(Application::Version().empty());
}

// ---- clock -------------------------------------------------------------------------------------

TEST(DateTimeTicks, CountsHundredNanosecondsFromYearOne) {
    EXPECT_EQ(DateTimeTicks(1, 1, 1), 0);
    EXPECT_EQ(DateTimeTicks(1970, 1, 1), kTicksAtUnixEpoch);
    // 1999 whole years hold 1999 * 365 + 499 - 19 + 4 = 730119 days, and each day has
    // 864,000,000,000 ticks.
    EXPECT_EQ(DateTimeTicks(2000, 1, 1), 630'822'816'000'000'000);
    // 2000 divides by 400 and keeps its 29 February, so two days separate the dates; 1900 divides
    // by 100 but not by 400, so only one does.
    EXPECT_EQ(DateTimeTicks(2000, 3, 1) - DateTimeTicks(2000, 2, 28), 2 * kTicksPerDay);  // leap
    EXPECT_EQ(DateTimeTicks(1900, 3, 1) - DateTimeTicks(1900, 2, 28), kTicksPerDay);      // not leap
    EXPECT_EQ(DateTimeTicks(2024, 12, 31, 23, 59, 59) + kTicksPerSecond, DateTimeTicks(2025, 1, 1));
}

TEST(SystemClockTicks, FollowTheLocalCalendarTime) {
    // Taken before the clock under test is read, so the expected value can only be equal or
    // earlier.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, hence the two corrections.
    int64_t expected = DateTimeTicks(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                     local.tm_min, local.tm_sec);
    int64_t ticks = SystemClock().LocalNowTicks();
    EXPECT_GE(ticks, expected);
    // The expected value is cut to whole seconds, so up to one second of fraction plus some delay
    // between the two reads must fit in the window.
    EXPECT_LT(ticks, expected + 2 * kTicksPerSecond);
}

TEST_F(ApplicationServices, TestClockReplacesTheSystemClock) {
    ManualClock clock(DateTimeTicks(2030, 6, 1, 12));
    Application::SetClock(&clock);
    // Advancing after SetClock shows that the installed clock is read at each call: 12:00:00 plus
    // 90 seconds gives 12:01:30.
    clock.AdvanceSeconds(90);
    EXPECT_EQ(Application::LocalNowTicks(), DateTimeTicks(2030, 6, 1, 12, 1, 30));
    // Null brings the system clock back, and does so before the local clock goes out of scope.
    Application::SetClock(nullptr);
    EXPECT_GT(Application::LocalNowTicks(), DateTimeTicks(2020, 1, 1));
}

// ---- data folders -----------------------------------------------------------------------------

namespace {

// Sets a variable for one scope, or removes it when value is null, and puts the former state back
// on destruction. The name is kept as a bare pointer, so it must outlive the object; the callers
// pass literals.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string before the change, because setenv may invalidate the pointer from
        // getenv. An empty optional means the variable was not set, which differs from being set
        // to empty text.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

// The order of precedence is the engine's override, then an absolute XDG_DATA_HOME, then the home
// folder. The squad-run folder is appended to the environment's paths but not to an override.
TEST(DataFoldersPersistent, FollowsXdgDataHomeElseTheHomeFolderUnlessOverridden) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(DataFolders::PersistentDataPath(), "/data/xdg/squad-run");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/xdg");  // invalid, ignored
        EXPECT_EQ(DataFolders::PersistentDataPath(), "/home/player/.local/share/squad-run");
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(DataFolders::PersistentDataPath(), "/home/player/.local/share/squad-run");
    {
        EngineSettings settings;
        settings.persistentDataPath = "/tmp/saves";
        Engine engine(settings);
        EXPECT_EQ(DataFolders::PersistentDataPath(), "/tmp/saves");
        // An empty path removes the override, so the environment decides again.
        DataFolders::SetPersistentDataPath({});
        EXPECT_EQ(DataFolders::PersistentDataPath(), "/home/player/.local/share/squad-run");
        DataFolders::SetPersistentDataPath("/tmp/other");
        EXPECT_EQ(DataFolders::PersistentDataPath(), "/tmp/other");
    }
    EXPECT_EQ(DataFolders::PersistentDataPath(), "/home/player/.local/share/squad-run");  // went with its engine
}

TEST(DataFoldersApplication, IsTheExecutablesFolderUnlessOverridden) {
    // On Linux this link names the running binary, which gives the expected folder wherever the
    // test was built.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(DataFolders::ApplicationDataPath(), exe.parent_path());
    Engine engine;
    EXPECT_EQ(DataFolders::ApplicationDataPath(), exe.parent_path());
    DataFolders::SetApplicationDataPath("/opt/game");
    EXPECT_EQ(DataFolders::ApplicationDataPath(), "/opt/game");
}
