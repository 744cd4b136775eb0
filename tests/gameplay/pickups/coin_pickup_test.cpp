// A coin on the track: the first squad unit touching it collects it once (the currency rises by
// the coin's count, the coin's visual goes, its pop plays); other colliders and units already
// being destroyed collect nothing.
#include <gtest/gtest.h>

#include <memory>

#include "gameplay/pickups/CoinPickup.h"
#include "meta/PlayerStoreFixture.h"
#include "meta/currency/Currency.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/render/ParticleEffect.h"

namespace {

class CoinPickupTest : public PlayerStoreFixture {
protected:
    void SetUp() override {
        PlayerStoreFixture::SetUp();
        coins = std::make_shared<meta::Currency>();
        coins->SetName("Coins");
        coins->StartCount = 0;
        platform::SceneNode* node = platform::SceneNode::Create("Coin");
        pop = node->AddComponent<platform::ParticleEffect>();
        pop->Stop(true);  // as the coin is authored: the pop waits for the pickup
        visual = platform::SceneNode::Create("Visual");
        visual->SetParent(node);
        coin = node->AddComponent<gameplay::CoinPickup>();
        coin->_reward.Сurrency.Set(coins);
        coin->_reward.Count = 2;
        coin->_soundKey.clear();
        coin->_visual = visual;
    }
    platform::Collider& Toucher(const char* tag) {
        platform::SceneNode* node = platform::SceneNode::Create("Toucher");
        node->SetTag(tag);
        return *node->AddComponent<platform::BoxCollider>();
    }

    platform::Engine& engine = Engine();
    std::shared_ptr<meta::Currency> coins;
    platform::ParticleEffect* pop = nullptr;
    platform::SceneNode* visual = nullptr;
    gameplay::CoinPickup* coin = nullptr;
};

TEST_F(CoinPickupTest, TheFirstUnitCollectsItOnceAndItPops) {
    platform::Collider& first = Toucher("PlayerUnit");
    platform::Collider& second = Toucher("PlayerUnit");
    coin->OnTriggerEnter(first);
    coin->OnTriggerEnter(second);
    coin->OnTriggerEnter(first);
    EXPECT_TRUE(coin->Collected());
    EXPECT_EQ(coins->Count(), 2);
    EXPECT_FALSE(visual->ActiveSelf());
    EXPECT_TRUE(pop->IsPlaying());
}

TEST_F(CoinPickupTest, OtherCollidersAndDestroyedUnitsCollectNothing) {
    coin->OnTriggerEnter(Toucher("Untagged"));
    platform::Collider& dying = Toucher("PlayerUnit");
    dying.Node().Destroy();
    coin->OnTriggerEnter(dying);
    EXPECT_FALSE(coin->Collected());
    EXPECT_EQ(coins->Count(), 0);
    EXPECT_TRUE(visual->ActiveSelf());
    EXPECT_FALSE(pop->IsPlaying());
}

}  // namespace
