/*
 * Checks that the extras listed in level data (a backdrop prefab, fog, a skybox) are applied when
 * a runner level is generated and replaced when the next one is. Level data is parsed from JSON
 * text by Read, generated into the active scene, and judged through the global render settings and
 * the scene's root nodes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "flow/FlowFixture.h"
#include "flow/legacy/LevelGenerator.h"
#include "flow/levels/LevelExtensions.h"
#include "platform/reflect/Json.h"
#include "platform/render/RenderSettings.h"

namespace {

// A runner generator applying the extras of level data read from content text.
class LevelExtensionsTest : public flow_test::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Write("Backdrops/Hills.json", R"({ "name": "Hills" })");
        engine_scene = &Engine().CreateScene("Level");
        // Roots looks in this scene alone, so the backdrop has to be created in the active scene
        // to be counted.
        Engine().SetActiveScene(*engine_scene);
        generator = platform::SceneNode::CreateIn(*engine_scene, "Gen")->AddComponent<flow::RunnerLevelGenerator>();
    }
    // The pointer is to the base type; the "$type" tag in the text selects the concrete class that
    // is created.
    std::unique_ptr<flow::LevelDataBase> Read(const std::string& text) {
        std::unique_ptr<flow::LevelDataBase> data;
        platform::json::Read(text, data, "test level data");
        return data;
    }
    int Roots(const std::string& name) {
        int n = 0;
        // Nodes already marked for destruction are skipped, so a removed backdrop counts as gone
        // without waiting for a frame. The comparison yields 0 or 1, which is added to n.
        for (platform::SceneNode* root : engine_scene->Roots()) n += root->Name() == name && !root->IsDestroyRequested();
        return n;
    }

    platform::Scene* engine_scene = nullptr;
    flow::RunnerLevelGenerator* generator = nullptr;
};

TEST_F(LevelExtensionsTest, ExtrasApplyAfterGenerationAndTheNextLevelClearsThePreviousOnes) {
    // The last entry has null extension data, which generation has to tolerate without losing the
    // extras before it.
    auto first = Read(R"({ "$type": "RunnerLevelData", "AdditionsData": [
        { "ExtensionData": { "$type": "Background", "Prefab": "Backdrops/Hills" } },
        { "ExtensionData": { "$type": "Fog", "IsEnable": true, "Color": [1, 0, 0, 1], "StartDistance": 5, "EndDistance": 50 } },
        { "ExtensionData": { "$type": "Skybox", "Material": { "color": [0, 0, 1, 1] } } },
        { "ExtensionData": null } ] })");
    auto second = Read(R"({ "$type": "RunnerLevelData" })");
    ASSERT_NE(dynamic_cast<flow::RunnerLevelData*>(first.get()), nullptr);

    generator->Generate(first.get());
    const platform::RenderSettingsState& render = platform::RenderSettings::Current();
    EXPECT_TRUE(render.fog);
    EXPECT_EQ(render.fogStartDistance, 5);
    EXPECT_EQ(render.fogEndDistance, 50);
    EXPECT_EQ(render.skyColor.b, 1);
    EXPECT_EQ(Roots("Hills"), 1);

    generator->CleanUp();
    EXPECT_EQ(Roots("Hills"), 1);  // extras stay until the next level
    generator->Generate(second.get());
    // The second level has no extras of its own, so the count falls from 1 to 0 purely because the
    // earlier ones are cleared.
    EXPECT_EQ(Roots("Hills"), 0);
}

}  // namespace
