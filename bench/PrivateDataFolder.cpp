// Linked into every benchmark program: the program runs with a data folder of its own, made fresh
// when it starts and removed when it ends, so an engine with default settings (whose store and
// saves go to the per-user data folder) never writes into the player's real one.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class PrivateDataFolder {
public:
    PrivateDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "squad-bench-data-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            // Better no benchmark than one that writes into the player's folder.
            std::perror("squad benchmarks: cannot make a private data folder");
            std::_Exit(1);
        }
        folder_ = pattern;
        setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    }
    ~PrivateDataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    PrivateDataFolder(const PrivateDataFolder&) = delete;
    PrivateDataFolder& operator=(const PrivateDataFolder&) = delete;

private:
    std::string folder_;
};

const PrivateDataFolder kPrivateDataFolder;

}  // namespace
