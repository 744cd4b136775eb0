/*
 * Runs the push notification component in a test engine whose time moves only when a test advances
 * a manual clock. Tests schedule through the component's static calls, move the clock and step the
 * engine; a presenter that only records puts what came due into a list. Pending notifications live
 * in the player store, so restarting the engine over the same folders plays the part of closing
 * and reopening the game. The last test builds its own engine to try the desktop presenter without
 * a session bus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/notifications/PushNotifications.h"
#include "helpers/TestEngine.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/core/SceneNode.h"
#include "platform/notify/Notifications.h"
#include "platform/store/PlayerStore.h"

namespace {

using audio::PushNotifications;
using platform::NotificationImportance;
using platform::Notifications;

// Shows nothing; keeps what it was asked to show.
class ShownList final : public platform::INotificationPresenter {
public:
    // Keeps a reference, so the list must outlive the presenter. That is why the list belongs to
    // the fixture and lasts across restarts.
    explicit ShownList(std::vector<std::string>& shown) : shown_(shown) {}
    std::string_view Name() const override { return "list"; }
    // Recording the channel's name, not its identifier, also shows that the notification was
    // matched to its registered channel.
    void Show(const platform::NotificationChannel& channel, const platform::Notification& n) override {
        shown_.push_back(channel.name + ": " + n.title);
    }

private:
    std::vector<std::string>& shown_;
};

// Each test begins with one run already started, and may call StartRun again to act as the next
// launch.
class NotificationsTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so the clock and the list exist when
    // StartRun hands them out.
    NotificationsTest() { StartRun(); }
    // The application holds a pointer to the fixture's clock, which is destroyed right after this
    // body.
    ~NotificationsTest() override { platform::Application::SetClock(nullptr); }
    // A run of the game: a fresh engine over the same folders, the component started.
    void StartRun() {
        // The restart happens without the manual clock, which is set again before the first step.
        // The presenter must be in place by then too, because that step already shows whatever
        // came due while the game was closed.
        platform::Application::SetClock(nullptr);
        engine.Restart();
        platform::Application::SetClock(&clock);
        Notifications::System().SetPresenter(std::make_unique<ShownList>(shown));
        platform::SceneNode::Create("Notifications")->AddComponent<PushNotifications>();
        engine.Get().Step(0.02f);
    }
    // Gives an absolute moment in local ticks, not a delay: In(30) is the clock's present reading
    // plus 30 times kTicksPerSecond.
    int64_t In(int seconds) const { return clock.LocalNowTicks() + seconds * platform::kTicksPerSecond; }

    platform::ManualClock clock{platform::DateTimeTicks(2025, 6, 1, 12)};
    squad_test::TestEngine engine;
    std::vector<std::string> shown;
};

// The importance is also compared as a number, 3 and 4, so renumbering the enumeration fails here
// even if its names stay.
TEST_F(NotificationsTest, StartingTheComponentRegistersExactlyTheTwoChannelsDefaultFirst) {
    const auto& channels = Notifications::System().Channels();
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].id, "game_default_channel_id");
    EXPECT_EQ(channels[0].name, "Default Channel");
    EXPECT_EQ(channels[0].description, "Generic notifications");
    EXPECT_EQ(channels[0].importance, NotificationImportance::Default);
    EXPECT_EQ(static_cast<int>(channels[0].importance), 3);
    EXPECT_EQ(channels[1].id, "game_important_channel_id");
    EXPECT_EQ(channels[1].name, "Important Channel");
    EXPECT_EQ(channels[1].description, "Important messages");
    EXPECT_EQ(static_cast<int>(channels[1].importance), 4);
    EXPECT_FALSE(channels[1].canShowBadge || channels[1].enableLights || channels[1].enableVibration);
    EXPECT_TRUE(channels[1].vibrationPattern.empty());
    EXPECT_EQ(PushNotifications::Instance(), engine.Get().FindObjectOfType<PushNotifications>());

    // A second component registers the same two again, not two more.
    platform::SceneNode::Create("Second")->AddComponent<PushNotifications>();
    // Registration goes by identifier: the same two identifiers replace their entries, and the
    // count stays at 2.
    engine.Get().Step(0.02f);
    EXPECT_EQ(Notifications::System().Channels().size(), 2u);
}

// The notification scheduled first is due last, at 60 s against 30 s. The pending list keeps the
// order of scheduling, while showing follows the due time.
TEST_F(NotificationsTest, EachChannelSchedulesAndShowsWhenTheMomentComes) {
    PushNotifications::SendDefaultNotify("Daily", "Your reward waits", In(60));
    PushNotifications::SendImportantNotify("Event", "It starts now", In(30));
    ASSERT_EQ(Notifications::System().Pending().size(), 2u);
    EXPECT_EQ(Notifications::System().Pending()[0].channelId, "game_default_channel_id");
    EXPECT_EQ(Notifications::System().Pending()[1].channelId, "game_important_channel_id");
    engine.Get().Step(0.02f);
    EXPECT_TRUE(shown.empty());
    // The clock now stands exactly on the second notification's moment, so a moment that is just
    // reached counts as due.
    clock.AdvanceSeconds(30);
    engine.Get().Step(0.02f);
    EXPECT_EQ(shown, (std::vector<std::string>{"Important Channel: Event"}));
    clock.AdvanceSeconds(30);
    engine.Get().Step(0.02f);
    // A further step at the same time must not show the notification again.
    engine.Get().Step(0.02f);
    EXPECT_EQ(shown, (std::vector<std::string>{"Important Channel: Event", "Default Channel: Daily"}));
    EXPECT_EQ(Notifications::System().Delivered().size(), 2u);
    EXPECT_TRUE(Notifications::System().Pending().empty());
}

// After 7200 s the one due at 3600 s is overdue and the one due at 86400 s is not. The first is
// shown by the step inside StartRun, the second is read back as pending.
TEST_F(NotificationsTest, ANotificationDueWhileTheGameWasClosedShowsAtTheNextStartOnce) {
    PushNotifications::SendDefaultNotify("Come back", "Coins are waiting", In(3600));
    PushNotifications::SendImportantNotify("Later", "Tomorrow", In(86400));
    clock.AdvanceSeconds(7200);  // the game is closed meanwhile
    StartRun();
    EXPECT_EQ(shown, (std::vector<std::string>{"Default Channel: Come back"}));
    ASSERT_EQ(Notifications::System().Pending().size(), 1u);
    EXPECT_EQ(Notifications::System().Pending()[0].notification.title, "Later");
    // Emptied so that the next run's list shows only what that run presents; the delivered one
    // must be gone from the store.
    shown.clear();
    StartRun();
    EXPECT_TRUE(shown.empty());
}

// The broken text is put where the pending list is stored, next to an unrelated key that must keep
// its value. Scheduling has to work again afterwards.
TEST_F(NotificationsTest, ADamagedStoredListIsDroppedWithAWarningAndLosesNothingElse) {
    platform::PlayerStore::Instance().SetString(platform::NotificationSystem::kPendingKey, "{not json");
    platform::PlayerStore::Instance().SetInt("LevelIndexSaveKey", 4);
    StartRun();
    EXPECT_TRUE(Notifications::System().Pending().empty());
    EXPECT_EQ(platform::PlayerStore::Instance().GetInt("LevelIndexSaveKey"), 4);
    PushNotifications::SendDefaultNotify("Fresh", "start", In(1));
    EXPECT_EQ(Notifications::System().Pending().size(), 1u);
}

// The notification's time is 0, long past, so the first step tries to show it. It counts as
// delivered although no bus can be reached.
TEST(DesktopNotifications, WithoutASessionBusANotificationIsLoggedNotAnError) {
    squad_test::TempFolder data;
    platform::EngineSettings settings = squad_test::TestEngineSettings(data.Path());
    settings.desktopNotifications = true;
    platform::Engine engine(settings);
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    std::string bus = getenv("DBUS_SESSION_BUS_ADDRESS") ? getenv("DBUS_SESSION_BUS_ADDRESS") : "";
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    platform::Notification n{"Title", "Text", 0};
    Notifications::Schedule(n, "game_default_channel_id");
    engine.Step(0.02f);
    EXPECT_EQ(Notifications::System().Delivered().size(), 1u);
    // Puts the environment back for the tests that follow in this process.
    if (bus.empty()) unsetenv("DBUS_SESSION_BUS_ADDRESS");
    else setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
}

}  // namespace
