// The emoji bubble of a level: over a unit where it dies, over the squad when the level is won.
#include <gtest/gtest.h>

#include "gameplay/LevelFixture.h"
#include "gameplay/reactions/SquadEmojiReactions.h"
#include "gameplay/squad/Health.h"
#include "gameplay/squad/PlayerUnit.h"
#include "platform/ui/Graphic.h"
#include "ui/emoji/EmojiService.h"

namespace gameplaytest {
namespace {

// Follows one emoji bubble through a shipped level, first over a unit that dies and then over the
// win. Each test starts and ends with the service cleared, so a service set by another test cannot
// supply the pictures. The bubble's node is moved into place, while its Picture child is switched
// on and off; the test therefore reads positions from the one and visibility from the other.
class SquadEmojiReactionsTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        ui::EmojiManager::SetService(nullptr);  // the game's library
    }
    void TearDown() override {
        ui::EmojiManager::SetService(nullptr);
        LevelFixture::TearDown();
    }
};

TEST_F(SquadEmojiReactionsTest, ADyingUnitAndAWinFlashTheBubbleOverThemWithTheirPictures) {
    gameplay::Level* level = PlaceLevel("Levels/Level1");
    Frames(2);
    auto* reactions = engine.FindObjectsOfType<gameplay::SquadEmojiReactions>().at(0);
    platform::SceneNode* bubble = reactions->_bubble.Get();
    ASSERT_NE(bubble, nullptr);
    platform::SceneNode* picture = bubble->Find("Picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->ActiveSelf());

    gameplay::PlayerUnit* victim = LivingUnits().at(0);
    // Copied before the damage, so the check does not depend on what happens to the unit's node
    // after its death.
    platform::Vec3 where = victim->Node().Position();
    victim->Health()->DealDamage(1000);
    Frames(2);
    EXPECT_TRUE(picture->ActiveSelf());
    EXPECT_EQ(picture->GetComponent<platform::Image>()->sprite, "Sprites/Emoji/Knocked.png");
    EXPECT_NEAR(bubble->Position().x, where.x, 1e-3f);
    EXPECT_NEAR(bubble->Position().y, where.y + reactions->_height, 1e-3f);
    Seconds(1);  // popped in and out
    EXPECT_FALSE(picture->ActiveSelf());

    // The popup waits two seconds, but the bubble must show within two frames: it reacts to the
    // win itself.
    level->WinLevel(2);
    Frames(2);
    EXPECT_TRUE(picture->ActiveSelf());
    const std::string& sprite = picture->GetComponent<platform::Image>()->sprite;
    // Two pictures are accepted for a win.
    EXPECT_TRUE(sprite == "Sprites/Emoji/Smile.png" || sprite == "Sprites/Emoji/Grin.png") << sprite;
}

}  // namespace
}  // namespace gameplaytest
