// The web build's notifications: a page has no local notification service that works while the
// game is closed, so due notifications are logged, as on a desktop without the service.
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/notify/Notifications.h"

namespace platform {

namespace {

class LoggedNotifications final : public INotificationPresenter {
public:
    std::string_view Name() const override { return "log"; }
    void Show(const NotificationChannel& channel, const Notification& n) override {
        Log::Info("Notification [" + channel.id + "]: " + n.title + " - " + n.text);
    }
};

}  // namespace

std::unique_ptr<INotificationPresenter> OpenDesktopNotifications() { return std::make_unique<LoggedNotifications>(); }

}  // namespace platform
