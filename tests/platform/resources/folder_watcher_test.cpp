// FolderWatcher: what a content author's saves look like to the hot reload.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "helpers/TempFolder.h"
#include "platform/resources/FolderWatcher.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace

TEST(FolderWatcher, ReportsWrittenRenamedAndRemovedFilesOnceEachBelowTheRoot) {
    squad_test::TempFolder tmp;
    Write(tmp.Path() / "Levels" / "Level1.json", "{}");
    platform::FolderWatcher watcher(tmp.Path().string());
    ASSERT_TRUE(watcher.Ok());
    EXPECT_TRUE(watcher.Poll().empty());

    // Written twice (an editor saving in two writes), saved through a temporary file, removed.
    Write(tmp.Path() / "Levels" / "Level1.json", "{ \"name\": ");
    Write(tmp.Path() / "Levels" / "Level1.json", "{ \"name\": \"L\" }");
    Write(tmp.Path() / "Configs.tmp", "{}");
    fs::rename(tmp.Path() / "Configs.tmp", tmp.Path() / "Config.json");
    Write(tmp.Path() / "Old.json", "{}");
    (void)watcher.Poll();
    fs::remove(tmp.Path() / "Old.json");
    Write(tmp.Path() / "Levels" / "Level1.json", "{}");
    Write(tmp.Path() / "Config.json", "{}");
    EXPECT_EQ(watcher.Poll(), (std::vector<std::string>{"Old.json", "Levels/Level1.json", "Config.json"}));
    EXPECT_TRUE(watcher.Poll().empty());
}

TEST(FolderWatcher, WatchesNewFoldersAndSkipsDotFolders) {
    squad_test::TempFolder tmp;
    fs::create_directories(tmp.Path() / ".schemas");
    platform::FolderWatcher watcher(tmp.Path().string());
    ASSERT_TRUE(watcher.Ok());

    Write(tmp.Path() / ".schemas" / "Scene.schema.json", "{}");
    Write(tmp.Path() / ".vscode" / "settings.json", "{}");
    // A folder made with a file already inside (a copy): the file is reported as well.
    fs::create_directories(tmp.Path() / "Meta" / "New");
    Write(tmp.Path() / "Meta" / "New" / "A.json", "{}");
    std::vector<std::string> first = watcher.Poll();
    EXPECT_NE(std::find(first.begin(), first.end(), "Meta/New/A.json"), first.end());
    for (const std::string& f : first) EXPECT_EQ(f.find('.'), f.find(".json")) << f;  // nothing below a dot folder

    Write(tmp.Path() / "Meta" / "New" / "B.json", "{}");
    EXPECT_EQ(watcher.Poll(), (std::vector<std::string>{"Meta/New/B.json"}));
}

TEST(FolderWatcher, AMissingRootWatchesNothing) {
    platform::FolderWatcher watcher("/nonexistent/squad-content");
    EXPECT_TRUE(watcher.Poll().empty());
}
