/*
 * Drives the legacy runner level generator with small chunk files and checks where it puts them
 * along z. The fixture writes the content, builds a scene and gives the generator a pointer to
 * data. A test then adjusts data, starts generation by a call or an event, and reads the outcome
 * through PlacedZ and FinishPoint. Listed order, random order up to a distance, a run that ends
 * early and a foreign data kind are covered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/FlowFixture.h"
#include "flow/events/FlowEvents.h"
#include "flow/legacy/GameLogic.h"
#include "flow/legacy/LegacyRunnerLevelGenerator.h"
#include "framework/events/EventManager.h"
#include "platform/render/RenderSettings.h"

namespace {

using framework::EventManager;

// Chunks of length 10 (GameElement _size z), the finish chunk with its point one unit in.
class RunnerGeneratorTest : public flow_test::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        for (const char* name : {"Start", "A", "B", "C"})
            Write(std::string("Chunks/") + name + ".json",
                  R"({ "name": ")" + std::string(name) + R"(", "components": [ { "type": "GameElement", "_size": [10, 20, 10] } ] })");
        Write("Chunks/Finish.json", R"({ "name": "Finish", "components": [ { "type": "GameElement", "_point": "Point", "_size": [10, 20, 10] } ],
                                         "children": [ { "name": "Point", "position": [0, 0, 1] } ] })");
        platform::Scene& scene = Engine().CreateScene("Runner");
        root = platform::SceneNode::CreateIn(scene, "Chunks");
        generator = platform::SceneNode::CreateIn(scene, "Generator")->AddComponent<flow::LegacyRunnerLevelGenerator>();
        data.LevelElements.startElement.SetPath("Chunks/Start");
        data.LevelElements.finishElement.SetPath("Chunks/Finish");
        for (const char* name : {"Chunks/A", "Chunks/B", "Chunks/C"}) data.LevelElements.gameElements.emplace_back(name);
        // The generator keeps working from this same object, so a test can still set distance or
        // randomOrder after this call and before it generates.
        generator->Initialize(&data);
    }
    // Follows the order of ObjectsInGame, so an expected list checks the sequence of placement as
    // well as the positions.
    std::vector<float> PlacedZ() {
        std::vector<float> z;
        for (auto& element : generator->ObjectsInGame()) z.push_back(element->Node().Position().z);
        return z;
    }

    platform::SceneNode* root = nullptr;
    flow::LegacyRunnerLevelGenerator* generator = nullptr;
    flow::LegacyRunnerLevelData data;
};

TEST_F(RunnerGeneratorTest, ListedChunksFollowTheStartEndToEndAndTheFinishPointIsPublished) {
    data.LevelElements.randomOrder = false;
    // Generation starts from the event rather than a direct call, so this also fails if the
    // generator does not listen for it.
    EventManager::Invoke(flow::GenerateEnumEM::Generate);
    EXPECT_EQ(PlacedZ(), (std::vector<float>{0, 10, 20, 30, 40}));
    ASSERT_NE(generator->FinishPoint(), nullptr);
    EXPECT_EQ(generator->FinishPoint()->Name(), "Point");
    // The finish chunk sits at 40 and its Point child is one unit further, which gives 41 in world
    // space.
    EXPECT_FLOAT_EQ(generator->FinishPoint()->Position().z, 41);
    EXPECT_EQ(generator->ObjectsInGame().back()->Node().Name(), "Finish");
}

TEST_F(RunnerGeneratorTest, RandomChunksRunUntilTheDistanceAndClearingRemovesEverything) {
    data.distance = 30;
    generator->Generate();
    // start at 0 (edge 5), chunks at 10, 20, 30 (edge 35 >= 30), finish at 40
    EXPECT_EQ(PlacedZ(), (std::vector<float>{0, 10, 20, 30, 40}));
    EXPECT_NE(generator->FinishPoint(), nullptr);
    EventManager::Invoke(flow::MainEnumEvent::Clear);
    EXPECT_TRUE(generator->ObjectsInGame().empty());
    EXPECT_EQ(generator->FinishPoint(), nullptr);
    // The generator's list is empty at once, but the nodes are counted only after a frame, when
    // requested destruction has been carried out.
    Engine().Step(0.02f);
    EXPECT_EQ(root->ChildCount(), 0u);
}

TEST_F(RunnerGeneratorTest, ARunShorterThanTheCreateDistanceStopsWithoutAFinish) {
    data.distance = 1000;  // 50 / 10 = 5 chunks after the start, no finish reached
    generator->Generate();
    EXPECT_EQ(PlacedZ().size(), 6u);
    EXPECT_EQ(generator->FinishPoint(), nullptr);
}

TEST_F(RunnerGeneratorTest, ADataKindOfAnotherGeneratorIsRefused) {
    flow::RunnerLevelData other;
    flow::LevelGeneratorBase& asManaged = *generator;  // as the legacy manager calls it
    // The parameter accepts different kinds of level data, so the mismatch shows up only at run
    // time, as an exception.
    EXPECT_THROW(asManaged.Generate(&other), flow::WrongLevelKindError);
    EXPECT_NO_THROW(asManaged.Generate(&data));
}

}  // namespace
