#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "helpers/TempFolder.h"
#include "platform/resources/ContentLocation.h"

namespace {

namespace fs = std::filesystem;

struct Layout {
    const char* name;
    std::vector<const char*> folders;  // below the temporary folder
    const char* expected;              // the content root found for the program bin/game run in work/
};

class ContentLocation : public ::testing::TestWithParam<Layout> {};

// The program is always <tmp>/bin/game, run in <tmp>/work.
TEST_P(ContentLocation, FindsContentBesideTheProgramThenInItsInstallPrefix) {
    const Layout& layout = GetParam();
    squad_test::TempFolder tmp;
    fs::create_directories(tmp.Path() / "bin");
    for (const char* folder : layout.folders) fs::create_directories(tmp.Path() / folder);
    EXPECT_EQ(platform::FindContentRootFor((tmp.Path() / "bin" / "game").string(), (tmp.Path() / "work").string()),
              (tmp.Path() / layout.expected).string());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ContentLocation,
    ::testing::Values(Layout{"BesideTheProgram", {"bin/content", "share/squadrun/content"}, "bin/content"},
                      Layout{"InTheInstallPrefix", {"share/squadrun/content"}, "share/squadrun/content"},
                      Layout{"InTheWorkingFolder", {"work/content"}, "work/content"},
                      Layout{"NowhereNamesThePlaceBesideTheProgram", {}, "bin/content"}),
    [](const ::testing::TestParamInfo<Layout>& p) { return std::string(p.param.name); });

TEST(ContentLocationOfThisProgram, IsAnExistingFolderWithTheGameConfigurations) {
    // The build links the content beside every test program.
    EXPECT_TRUE(fs::is_directory(fs::path(platform::FindContentRoot()) / "Configs")) << platform::FindContentRoot();
}

}  // namespace
