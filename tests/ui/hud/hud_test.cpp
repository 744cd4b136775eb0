// The game screen's HUD: the level pill, the hold-to-move hint, the pause button that stops game
// time and leads to the settings, and settings toggles that take effect and persist.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "../popups/StandardPopupsFixture.h"
#include "audio/SoundPlayer.h"
#include "flow/stats/GlobalParameters.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/store/PlayerStore.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "ui/hud/HoldToMoveHint.h"
#include "ui/hud/CountUpText.h"
#include "ui/hud/HudButtons.h"
#include "ui/hud/HudLevelLabel.h"
#include "ui/hud/SettingToggle.h"
#include "ui/popups/PausePopup.h"
#include "ui/popups/SettingsPopup.h"

namespace popups_test {
namespace {

// Adds scripted pointer input to the popup fixture, so that HUD components can be pressed at a
// chosen frame.
class Hud : public StandardPopupsFixture<> {
protected:
    void SetUp() override {
        StandardPopupsFixture<>::SetUp();
        // The base SetUp comes first and builds the canvas and screen; the input system then joins
        // the same engine.
        engine.AddSystem<platform::InputSystem>(std::make_unique<platform::ScriptedInputSource>());
    }
    // Queues an action for the coming frame by putting the frame number before it: at frame 60,
    // "down 10 10" becomes "61 down 10 10". It takes effect in the next Step, not at once.
    void Input(const std::string& action) {
        engine.GetSystem<platform::InputSystem>()->SourceAs<platform::ScriptedInputSource>()->Append(
            std::to_string(platform::Time::FrameCount() + 1) + " " + action);
    }
    // A toggle of the settings popup by its row name.
    platform::Toggle* SettingsRow(ui::SettingsPopup& popup, const std::string& row) {
        // Gives null both for a missing row and for a row without a toggle, so callers check the
        // result before using it.
        platform::SceneNode* node = popup.Node().Find("Content/" + row);
        return node ? node->GetComponent<platform::Toggle>() : nullptr;
    }
};

TEST_F(Hud, TheLevelPillShowsTheLevelNumberThePlayerSees) {
    platform::SceneNode* pill = platform::SceneNode::Create("Pill");
    auto* text = pill->AddComponent<platform::Text>();
    auto* label = pill->AddComponent<ui::HudLevelLabel>();
    label->_text = text;
    for (int number : {1, 3, 12}) {
        // The label is not told of the change; it picks up the new number during the step that
        // follows.
        flow::GlobalParameters::DoubleLevelNumber(number);
        engine.Step(0.02f);
        EXPECT_EQ(text->text, "Level " + std::to_string(number));
    }
}

TEST_F(Hud, TheHintShowsOnTheFirstLevelUntilTheFirstPressAndPulses) {
    flow::GlobalParameters::DoubleLevelNumber(1);
    platform::SceneNode* holder = platform::SceneNode::Create("Hud");
    platform::SceneNode* hint = platform::SceneNode::Create("Hint");
    hint->SetParent(holder);
    platform::SceneNode* finger = platform::SceneNode::Create("Finger");
    finger->SetParent(hint);
    auto* component = holder->AddComponent<ui::HoldToMoveHint>();
    component->_hint = hint;
    component->_pulse = finger;
    // Both start values lie far outside the expected scale, so the first sample replaces them.
    float smallest = 10, largest = 0;
    // Sixty steps make one second, long enough for the scale to swing by more than 0.1.
    for (int i = 0; i < 60; ++i) {
        engine.Step(1.0f / 60);
        smallest = std::min(smallest, finger->LocalScale().x);
        largest = std::max(largest, finger->LocalScale().x);
    }
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_GT(largest - smallest, 0.1f) << "the finger circle pulses";
    Input("down 10 10");
    engine.Step(1.0f / 60);
    EXPECT_FALSE(hint->ActiveSelf());
    Input("up");
    // Half a second after the release, enough to notice a hint that comes back once the finger is
    // lifted.
    engine.StepFrames(30, 1.0f / 60);
    EXPECT_FALSE(hint->ActiveSelf()) << "gone for good after the first press";

    // Not on later levels at all.
    flow::GlobalParameters::DoubleLevelNumber(2);
    platform::SceneNode* other = platform::SceneNode::Create("Other");
    auto* later = other->AddComponent<ui::HoldToMoveHint>();
    // Here the hint is the component's own node, so hiding it switches off the node the component
    // sits on. No pulse node is set.
    later->_hint = other;
    engine.Step(1.0f / 60);
    EXPECT_FALSE(other->ActiveSelf());
}

TEST_F(Hud, PauseStopsGameTimeUntilThePauseClosesAndReachesTheSettings) {
    auto* buttons = platform::SceneNode::Create("Hud")->AddComponent<ui::HudButtons>();
    buttons->OpenPause();
    ASSERT_TRUE(buttons->PauseOpen());
    // Checked before any step: opening the pause stops game time at once, not when its opening
    // effect ends.
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
    buttons->OpenPause();  // a second press while it is open does nothing
    // The popup has to appear while the time scale is 0, so its opening depends on real time. Half
    // a second is five steps of 0.1.
    RunRealtime(0.5f);
    auto* pause = engine.FindObjectOfType<ui::PausePopup>();
    ASSERT_NE(pause, nullptr);
    // Two popups here would mean that the second OpenPause call was not ignored.
    EXPECT_EQ(engine.FindObjectsOfType<ui::PausePopup>().size(), 1u);

    // The pause popup's own settings button.
    auto* settingsButton = pause->Node().Find("Content/SettingsButton")->GetComponent<platform::Button>();
    ASSERT_TRUE(settingsButton->Click());
    RunRealtime(0.5f);
    EXPECT_NE(engine.FindObjectOfType<ui::SettingsPopup>(), nullptr);

    pause->Resume();
    // Gives the closing effect time to end; the pause counts as open, and game time may stand
    // still, until then.
    RunRealtime(1);
    EXPECT_FALSE(buttons->PauseOpen());
    EXPECT_EQ(platform::Time::TimeScale(), 1.0f) << "game time runs again";
}

TEST_F(Hud, SettingsTogglesSwitchSoundMusicAndVibrationAndShowThemNextTime) {
    // Read before any settings popup exists, so this is the default for an empty store.
    EXPECT_TRUE(ui::SettingToggle::IsOn(ui::PlayerSetting::Vibration)) << "on for a new player";
    auto* settings = screen->OpenPopup<ui::SettingsPopup>("SettingsPopup");
    ASSERT_NE(settings, nullptr);
    engine.Step(0.02f);
    for (const char* row : {"Sound", "Music", "Vibration"}) {
        // Checked once for each row here, so the lines below may use the results of SettingsRow
        // directly.
        ASSERT_NE(SettingsRow(*settings, row), nullptr) << row;
        EXPECT_TRUE(SettingsRow(*settings, row)->isOn) << row;
    }
    ASSERT_TRUE(SettingsRow(*settings, "Sound")->Click());
    ASSERT_TRUE(SettingsRow(*settings, "Vibration")->Click());
    EXPECT_FALSE(audio::SoundPlayer::SoundEnabled()) << "effects really go quiet";
    // Music must still be on after the two clicks: each row changes its own setting and no other.
    EXPECT_TRUE(audio::SoundPlayer::MusicEnabled());
    EXPECT_FALSE(ui::SettingToggle::IsOn(ui::PlayerSetting::Vibration));
    // StoredInt gives -1 for a missing key, so 0 proves that a value was written and not merely
    // absent.
    EXPECT_EQ(StoredInt("SoundState"), 0) << "the popup's own record stays beside it";
    ASSERT_TRUE(SettingsRow(*settings, "Music")->Click());
    EXPECT_FALSE(audio::SoundPlayer::MusicEnabled());
    settings->Close();
    RunRealtime(1);

    // A new session: the store read again from its file.
    platform::PlayerStore::Reset();
    settings = screen->OpenPopup<ui::SettingsPopup>("SettingsPopup");
    engine.Step(0.02f);
    // These values can come only from what the clicks saved, as the defaults checked earlier were
    // all on.
    EXPECT_FALSE(SettingsRow(*settings, "Sound")->isOn);
    EXPECT_FALSE(SettingsRow(*settings, "Music")->isOn);
    EXPECT_FALSE(SettingsRow(*settings, "Vibration")->isOn);
}

}  // namespace
}  // namespace popups_test

