/*
 * Reads configurations from real content files in the fixture's folder and checks how a file's
 * kind is decided, which errors surface and how often the text is parsed. The small config classes
 * exist only as targets for those files. A final test leaves files of that sort aside and checks
 * which scene singletons survive a scene load.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/config/MonoSingleton.h"
#include "framework/config/ObjectConfig.h"
#include "helpers/ContentFixture.h"
#include "platform/content/ContentError.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Json.h"
#include "platform/scene/SceneManager.h"

namespace contenttest {

class TuningConfig final : public framework::ObjectConfig<TuningConfig> {
public:
    // These initial values are visible to the tests: a field the file leaves out keeps them.
    float speed = 1;
    std::string label = "none";
    void VisitFields(platform::FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("label", label);
    }
};
class OtherConfig final : public framework::ObjectConfig<OtherConfig> {};
class BrokenConfig final : public framework::ObjectConfig<BrokenConfig> {};
class SceneBound final : public framework::MonoSingleton<SceneBound> {};

}  // namespace contenttest

SQUAD_CONFIG(contenttest::TuningConfig);
SQUAD_CONFIG(contenttest::OtherConfig);
SQUAD_CONFIG(contenttest::BrokenConfig);

namespace {

using namespace contenttest;

class ConfigContentTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        framework::AssetSource::SetLoader({});  // content files of this root only
    }
};

TEST_F(ConfigContentTest, ConfigFileFieldsAreReadAndMissingOnesKeepTheirDefaults) {
    Write("Configs/TuningConfig.json", R"({"speed": 2.5})");
    TuningConfig* config = TuningConfig::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->speed, 2.5f);
    EXPECT_EQ(config->label, "none");
}

TEST_F(ConfigContentTest, FileNamingAnotherKindIsNotThatConfigAndBrokenJsonNamesTheFileAndTheLine) {
    // The file sits at OtherConfig's path but declares another kind. The typed lookup answers with
    // null rather than an error, unlike the malformed file below.
    Write("Configs/OtherConfig.json", R"({"$type": "TuningConfig"})");
    EXPECT_EQ(framework::ObjectConfig<>::GetConfig<OtherConfig>(), nullptr);
    Write("Configs/BrokenConfig.json", "{ nope");
    // Caught by hand rather than with EXPECT_THROW, because the message has to name both the file
    // and the line.
    try {
        framework::ObjectConfig<>::GetConfig(typeid(BrokenConfig));
        FAIL() << "expected an error";
    } catch (const platform::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("BrokenConfig.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("line 1"), std::string::npos) << e.what();
    }
}

TEST_F(ConfigContentTest, LoadingAConfigParsesItsFileOnceWhetherItsKindComesFromItsNameOrItsType) {
    struct Case { const char* path; const char* text; float speed; };
    const std::vector<Case> cases = {
        {"Configs/TuningConfig", R"({"speed": 4, "label": "fast"})", 4},
        {"Tuning/Named", R"({"label": "fast", "$type": "TuningConfig", "speed": 6})", 6},
    };
    for (const Case& c : cases) {
        Write(std::string(c.path) + ".json", c.text);
        // The counter keeps running across loads, so only the difference counts. A difference of 2
        // would mean the text was parsed once to find the kind and again to fill the fields.
        const uint64_t before = platform::json::ParsedTextCount();
        auto asset = std::dynamic_pointer_cast<TuningConfig>(framework::AssetSource::LoadFromContent(c.path));
        EXPECT_EQ(platform::json::ParsedTextCount() - before, 1u) << c.path;
        ASSERT_NE(asset, nullptr) << c.path;
        EXPECT_EQ(asset->speed, c.speed);
        EXPECT_EQ(asset->label, "fast");
    }
    // A file whose "$type" is no text, or names no asset kind, loads as nothing, also with one parse.
    Write("Tuning/Odd.json", R"({"$type": 3})");
    Write("Tuning/Unknown.json", R"({"$type": "NoSuchConfig"})");
    for (const char* path : {"Tuning/Odd", "Tuning/Unknown"}) {
        const uint64_t before = platform::json::ParsedTextCount();
        EXPECT_EQ(framework::AssetSource::LoadFromContent(path), nullptr) << path;
        EXPECT_EQ(platform::json::ParsedTextCount() - before, 1u) << path;
    }
}

TEST_F(ConfigContentTest, SingletonWithoutKeepAliveGoesAtTheNextSceneLoad) {
    Write("Scenes/Next.json", R"({"nodes": []})");
    engine.CreateScene("First");
    auto* kept = platform::SceneNode::Create("Kept")->AddComponent<SceneBound>();
    platform::SceneNode* node = platform::SceneNode::Create("Local");
    // With the node inactive, _keepAlive can be cleared before the singleton initialises;
    // activating the node lets it start with the flag already false.
    node->SetActive(false);
    auto* local = node->AddComponent<SceneBound>();
    local->_keepAlive = false;
    node->SetActive(true);
    // Refs can still be asked whether their object lives after it is destroyed, which the raw
    // pointers can't.
    platform::Ref<SceneBound> keptRef(kept), localRef(local);
    // The load is additive, so the disappearance of the local singleton is due to its flag and not
    // to the scene being replaced.
    platform::SceneManager::LoadScene("Next", platform::LoadSceneMode::Additive);
    engine.Step(0.02f);
    EXPECT_TRUE(keptRef.IsAlive());
    EXPECT_FALSE(localRef.IsAlive());
}

}  // namespace
