// Asynchronous scene and template loads spread their work over frames and report how far they
// are: the files read and the nodes built, never going back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpers/ContentComponents.h"
#include "helpers/ContentFixture.h"
#include "platform/content/Template.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"

using namespace platform;

namespace {

// `count` nodes, each with a component; node `brokenAt` (if any) names an unknown component type.
std::string Nodes(int count, int brokenAt = -1) {
    // Builds the inside of a JSON array without its brackets, so callers can put other entries
    // before it. Names run from N0 to N(count - 1), and the default brokenAt of -1 matches no
    // index.
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i) out += ", ";
        const char* type = i == brokenAt ? "Nope" : "TestHealth";
        out += R"({"name": "N)" + std::to_string(i) + R"(", "components": [{"type": ")" + type + R"(", "maxHealth": 5}]})";
    }
    return out;
}

// Provides a 300-node scene and a template that mixes references with 200 plain nodes, both too
// large for one frame's share of work. Tests replace single files through Write before they start
// a load.
class LoadProgress : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Write("Scenes/build.json", R"({"scenes": ["Big"]})");
        Write("Scenes/Big.json", R"({"nodes": [)" + Nodes(300) + "]}");
        Write("Prefabs/Unit.json", R"({"name": "Unit", "components": [{"type": "TestHealth"}]})");
        Write("Prefabs/Saw.json", R"({"name": "Saw", "children": [{"name": "Blade"}]})");
        // Unit is referred to twice and Saw once, so the references come to three children but
        // only two further files.
        Write("Levels/Big.json", R"({"name": "Big", "children": [{"template": "Prefabs/Unit"}, {"template": "Prefabs/Saw"},
                                     {"template": "Prefabs/Unit"}, )" + Nodes(200) + "]}");
    }

    // Steps frames until `done`, recording the progress after each; at most `limit` frames.
    template <class Op>
    std::vector<float> Track(const Op& op, int limit = 100) {
        // The first entry is taken before any frame runs, so the result holds one more value than
        // the frames stepped. The limit ends the loop for a load that never finishes, which is why
        // callers still assert IsDone.
        std::vector<float> seen{op->Progress()};
        for (int i = 0; i < limit && !op->IsDone(); ++i) {
            engine.Step(0.02f);
            seen.push_back(op->Progress());
        }
        return seen;
    }
};

// Checks that no value is lower than the one before it, and counts the later values strictly
// between 0 and top. For 0, 0.3, 0.6, 0.9 with a top of 0.9 the count is 2, because both ends are
// left out.
void ExpectMonotoneWithSteps(const std::vector<float>& seen, float top, int minimumBetween) {
    int between = 0;
    for (size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i], seen[i - 1]) << "frame " << i << " went back";
        if (seen[i] > 0 && seen[i] < top) ++between;
    }
    EXPECT_GE(between, minimumBetween) << "frames that showed a value between 0 and " << top;
}

}  // namespace

TEST_F(LoadProgress, ALargeSceneCountsItsNodesUpToActivationThenCompletes) {
    auto op = SceneManager::LoadSceneAsync("Big");
    // Must be cleared before the first frame, so that the load stops at 0.9 and waits.
    op->allowSceneActivation = false;
    std::vector<float> seen{op->Progress()};
    // Track would not do here: with activation held back IsDone stays false, and it would run to
    // its frame limit. This loop ends on the progress value instead.
    for (int i = 0; i < 100 && op->Progress() < 0.9f; ++i) {
        engine.Step(0.02f);
        seen.push_back(op->Progress());
        EXPECT_EQ(SceneManager::GetSceneByName("Big"), nullptr) << "nothing is loaded before activation";
    }
    EXPECT_FLOAT_EQ(seen.front(), 0);
    EXPECT_FLOAT_EQ(seen.back(), 0.9f);
    // 300 nodes and 300 components at a bounded share a frame: several frames, each further on.
    ExpectMonotoneWithSteps(seen, 0.9f, 5);
    EXPECT_FALSE(op->IsDone());
    op->allowSceneActivation = true;
    // Building is finished by now, so a single frame has to be enough to activate the scene.
    engine.Step(0.02f);
    ASSERT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    ASSERT_NE(op->GetScene(), nullptr);
    EXPECT_EQ(op->GetScene()->Roots().size(), 300u);
    EXPECT_EQ(engine.FindObjectsOfType<testcontent::TestHealth>().size(), 300u);
}

