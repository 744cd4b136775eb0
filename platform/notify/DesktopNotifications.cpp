// Due notifications through the desktop notification service (over the session bus).
#include <libnotify/notify.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/notify/Notifications.h"

namespace platform {
namespace {

// Log fallback, used both when the service is already known to be out of reach and when a single
// show fails, so the notification still leaves a trace.
void LogNotification(const NotificationChannel& channel, const Notification& n) {
    Log::Info("Notification [" + channel.id + "]: " + n.title + " - " + n.text);
}

// The libnotify session opens lazily on the first Show. Once available_ turns false it stays
// false, so later calls go straight to the log without trying the service again.
class DesktopNotifications final : public INotificationPresenter {
public:
    // notify_uninit must only balance a successful notify_init. A failed show leaves initialised_
    // set, so the session is still closed here.
    ~DesktopNotifications() override {
        if (initialised_) notify_uninit();
    }
    std::string_view Name() const override { return "desktop"; }
    void Show(const NotificationChannel& channel, const Notification& n) override {
        if (!available_ || !Init()) {
            LogNotification(channel, n);
            return;
        }
        NotifyNotification* shown = notify_notification_new(n.title.c_str(), n.text.c_str(), nullptr);
        // High maps to critical; None, Min and Low map to low; Default (3) lies between the two
        // tests and maps to normal.
        notify_notification_set_urgency(shown, channel.importance >= NotificationImportance::High ? NOTIFY_URGENCY_CRITICAL
                                               : channel.importance <= NotificationImportance::Low ? NOTIFY_URGENCY_LOW
                                                                                                   : NOTIFY_URGENCY_NORMAL);
        // DeliverDue fills in only the id of an unregistered channel, so its name is empty and no
        // category is set.
        if (!channel.name.empty()) notify_notification_set_category(shown, channel.id.c_str());
        GError* error = nullptr;
        if (!notify_notification_show(shown, &error)) {
            // No session bus or no service on it: from now on the log shows them.
            available_ = false;
            Log::Info(std::string("Notifications: no desktop notification service (") +
                      (error && error->message ? error->message : "unknown") + "); notifications are logged");
            LogNotification(channel, n);
        }
        // The error is allocated by GLib and the notification reference is owned here, so both are
        // released on either outcome.
        if (error) g_error_free(error);
        g_object_unref(G_OBJECT(shown));
    }

private:
    bool Init() {
        if (!initialised_) {
            initialised_ = notify_init("Squad Run");
            if (!initialised_) {
                available_ = false;
                Log::Info("Notifications: the desktop notification service cannot start; notifications are logged");
            }
        }
        return initialised_;
    }
    bool initialised_ = false;
    bool available_ = true;
};

}  // namespace

std::unique_ptr<INotificationPresenter> OpenDesktopNotifications() { return std::make_unique<DesktopNotifications>(); }

}  // namespace platform