namespace popups_test {
namespace {

TEST_F(Hud, AWrittenNumberCountsUpFromZeroInRealTime) {
    platform::SceneNode* node = platform::SceneNode::Create("Coins");
    auto* text = node->AddComponent<platform::Text>();
    auto* counter = node->AddComponent<ui::CountUpText>();
    counter->_text = text;
    // The number is written to the text itself, not to the counter, which notices the change in
    // the next step and restarts the display from 0.
    text->text = "20";
    engine.Step(0.02f);
    EXPECT_EQ(text->text, "0");
    platform::Time::SetTimeScale(0);  // counts under a pause too
    std::vector<int> seen;
    // Forty steps of 0.02 give 0.8 seconds, within which the count has to reach its end.
    for (int i = 0; i < 40; ++i) {
        engine.Step(0.02f);
        seen.push_back(std::atoi(text->text.c_str()));
    }
    // Equal neighbours pass as sorted, so a value may stay for several frames but must not drop.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "only up";
    // More than five samples strictly between 0 and 20 rule out a jump straight to the final
    // number.
    EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](int v) { return v > 0 && v < 20; }), 5) << "in steps";
    EXPECT_EQ(seen.back(), 20);
    text->text = "Coins";  // not a number: left alone
    engine.Step(0.02f);
    EXPECT_EQ(text->text, "Coins");
}

}  // namespace
}  // namespace popups_test
