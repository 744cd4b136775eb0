// The test program's entry point. Before any test runs, the per-user folders (home, data, cache,
// configuration) point into a fresh temporary folder that is removed at the end, so no test and
// no game process a test starts (children inherit the environment) reaches the player's real
// store or any other file of the user. Each test also gets a data folder of its own there: an
// engine made with the default settings keeps its store in it, and the next test starts empty.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

void Point(const char* variable, const std::filesystem::path& folder) { setenv(variable, folder.c_str(), 1); }

class PrivateUserFolders {
public:
    PrivateUserFolders() {
        std::string pattern = (std::filesystem::temp_directory_path() / "squad-test-home-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        root_ = pattern;
        Point("HOME", root_);
        Point("XDG_DATA_HOME", SharedDataFolder());
        Point("XDG_CACHE_HOME", root_ / ".cache");
        Point("XDG_CONFIG_HOME", root_ / ".config");
    }
    ~PrivateUserFolders() {
        std::error_code ignored;
        if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
    }
    PrivateUserFolders(const PrivateUserFolders&) = delete;
    PrivateUserFolders& operator=(const PrivateUserFolders&) = delete;

    bool Ready() const { return !root_.empty(); }
    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path SharedDataFolder() const { return root_ / ".local" / "share"; }

private:
    std::filesystem::path root_;
};

// Points the data folder at a fresh folder for the length of each test.
class DataFolderPerTest : public ::testing::EmptyTestEventListener {
public:
    explicit DataFolderPerTest(const PrivateUserFolders& folders) : folders_(folders) {}
    void OnTestStart(const ::testing::TestInfo&) override {
        current_ = folders_.Root() / "tests" / std::to_string(++count_);
        Point("XDG_DATA_HOME", current_);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        Point("XDG_DATA_HOME", folders_.SharedDataFolder());
        std::error_code ignored;
        std::filesystem::remove_all(current_, ignored);
    }

private:
    const PrivateUserFolders& folders_;
    std::filesystem::path current_;
    int count_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    PrivateUserFolders folders;
    if (!folders.Ready()) {
        std::fprintf(stderr, "unit_tests: cannot make a temporary home folder\n");
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DataFolderPerTest(folders));
    return RUN_ALL_TESTS();
}
