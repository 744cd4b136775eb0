// The emoji library: grouping by key, random entries, the image view and the showers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "helpers/TempFolder.h"
#include "helpers/TestEngine.h"
#include "platform/core/Log.h"
#include "platform/ui/Graphic.h"
#include "ui/emoji/EmojiService.h"
#include "ui/emoji/EmojiViews.h"
#include "ui/providers/TransformRoot.h"

using namespace platform;
using namespace ui;

namespace {

// Installs a service over three entries, two of which share the key "Happy" and one of which has
// no sprites. The service receives plain pointers to these members, so the destructor removes it
// from the global manager while they still exist.
struct EmojiFixture : ::testing::Test {
    EmojiObject happy{"Happy", {"Sprites/Emoji/Happy.png"}};
    EmojiObject grin{"Happy", {"Sprites/Emoji/Grin.png"}};
    EmojiObject blank{"Blank", {}};
    EmojiFixture() {
        EmojiManager::SetService(std::make_unique<EmojiService>(std::vector<const IEmojiData*>{&happy, &grin, &blank}));
    }
    ~EmojiFixture() override { EmojiManager::SetService(nullptr); }

    // A view whose root pops in and out in 0.2 s each.
    EmojiImageView* View() {
        SceneNode* canvas = SceneNode::Create("Bubble");
        SceneNode* content = SceneNode::Create("Content", canvas);
        auto* view = canvas->AddComponent<EmojiImageView>();
        view->_image = content->AddComponent<Image>();
        auto root = std::make_unique<TransformRoot>();
        root->_root = content;
        root->_activationEffect = std::make_unique<DoScaleTransformEffect>();
        auto hide = std::make_unique<DoScaleTransformEffect>();
        hide->InitialValue = {1, 1, 1};
        // The hide effect starts at scale 1 and adds -1 on each axis, ending at 0.
        hide->_delta = {-1, -1, -1};
        root->_deactivationEffect = std::move(hide);
        view->Root = std::move(root);
        // The content starts inactive, so an active content later means that a show has begun.
        content->SetActive(false);
        return view;
    }
    void Run(float seconds) {
        // The tolerance absorbs rounding from adding 0.02 repeatedly: Run(0.2f) makes exactly ten
        // steps, where a sum slightly below 0.2 could otherwise cause an eleventh.
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) engine.Step(0.02f);
    }
    Engine engine;
};

