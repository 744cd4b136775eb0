/*
 * Checks that a configuration follows the content root: after the root changes, the value comes
 * from the new folder and not from the instance read before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "flow/game/AppSetup.h"
#include "helpers/TempFolder.h"
#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"

namespace {

std::string WriteFramerateConfig(const squad_test::TempFolder& folder, int rate) {
    std::filesystem::create_directories(folder.Path() / "Configs");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anyone reads it.
    std::ofstream(folder.Path() / "Configs" / "FramerateConfig.json") << "{ \"TargetFrameRate\": " << rate << " }";
    return folder.Path().string();
}

}  // namespace

TEST(ObjectConfigContentRoot, AnotherContentFolderHasItsOwnConfigurations) {
    squad_test::TempFolder a, b;
    platform::Engine engine;
    const std::string saved = platform::Resources::ContentRoot();
    platform::Resources::SetContentRoot(WriteFramerateConfig(a, 30));
    EXPECT_EQ(flow::FramerateConfig::Instance()->TargetFrameRate, 30);
    platform::Resources::SetContentRoot(WriteFramerateConfig(b, 90));
    EXPECT_EQ(flow::FramerateConfig::Instance()->TargetFrameRate, 90);
    // The root is shared by the whole process and has to be put back. Reading 60 shows that
    // neither 30 nor 90 lingers.
    platform::Resources::SetContentRoot(saved);
    EXPECT_EQ(flow::FramerateConfig::Instance()->TargetFrameRate, 60);
}
