#pragma once
// Local notifications: channels the game registers (identifier, name, description, importance and
// the other channel options), and notifications scheduled on a channel for a moment of the local
// clock (Application::LocalNowTicks). A notification falls due at the first frame at or after its
// moment (after that frame's updates) and is shown once by the engine's presenter:
// - desktop (windowed runs, EngineSettings::desktopNotifications): the desktop notification
//   service over the session bus; without a bus or service the notification is logged (info) and
//   later ones are logged only, never an error;
// - recording (the default): nothing is shown; Delivered() lists it (tests, headless reports).
// Pending notifications are kept in the player store under "Notifications.Pending", so one whose
// moment passes while the game is closed is shown at the next start, once.
// NotificationSystem is an EngineSystem (added by the game's start-up, or on first use through the
// facade Notifications). Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

namespace platform {

// The importance scale of the notification service.
enum class NotificationImportance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::None;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<int64_t> vibrationPattern;
    int lockScreenVisibility = 0;
};

struct Notification {
    std::string title;
    std::string text;
    int64_t fireTimeTicks = 0;  // local date-time ticks (see platform/app/Clock.h)
};

struct ScheduledNotification {
    int64_t id = 0;
    std::string channelId;
    Notification notification;
};

// Shows a notification that fell due.
class INotificationPresenter {
public:
    virtual ~INotificationPresenter() = default;
    virtual std::string_view Name() const = 0;
    virtual void Show(const NotificationChannel& channel, const Notification& notification) = 0;
};

// The desktop notification service, falling back to the log (see above).
std::unique_ptr<INotificationPresenter> OpenDesktopNotifications();

class NotificationSystem final : public EngineSystem {
public:
    static constexpr const char* kPendingKey = "Notifications.Pending";

    // Adds the channel, or replaces the one of the same identifier (keeping its place).
    void RegisterChannel(const NotificationChannel& channel);
    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    // Schedules on the channel of that identifier; returns the notification's id.
    int64_t Schedule(const Notification& notification, const std::string& channelId);
    bool Cancel(int64_t id);

    // Pending notifications (including those loaded from the store), in scheduling order.
    const std::vector<ScheduledNotification>& Pending();
    // Everything scheduled in this run, and everything shown in this run, in order.
    const std::vector<ScheduledNotification>& ScheduledThisRun() const { return scheduled_; }
    const std::vector<ScheduledNotification>& Delivered() const { return delivered_; }

    void SetPresenter(std::unique_ptr<INotificationPresenter> presenter) { presenter_ = std::move(presenter); }
    // Shows the notifications due now.
    void DeliverDue();
    void OnPhase(FramePhase phase) override;

private:
    void LoadOnce();
    void Store();
    INotificationPresenter* Presenter();

    bool loaded_ = false;
    int64_t nextId_ = 1;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> pending_;
    std::vector<ScheduledNotification> scheduled_;
    std::vector<ScheduledNotification> delivered_;
    std::unique_ptr<INotificationPresenter> presenter_;
    bool presenterChosen_ = false;
};

class Notifications {
public:
    static NotificationSystem& System();
    static void RegisterChannel(const NotificationChannel& channel) { System().RegisterChannel(channel); }
    static int64_t Schedule(const Notification& notification, const std::string& channelId) {
        return System().Schedule(notification, channelId);
    }
};

}  // namespace platform