TEST_F(LoadProgress, ABrokenNodeLateInALargeSceneFailsItsLoadAndLoadsNothing) {
    // Replaces the fixture's scene with one whose node 280 of 300 has the unknown type, so most
    // nodes are handled before the fault appears.
    Write("Scenes/Big.json", R"({"nodes": [)" + Nodes(300, 280) + "]}");
    LogCapture log;
    auto op = SceneManager::LoadSceneAsync("Big");
    std::vector<float> seen = Track(op);
    ASSERT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_NE(op->Error().find("/nodes/280/components/0/type"), std::string::npos) << op->Error();
    // One value comes from before the first frame, so more than 3 entries means that at least
    // three frames were stepped.
    EXPECT_GT(seen.size(), 3u) << "the fault is met in a later slice";
    EXPECT_TRUE(SceneManager::LoadedScenes().empty());
    EXPECT_TRUE(engine.FindObjectsOfType<testcontent::TestHealth>().empty());
}

TEST_F(LoadProgress, ALargeTemplateCountsTheFilesItReadsAndTheNodesItBuilds) {
    auto request = Resources::LoadAsync<Template>("Levels/Big");
    std::vector<float> seen = Track(request);
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->Error().empty()) << request->Error();
    EXPECT_FLOAT_EQ(seen.front(), 0);
    EXPECT_FLOAT_EQ(seen.back(), 1);
    ExpectMonotoneWithSteps(seen, 1, 2);

    auto asset = request->Asset<Template>();
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset, Resources::Load<Template>("Levels/Big")) << "one cached asset per path";
    // Three template references plus 200 plain nodes make 203 children.
    EXPECT_EQ(asset->Root().ChildCount(), 203u);
    EXPECT_TRUE(Resources::IsLoaded("Prefabs/Unit", typeid(Template))) << "the templates it refers to are read too";
    EXPECT_TRUE(Resources::IsLoaded("Prefabs/Saw", typeid(Template)));

    // Loaded already: done at the next frame, nothing to count.
    auto again = Resources::LoadAsync<Template>("Levels/Big.json");
    // The second request spells the path with its extension and must still resolve to the asset
    // cached under "Levels/Big".
    engine.Step(0.02f);
    ASSERT_TRUE(again->IsDone());
    EXPECT_EQ(again->Asset<Template>(), asset);
}

TEST_F(LoadProgress, ATemplateWhoseReferenceIsBrokenFailsNamingWhereItIsReferred) {
    Write("Prefabs/Saw.json", R"({"name": "Saw", "components": [{"type": "Nope"}]})");
    auto request = Resources::LoadAsync<Template>("Levels/Big");
    // Only the stepping matters here; the recorded progress is dropped.
    Track(request);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Asset<Template>(), nullptr);
    // Child indices start at 0, so /children/1 is the second child, the one that refers to Saw.
    // The error has to name both the place of the reference and the file it points to.
    EXPECT_NE(request->Error().find("/children/1/template"), std::string::npos) << request->Error();
    EXPECT_NE(request->Error().find("Prefabs/Saw"), std::string::npos) << request->Error();
    // A failed template must not stay in the cache, or a later load would get it without reading
    // the mended file.
    EXPECT_FALSE(Resources::IsLoaded("Levels/Big", typeid(Template)));

    auto missing = Resources::LoadAsync<Template>("Levels/Nothing");
    engine.Step(0.02f);
    ASSERT_TRUE(missing->IsDone());
    EXPECT_EQ(missing->Error(), "no asset 'Levels/Nothing'");
}
