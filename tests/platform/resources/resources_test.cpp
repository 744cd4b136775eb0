/*
 * Exercises the typed asset cache and the JSON record format against content files written into
 * the test fixture's folder. A loader registered for a type turns a located file into a shared
 * object, later loads hand back that same object, and forgetting one type forces only that type to
 * be read again. A record's field visitor drives both writing and reading.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "helpers/ContentComponents.h"
#include "helpers/ContentFixture.h"
#include "platform/reflect/AssetRef.h"
#include "platform/reflect/Json.h"

using namespace platform;

namespace {

struct FakeClip {
    std::string bytes;
};

class ResourcesTest : public ContentFixture {};

TEST_F(ResourcesTest, OtherModulesPlugInLoadersForTheirAssetKinds) {
    int loads = 0;
    Resources::RegisterLoader<FakeClip>(".wav", [&](const std::string& full, const std::string& path) -> std::shared_ptr<void> {
        ++loads;
        auto clip = std::make_shared<FakeClip>();
        // The last four characters of the full path are ".wav", so the expected
        // "Sounds/Click@.wav" shows that the loader gets the asset path without its extension and
        // the file path with it.
        clip->bytes = path + "@" + full.substr(full.size() - 4);
        return clip;
    });
    Write("Sounds/Click.wav", "RIFF");
    auto clip = Resources::Load<FakeClip>("Sounds/Click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->bytes, "Sounds/Click@.wav");
    EXPECT_EQ(Resources::Load<FakeClip>("Sounds/Click"), clip);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Resources::Load<FakeClip>("Sounds/Nope"), nullptr);
}

TEST_F(ResourcesTest, ForgettingOneTypeReadsItAgainAndKeepsTheOthers) {
    Resources::RegisterLoader<FakeClip>(".wav", [](const std::string&, const std::string&) -> std::shared_ptr<void> {
        return std::make_shared<FakeClip>();
    });
    Write("Prefabs/P.json", R"({ "name": "Before" })");
    Write("Sounds/Click.wav", "RIFF");
    auto before = Resources::Load<Template>("Prefabs/P");
    auto clip = Resources::Load<FakeClip>("Sounds/Click");
    ASSERT_NE(before, nullptr);
    std::ofstream(Resources::Locate("Prefabs/P")) << R"({ "name": "After" })";  // not through Write: it clears the cache
    EXPECT_EQ(Resources::Load<Template>("Prefabs/P"), before);  // cached until forgotten

    // The file changed on disk above, yet only this call makes the next Load read it; the clip,
    // cached under another type, must stay the same object.
    Resources::ForgetLoaded(typeid(Template));
    auto after = Resources::Load<Template>("Prefabs/P");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->Root().Name(), "After");
    EXPECT_EQ(before->Root().Name(), "Before");  // holders keep what they have
    EXPECT_EQ(Resources::Load<FakeClip>("Sounds/Click"), clip);
}

// One visitor serves both directions, and its field order is the key order in the expected JSON.
struct Shop {
    std::vector<std::unique_ptr<testcontent::IPrice>> prices;
    AssetRef<testcontent::LevelData> level;
    void VisitFields(FieldVisitor& v) { v.Field("prices", prices); v.Field("level", level); }
};

TEST_F(ResourcesTest, RecordsRoundTripPolymorphicMembersAndAssetPaths) {
    Shop shop;
    shop.prices.push_back(std::make_unique<testcontent::GemPrice>());
    // A null element must be written as null rather than skipped, or the prices after it would
    // shift on reading.
    shop.prices.push_back(nullptr);
    shop.level.SetPath("Levels/L1");
    std::string text = json::Write(shop);
    EXPECT_EQ(text, R"({"prices":[{"$type":"GemPrice","gems":1},null],"level":"Levels/L1"})");
    Shop back;
    json::Read(text, back);
    ASSERT_EQ(back.prices.size(), 2u);
    EXPECT_EQ(back.prices[0]->Cost(), 100);
    EXPECT_EQ(back.prices[1], nullptr);
    EXPECT_EQ(back.level.Path(), "Levels/L1");
}

}  // namespace