TEST_F(EmojiFixture, EntriesSharingAKeyFormOneListAndLookupsPickEitherAtRandom) {
    std::set<std::string> seen;
    // The pick is random, so many lookups are made: if both entries are equally likely, missing
    // one of them 200 times in a row is practically impossible.
    for (int i = 0; i < 200; ++i) {
        const IEmojiData* found = nullptr;
        ASSERT_TRUE(EmojiManager::TryGetEmoji("Happy", found));
        ASSERT_NE(found, nullptr);
        seen.insert(found->Sprites().front());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Sprites/Emoji/Happy.png", "Sprites/Emoji/Grin.png"}));
    // The pointer starts at a real entry to show that a failed lookup overwrites it with null and
    // does not leave it as it was.
    const IEmojiData* missing = &happy;
    EXPECT_FALSE(EmojiManager::TryGetEmoji("Sad", missing));
    EXPECT_EQ(missing, nullptr);
    EmojiService empty(std::vector<const IEmojiData*>{});
    EXPECT_EQ(empty.GetRandomEmoji("Happy"), nullptr);
}

TEST_F(EmojiFixture, ImageViewTakesAPictureOfTheEntryAndAnEmptyEntryClearsIt) {
    EmojiImageView* view = View();
    EmojiEntry both("Both", {"a.png", "b.png"});
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        view->UpdateEmoji(&both);
        seen.insert(view->_image->sprite);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a.png", "b.png"}));
    // The view holds one of the two pictures at this point, so the empty string proves that it was
    // cleared and not merely skipped.
    view->UpdateEmoji(&blank);
    EXPECT_EQ(view->_image->sprite, "");
}

TEST_F(EmojiFixture, CanvasShowerPopsInThenOutAndASecondKeySwapsOnlyThePicture) {
    EmojiImageView* view = View();
    auto* shower = SceneNode::Create("Shower")->AddComponent<EmojiCanvasShower>();
    shower->_view = view;
    EXPECT_FALSE(shower->_locked);
    SceneNode* content = view->Root->Root();
    // An entry without sprites still counts as found, so the full show cycle starts with an empty
    // picture.
    shower->TryShow("Blank");
    EXPECT_TRUE(content->ActiveSelf());
    Run(0.1f);
    view->_image->sprite = "kept.png";
    EmojiObject only{"Only", {"only.png"}};
    // Swapping the service in the middle of a show works because the shower asks the manager again
    // at every TryShow.
    EmojiManager::SetService(std::make_unique<EmojiService>(std::vector<const IEmojiData*>{&only}));
    shower->TryShow("Only");  // while showing: the picture changes, the cycle goes on
    EXPECT_EQ(view->_image->sprite, "only.png");
    Run(0.2f);                // the show ended at 0.2 s; the hide runs
    EXPECT_TRUE(content->ActiveSelf());
    // At 0.3 s the hide is partly done: the content has begun to shrink but is not yet switched
    // off.
    EXPECT_LT(content->LocalScale().x, 1.0f);
    // This reaches 0.5 s, past the end of the cycle at 0.4 s. If the second key had restarted the
    // show at 0.1 s, the content would still be active.
    Run(0.2f);
    EXPECT_FALSE(content->ActiveSelf());
    shower->TryShow("Only");  // a new cycle
    EXPECT_TRUE(content->ActiveSelf());
}

TEST_F(EmojiFixture, MissingKeysWarnAndChangeNothingAndTheSpawnerShowsNothing) {
    EmojiImageView* view = View();
    auto* shower = SceneNode::Create("Shower")->AddComponent<EmojiCanvasShower>();
    shower->_view = view;
    view->_image->sprite = "before.png";
    auto* spawner = SceneNode::Create("Spawner")->AddComponent<EmojiSpawner>();
    LogCapture log;
    shower->TryShow("Sad");
    spawner->TryShow("Sad");
    spawner->TryShow("Happy");
    // One warning comes from the shower and one from the spawner. The spawner's call with the
    // known key "Happy" adds none.
    EXPECT_EQ(log.Texts(LogLevel::Warning), (std::vector<std::string>{"Emoji not found!", "Emoji not found!"}));
    EXPECT_EQ(view->_image->sprite, "before.png");
    EXPECT_FALSE(view->Root->Root()->ActiveSelf());
    shower->_locked = true;  // a locked shower ignores keys
    shower->TryShow("Happy");
    EXPECT_FALSE(view->Root->Root()->ActiveSelf());
}

// Uses no fixture because the engine must be built over a content folder prepared here. The inner
// block ends the first engine, which has no configuration to read, before the file is written and
// a second engine starts.
TEST(EmojiConfigTest, TheServiceReadsTheLibraryFromTheConfigurationAndFailsWithoutIt) {
    squad_test::TempFolder content;
    std::filesystem::create_directories(content.Path() / "Configs");
    {
        squad_test::TestEngine engine(content.Path().string());
        EXPECT_THROW(EmojiService{}, std::runtime_error);
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the engine below can read it.
    std::ofstream(content.Path() / "Configs" / "EmojiConfig.json")
        << R"({"_emojis": [{"Key": "Win", "Sprites": ["Sprites/Emoji/Win.png"]}, {"Key": "Dead", "Sprites": []}]})";
    squad_test::TestEngine engine(content.Path().string());
    ASSERT_NE(EmojiConfig::Instance(), nullptr);
    EXPECT_EQ(EmojiConfig::Instance()->GetAllEmojis().size(), 2u);
    EmojiService service;
    const IEmojiData* win = nullptr;
    ASSERT_TRUE(service.TryGetEmoji("Win", win));
    EXPECT_EQ(win->Sprites(), (std::vector<std::string>{"Sprites/Emoji/Win.png"}));
    // Starts at the "Win" entry, which has one sprite, so the size of 0 below shows that the
    // lookup really replaced the pointer. An entry with no sprites is still found, unlike a
    // missing key.
    const IEmojiData* dead = &*win;
    EXPECT_TRUE(service.TryGetEmoji("Dead", dead));
    EXPECT_EQ(dead->Sprites().size(), 0u);
}

}  // namespace
