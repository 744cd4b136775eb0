/*
 * Checks how particle effects are pooled: taking one places and plays a copy under a given parent,
 * and a finished or returned copy waits there, inactive, for the next request. The fixture offers
 * a burst that ends by itself and a looping mark that has to be given back. Tests recognise reuse
 * by comparing node pointers, so the same address means the same copy. A pool ends with its
 * parent, and a template without an effect on its root is refused.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gameplay/session/PrefabsCreator.h"
#include "helpers/TestEngine.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleEffect.h"

namespace prefabs_creator_test {
namespace {

using platform::SceneNode;
using platform::Vec3;

class EffectPools : public ::testing::Test {
protected:
    EffectPools() {
        // The scene is made active before the nodes are created, as SceneNode::Create names no
        // scene.
        engine.Get().SetActiveScene(engine.Get().CreateScene("Game"));
        creator = SceneNode::Create("Prefabs")->AddComponent<gameplay::PrefabsCreator>();
        holder = SceneNode::Create("FX");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Get().Step(1.0f / 60);
    }

    // Declared first, so it exists before the templates below are parsed and is destroyed after
    // them.
    squad_test::TestEngine engine;
    gameplay::PrefabsCreator* creator = nullptr;
    SceneNode* holder = nullptr;
    // Emits for 0.1 s and its particles live 0.2 s, so it is over after about 0.3 s.
    std::shared_ptr<platform::Template> burst = platform::Template::FromJson(
        R"({"name": "Burst", "components": [{"type": "ParticleEffect", "duration": 0.1, "burstCount": 4, "startLifetime": 0.2}]})",
        "Prefabs/Burst");
    std::shared_ptr<platform::Template> mark = platform::Template::FromJson(
        R"({"name": "Mark", "components": [{"type": "ParticleEffect", "loop": true, "burstCount": 0, "rate": 5}]})",
        "Prefabs/Mark");
};

TEST_F(EffectPools, AOneShotEffectGoesBackWhenDoneAndIsTakenAgainAtTheNextSpot) {
    SceneNode* first = creator->TakeEffect(burst, Vec3(1, 0, 0), holder);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent(), holder);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->GetComponent<platform::ParticleEffect>()->Particles().size(), 4u) << "played once";
    // Half a second, comfortably past the burst's 0.3 s.
    Frames(30);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), holder) << "free copies wait under the pool's parent";

    SceneNode* second = creator->TakeEffect(burst, Vec3(2, 0, 0), holder);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->Position(), Vec3(2, 0, 0));
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_EQ(second->GetComponent<platform::ParticleEffect>()->Particles().size(), 4u);
    // No frame has run since the second take, so that copy is still in use and the pool has to
    // make another.
    EXPECT_NE(creator->TakeEffect(burst, Vec3(3, 0, 0), holder), first) << "still showing: a second copy";
}

TEST_F(EffectPools, ALoopingEffectStaysUntilGivenBack) {
    SceneNode* node = creator->TakeEffect(mark, Vec3(0, 0, 0), holder);
    // Two seconds, far longer than the one-shot effect needed to go back by itself.
    Frames(120);
    EXPECT_TRUE(node->ActiveSelf());
    creator->ReturnEffect(*node);
    EXPECT_FALSE(node->ActiveSelf());
    creator->ReturnEffect(*holder);  // not an effect: left alone
    EXPECT_TRUE(holder->ActiveSelf());
    EXPECT_EQ(creator->TakeEffect(mark, Vec3(0, 0, 0), holder), node);
}

TEST_F(EffectPools, APoolWhoseParentIsGoneMakesWayForANewOne) {
    SceneNode* level = SceneNode::Create("Level");
    creator->TakeEffect(mark, Vec3(0, 0, 0), level);
    level->Destroy();
    // Lets the destruction finish, so that the next take meets a pool whose parent is gone.
    Frames(1);
    SceneNode* next = SceneNode::Create("NextLevel");
    SceneNode* node = creator->TakeEffect(mark, Vec3(0, 0, 0), next);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Parent(), next);
    Frames(2);
}

TEST_F(EffectPools, ATemplateWithoutAnEffectOnItsRootIsRefusedWithAWarning) {
    auto plain = platform::Template::FromJson(R"({"name": "Plain"})", "Prefabs/Plain");
    platform::LogCapture log;
    EXPECT_EQ(creator->TakeEffect(plain, Vec3(0, 0, 0), holder), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "PrefabsCreator: Prefabs/Plain is no effect to pool"));
    // A null template gives null as well.
    EXPECT_EQ(creator->TakeEffect(nullptr, Vec3(0, 0, 0), holder), nullptr);
}

}  // namespace
}  // namespace prefabs_creator_test
