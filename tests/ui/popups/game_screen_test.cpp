/*
 * Drives the game screen with the events and calls that the game flow uses, and checks which
 * popups appear and what they publish in return. PopupsEnum events make the screen open a popup,
 * which Top then reads from the end of the popup stack; Count tallies the flow events sent back.
 * The win popup gets the closest look: its reward text, its timed exit, its buttons and the way it
 * saves progress. Time advances only through the engine's steps, so the waits are exact sums of
 * step lengths.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/events/GameStatesEM.h"
#include "flow/events/MainEnumEvent.h"
#include "flow/events/PopupsEnum.h"
#include "flow/stats/GlobalParameters.h"
#include "framework/events/EventManager.h"
#include "meta/products/Rewards.h"
#include "persistence/SaveManager.h"
#include "platform/store/PlayerStore.h"
#include "platform/ui/Selectable.h"
#include "StandardPopupsFixture.h"
#include "ui/popups/GameScreen.h"
#include "ui/popups/LosePopup.h"
#include "ui/popups/SettingsPopup.h"
#include "ui/popups/StartGamePopup.h"
#include "ui/popups/WinPopup.h"

namespace {

using flow::GameStatesEM;
using flow::MainEnumEvent;
using flow::PopupsEnum;
using framework::EventManager;
using namespace ui;

using GameScreenTest = popups_test::StandardPopupsFixture<GameScreen>;

// Gives null when no popup is open and also when the top one is of another type, so a single null
// check covers both.
template <class T>
T* Top(BaseScreen& screen) {
    return screen.CurrentPopupsP().empty() ? nullptr : dynamic_cast<T*>(screen.CurrentPopupsP().back().Get());
}

// False means that there was no background, that it had no button, or that the button did not take
// the click.
bool ClickBackground() {
    PopupBackground* background = BaseScreen::CurrentBackground();
    return background && background->Button && background->Button->Click();
}

TEST_F(GameScreenTest, FlowRequestsOpenTheirPopupsAndTheWinRewardShowsItsCoins) {
    meta::CurrencyReward reward;
    reward.Count = 25;
    EventManager::Invoke<meta::CurrencyReward>(PopupsEnum::OpenWinPopup, reward);
    auto* win = Top<WinPopup>(*screen);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->_cointsCount->text, "25");
    EXPECT_EQ(win->Reward().Count, 25);
    engine.Step(0.02f);
    ClickBackground();  // opened with the background click off: nothing happens
    EXPECT_FALSE(win->IsClosed());

    EventManager::Invoke(PopupsEnum::OpenLosePopup);
    ASSERT_NE(Top<LosePopup>(*screen), nullptr);
    // The same event without a value also opens a win popup, which then shows "0" and not the 25
    // of the earlier one.
    EventManager::Invoke(PopupsEnum::OpenWinPopup);  // without a reward: no count
    ASSERT_NE(Top<WinPopup>(*screen), nullptr);
    EXPECT_EQ(Top<WinPopup>(*screen)->_cointsCount->text, "0");

    screen->Settings();
    ASSERT_NE(Top<SettingsPopup>(*screen), nullptr);
    // Win, lose, win and settings: a new popup is stacked on the others and closes none of them.
    EXPECT_EQ(screen->CurrentPopupsP().size(), 4u);

    // The screen's subscriptions must end with its node. The last Invoke has no check after it: it
    // passes by not reaching a destroyed screen.
    screen->Node().Destroy();
    engine.Step(0.02f);
    EventManager::Invoke(PopupsEnum::OpenLosePopup);  // nobody listens any more
}

TEST_F(GameScreenTest, ClosingTheStartPopupByItsBackgroundStartsTheGameButTheWinPopupsDoesNot) {
    // Count returns references into a std::map, which stay valid when later calls add further
    // counters.
    int& starts = Count(GameStatesEM::StartGame);
    int& nextLevels = Count(MainEnumEvent::NextLevel);
    int& restarts = Count(MainEnumEvent::Restart);
    EventManager::Invoke(PopupsEnum::OpenStartGame);
    ASSERT_NE(StartGamePopup::Instance(), nullptr);
    // The popup exists as soon as it is requested but counts as open only after its first step.
    EXPECT_FALSE(StartGamePopup::Instance()->IsOpen());
    engine.Step(0.02f);
    ASSERT_TRUE(ClickBackground());
    EXPECT_EQ(starts, 1);
    RunRealtime(1);
    EXPECT_EQ(StartGamePopup::Instance(), nullptr);

    // Opened by name and not through OpenWinPopup, which turns the background click off.
    auto* win = screen->OpenPopup<WinPopup>("WinPopup");  // background click on
    engine.Step(0.02f);
    ASSERT_TRUE(ClickBackground());
    EXPECT_TRUE(win->IsClosed());
    // The one event is the StartGame from before; closing the win popup by its background adds
    // none.
    EXPECT_EQ(starts + nextLevels + restarts, 1);
}

// The win popup's automatic exit waits in real time: it runs on with game time stopped.
TEST_F(GameScreenTest, TheWinPopupGoesToTheNextLevelOnceAfterItsRealTimeWaitOrAtItsButton) {
    int& nextLevels = Count(MainEnumEvent::NextLevel);
    platform::Time::SetTimeScale(0);
    for (bool press : {false, true}) {
        // Both passes share one counter, so it is cleared through the reference.
        nextLevels = 0;
        // The first pass raises the saved level number, so each pass compares with the value it
        // started from.
        const double levelNumber = flow::GlobalParameters::DoubleLevelNumber();
        WinPopup* win = screen->OpenWinPopup();
        // The popup is destroyed before the final check; the Ref can report that, where the raw
        // pointer would dangle.
        platform::Ref<WinPopup> ref = win;
        // The wait is set up before Initialize, and the time below is counted from that call.
        win->_needExitTime = true;
        win->_exitTime = 2;
        meta::CurrencyReward reward;
        reward.Count = 7;
        win->Initialize(reward);
        RunRealtime(1);
        EXPECT_EQ(nextLevels, 0);
        if (press) {
            win->NextLevel();  // the next button, before the wait ends
            EXPECT_EQ(nextLevels, 1);
            // Reaches 4 seconds, well past the 2-second wait, to show that the timer does not
            // advance the level again after the button did.
            RunRealtime(3);
        } else {
            // Brings the total to 1.9 seconds, just short of the wait; the next 0.2 carries it to
            // 2.1 and over the limit.
            RunRealtime(0.9f);
            EXPECT_EQ(nextLevels, 0);
            RunRealtime(0.2f);
            EXPECT_EQ(nextLevels, 1);
            RunRealtime(2);
        }
        EXPECT_EQ(nextLevels, 1);
        EXPECT_EQ(flow::GlobalParameters::DoubleLevelNumber(), levelNumber + 1);
        EXPECT_FALSE(ref);
    }
}

TEST_F(GameScreenTest, TheWinPopupSavesTheLevelNumberAndWhatTheNextLevelHandlersSaveInOneCommit) {
    bool handlerInTransaction = false;
    framework::EventManager::Add(MainEnumEvent::NextLevel, framework::Action<>([&] {
        // Read while the event is being published, which is the moment when the popup's own
        // transaction must still be open.
        handlerInTransaction = platform::PlayerStore::Instance().InTransaction();
        persistence::SaveManager::Save("LevelIndexSaveKey", int32_t(1));
    })).AddTo(disposal);
    WinPopup* win = screen->OpenWinPopup();
    engine.Step(0.02f);
    win->NextLevel();
    EXPECT_TRUE(handlerInTransaction) << "the level index was committed apart from the level number";
    EXPECT_FALSE(platform::PlayerStore::Instance().InTransaction());
    // One step up from level 1, where a fresh store begins.
    EXPECT_EQ(flow::GlobalParameters::DoubleLevelNumber(), 2);
    EXPECT_EQ(StoredInt("LevelIndexSaveKey"), 1);
}

TEST_F(GameScreenTest, TheWinPopupsRestartPublishesRestartAndCloses) {
    int& restarts = Count(MainEnumEvent::Restart);
    WinPopup* win = screen->OpenWinPopup();
    engine.Step(0.02f);
    win->RestartLevel();
    EXPECT_EQ(restarts, 1);
    // Checked without another step: the popup counts as closed as soon as RestartLevel returns.
    EXPECT_TRUE(win->IsClosed());
}

}  // namespace
