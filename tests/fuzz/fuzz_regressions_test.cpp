// Replays every input the fuzz targets once crashed on (tests/data/fuzz-regressions/<target>/)
// through the same target bodies: each must now end in the documented error or succeed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"
#include "fuzz/SaveFuzzTargets.h"

namespace {

// Pairs a folder of kept inputs with the function that must cope with them, so that one loop can
// replay them in turn. The loop reads a file into memory, passes the bytes to the function and
// expects an empty string back; other text, or an exception, fails the test under that file's
// path.
struct Target {
    const char* folder;
    std::function<std::string(std::string_view)> body;
};

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(FuzzRegressions, EveryKeptCrashInputNowEndsInTheDocumentedErrorOrLoads) {
    const Target targets[] = {
        {"template_fuzz", fuzztargets::Template},
        {"scene_fuzz", fuzztargets::Scene},
        {"record_json_fuzz", fuzztargets::RecordJson},
        {"input_script_fuzz", fuzztargets::InputScript},
        {"level_navigation_fuzz", fuzztargets::LevelNavigation},
        {"popup_graph_fuzz", fuzztargets::PopupGraph},
        {"save_binary_fuzz", fuzztargets::SaveBinary},
        {"save_xml_fuzz", fuzztargets::SaveXml},
    };
    const std::filesystem::path root = std::filesystem::path(SQUAD_TEST_DATA_DIR) / "fuzz-regressions";
    size_t replayed = 0;
    for (const Target& t : targets) {
        std::filesystem::path dir = root / t.folder;
        // A target may have no folder; the count at the end still fails when nothing was replayed
        // at all.
        if (!std::filesystem::is_directory(dir)) continue;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) files.push_back(entry.path());
        // Directory order is unspecified, so sorting keeps the replay order the same between runs.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            SCOPED_TRACE(file.string());
            std::string failure;
            // Expectations rather than assertions, so one failing file does not keep the later
            // ones from being replayed.
            EXPECT_NO_THROW(failure = t.body(ReadAll(file)));
            EXPECT_EQ(failure, "");
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0u) << "no regression inputs found under " << root;
}

}  // namespace
