// The test program's entry point. Before any test runs, the per-user folders (home, data, cache,
// configuration) point into a fresh temporary folder that is removed at the end, so no test and
// no game process a test starts (children inherit the environment) reaches the player's real
// store or any other file of the user. Tests that need a store of their own still make one.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class PrivateUserFolders {
public:
    PrivateUserFolders() {
        std::string pattern = (std::filesystem::temp_directory_path() / "squad-test-home-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        root_ = pattern;
        Point("HOME", root_);
        Point("XDG_DATA_HOME", root_ / ".local" / "share");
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

private:
    static void Point(const char* variable, const std::filesystem::path& folder) {
        setenv(variable, folder.c_str(), 1);
    }
    std::filesystem::path root_;
};

}  // namespace

int main(int argc, char** argv) {
    PrivateUserFolders folders;
    if (!folders.Ready()) {
        std::fprintf(stderr, "unit_tests: cannot make a temporary home folder\n");
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
