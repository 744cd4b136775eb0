/*
 * Exercises popups opened through the fixture's screen, and older windows assembled by hand from
 * scene nodes. Each popup test opens a popup, calls its button handlers directly and then reads
 * what came out of it: stored integers, published events, log lines, journal notes or the closed
 * state. Closing is spread over real time, so a test that needs a popup gone, or the same kind
 * opened again, first runs the engine on for a real-time second.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "flow/events/MainEnumEvent.h"
#include "flow/legacy/LegacyLevelManager.h"
#include "framework/diagnostics/RunJournal.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/ui/Selectable.h"
#include "StandardPopupsFixture.h"
#include "ui/popups/BonusLevelPopup.h"
#include "ui/popups/ChestPopup.h"
#include "ui/popups/FailWindow.h"
#include "ui/popups/WInWindow.h"
#include "ui/popups/LicensePopup.h"
#include "ui/popups/LosePopup.h"
#include "ui/popups/SettingsPopup.h"

namespace {

using flow::MainEnumEvent;
using platform::SceneNode;
using platform::Toggle;
using namespace ui;

using StandardPopups = popups_test::StandardPopupsFixture<>;

// Takes the place of the real process launcher so that opening a link starts nothing. Each
// argument list is kept for the test to read, and true tells the caller that the launch worked.
class RecordingLauncher : public platform::IProcessLauncher {
public:
    std::vector<std::vector<std::string>> launched;
    bool Launch(const std::vector<std::string>& argv) override {
        launched.push_back(argv);
        return true;
    }
};

// StoredInt gives -1 for a key that was never written, which separates "absent, so on by default"
// from a stored 1. Only the toggle that is clicked may write its key.
TEST_F(StandardPopups, SettingsStartWithBothTogglesOnAndRememberASwitchedOffSound) {
    auto* settings = screen->OpenPopup<SettingsPopup>("SettingsPopup");
    ASSERT_NE(settings, nullptr);
    engine.Step(0.02f);
    EXPECT_TRUE(settings->_soundToggle->isOn);
    EXPECT_TRUE(settings->_musicToggle->isOn);
    EXPECT_EQ(settings->_buildVersionText->text, "Build version: " + std::string(platform::Application::Version()));
    EXPECT_FALSE(settings->_bundleVersionText->Node().ActiveSelf());

    ASSERT_TRUE(settings->_soundToggle->Click());  // wired to SetSound in the template
    EXPECT_EQ(StoredInt("SoundState"), 0);
    EXPECT_EQ(StoredInt("MusicState"), -1);  // untouched: still absent
    settings->Close();
    // The first popup has to finish closing before the second is opened. The second then can only
    // know the sound is off from the stored value.
    RunRealtime(1);

    settings = screen->OpenPopup<SettingsPopup>("SettingsPopup");
    engine.Step(0.02f);
    EXPECT_FALSE(settings->_soundToggle->isOn);
    EXPECT_TRUE(settings->_musicToggle->isOn);
    ASSERT_TRUE(settings->_musicToggle->Click());
    // The sound was stored as 0 by the first popup, so this click turns it back on and must store
    // 1, while the first click on the music stores 0.
    ASSERT_TRUE(settings->_soundToggle->Click());
    EXPECT_EQ(StoredInt("MusicState"), 0);
    EXPECT_EQ(StoredInt("SoundState"), 1);
}

TEST_F(StandardPopups, TermsAcceptSavesTheLicenseAndClosesExitQuitsWithoutSaving) {
    RecordingLauncher launcher;
    platform::Application::SetLauncher(&launcher);
    auto* terms = screen->OpenPopup<LicensePopup>("LicensePopup");
    ASSERT_NE(terms, nullptr);
    // The reference turns false once the popup is destroyed. The raw pointer can't show that and
    // must not be used after the closing has run.
    platform::Ref<LicensePopup> ref = terms;
    engine.Step(0.02f);
    terms->OpenURL();
    ASSERT_EQ(launcher.launched.size(), 1u);
    // Only the last argument is compared, because the command placed before the URL may differ
    // between platforms.
    EXPECT_EQ(launcher.launched[0].back(), terms->URL);

    // Exit only raises the quit request and leaves the popup alive, so Accept can still be called
    // on the same instance below.
    terms->Exit();
    EXPECT_TRUE(platform::Application::IsQuitRequested());
    EXPECT_EQ(StoredInt("LicenseAccept"), -1);

    terms->Accept();
    EXPECT_EQ(StoredInt("LicenseAccept"), 1);
    RunRealtime(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(screen->CurrentPopupsP().empty());
    // The launcher is a local object, so it is unregistered before it goes out of scope.
    platform::Application::SetLauncher(nullptr);
}

TEST_F(StandardPopups, TheRunJournalNotesEachPopupOpenedAndClosed) {
    std::vector<std::string> notes;
    // The listener holds a reference to the local notes and has to be removed before they are
    // destroyed.
    framework::RunJournal::SetListener([&](const framework::RunJournalEntry& e) {
        const bool opened = e.kind == framework::RunJournalEntry::Kind::PopupOpened;
        notes.push_back((opened ? "opened " : "closed ") + e.type + " " + e.name);
    });
    auto* terms = screen->OpenPopup<LicensePopup>("LicensePopup");
    engine.Step(0.02f);
    terms->Accept();
    // No engine step is needed after Accept: the closing is noted within that call, before the
    // popup has actually gone.
    framework::RunJournal::SetListener({});
    EXPECT_EQ(notes, (std::vector<std::string>{"opened LicensePopup LicensePopup", "closed LicensePopup LicensePopup"}));
}

// The lose popup's automatic retry waits in real time, so it runs on with game time stopped.
struct LoseCase {
    // Also becomes the test's name suffix, so it may hold only letters, digits and underscores,
    // and must be unique in the list.
    const char* name;
    bool needExitTime;
    float pressAt;  // seconds after opening; negative: never pressed
    float restartAt;  // when Restart is published; negative: not within the run
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const LoseCase& c, std::ostream* os) { *os << c.name; }

class LosePopupExit : public StandardPopups, public ::testing::WithParamInterface<LoseCase> {};

// Game time is frozen at scale 0, so a restart without a press can only come from the real-time
// wait. The loop runs to 4 seconds, past the two-second wait and the latest press at 3, so a
// second Restart would show up as a count of 2.
TEST_P(LosePopupExit, PublishesRestartOnceAtTheButtonOrAfterTheRealTimeWait) {
    const LoseCase c = GetParam();
    // A reference to the live counter, so the loop sees the event in the frame that publishes it.
    int& restarts = Count(MainEnumEvent::Restart);
    platform::Time::SetTimeScale(0);
    auto* lose = screen->OpenPopup<LosePopup>("LosePopup", nullptr, nullptr, true);
    ASSERT_NE(lose, nullptr);
    lose->_needExitTime = c.needExitTime;
    lose->_exitTime = 2;
    platform::Ref<LosePopup> ref = lose;
    float now = 0;
    float heardAt = -1;
    while (now < 4) {
        // Adding 0.1f repeatedly can land just under the wanted time, and the small slack keeps
        // the press from slipping a frame. The popup may already be closing or destroyed, so both
        // are checked before the handler is called.
        if (c.pressAt >= 0 && now >= c.pressAt - 1e-4f && ref && !ref->IsClosed()) ref->RestartLevel();
        engine.Step(0.1f);
        now += 0.1f;
        // The time is taken after the step: a press made when now is 1 is heard at 1.1.
        if (restarts == 1 && heardAt < 0) heardAt = now;
    }
    EXPECT_EQ(restarts, c.restartAt < 0 ? 0 : 1);
    if (c.restartAt >= 0) {
        EXPECT_NEAR(heardAt, c.restartAt, 0.15f);
        EXPECT_FALSE(ref);
    }
}

// The expected times lie one 0.1 second step after their cause: 2 gives 2.1, 1 gives 1.1 and 3
// gives 3.1. The third case presses while the wait is still running, so it fails if the wait
// publishes again.
INSTANTIATE_TEST_SUITE_P(Cases, LosePopupExit,
                         ::testing::Values(LoseCase{"WithoutExitTimeItWaitsForTheButton", false, -1, -1},
                                           LoseCase{"WithExitTimeItRetriesAfterTwoSeconds", true, -1, 2.1f},
                                           LoseCase{"ThePressBeforeTheWaitEndsCancelsIt", true, 1, 1.1f},
                                           LoseCase{"TheButtonRetriesAtOnce", false, 3, 3.1f}),
                         [](const ::testing::TestParamInfo<LoseCase>& param) { return std::string(param.param.name); });

TEST_F(StandardPopups, RewardPlaceholdersOnlyLogAndClose) {
    platform::LogCapture log;
    int ended = 0;
    auto* bonus = screen->OpenPopup<BonusLevelPopup>("BonusLevelPopup");
    ASSERT_NE(bonus, nullptr);
    // The callback given here is run by NoThanks, which also marks the popup closed within the
    // same call.
    bonus->Initialize([&] { ++ended; });
    bonus->NoThanks();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(bonus->IsClosed());
    RunRealtime(1);

    bonus = screen->OpenPopup<BonusLevelPopup>("BonusLevelPopup");
    bonus->SetSpecialLevel();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "This ADS Invoke"));
    EXPECT_TRUE(bonus->IsClosed());
    RunRealtime(1);

    auto* chest = screen->OpenPopup<ChestPopup>("ChestPopup");
    ASSERT_NE(chest, nullptr);
    chest->ADSAddKey();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Invoke ADS"));
    // Unlike the bonus popup, the chest stays open after its advertisement button.
    EXPECT_FALSE(chest->IsClosed());
}

// These windows don't come from a template, so the test assigns the body and the text itself. One
// counter serves both windows, hence 1 after the first close and 2 after the second.
TEST_F(StandardPopups, OlderWindowsShowTheLegacyLevelAndRunTheirCloseActionOnTheirButtons) {
    platform::LogCapture log;
    SceneNode* node = SceneNode::Create("Fail");
    SceneNode* body = SceneNode::Create("Body", node);
    auto* stage = body->AddComponent<platform::Text>();
    auto* fail = node->AddComponent<FailWindow>();
    fail->body = body;
    fail->_stage = stage;
    auto* win = SceneNode::Create("Win")->AddComponent<WInWindow>();
    win->body = SceneNode::Create("WinBody", &win->Node());

    int closed = 0;
    fail->Activete([](WindowObject&) {}, [&] { ++closed; });
    fail->Initialize();
    EXPECT_EQ(stage->text, "Level: " + std::to_string(flow::LegacyLevelManager::CurrentLevelIndex()));
    fail->WatchADAndContinue();
    // The fail window logs this text as an error and the win window as info. The level therefore
    // tells the two apart in the shared capture.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Invoke ADS"));
    fail->RestartLevel();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(body->ActiveSelf());

    win->Activete([](WindowObject&) {}, [&] { ++closed; });
    win->DoubleReward();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Invoke ADS"));
    win->NextLevel();
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(win->body->ActiveSelf());
}

}  // namespace
