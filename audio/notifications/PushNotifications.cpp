/*
 * Describes two notification channels, registers them with the platform and schedules
 * notifications on either one. Start has to run before SendDefaultNotify or SendImportantNotify,
 * since it fills the static descriptions from which they take the channel identifier. Both pass
 * through SendNotify, which builds the notification and hands it over with its fire time
 * unchanged.
 */
#include "audio/notifications/PushNotifications.h"

#include "platform/reflect/TypeRegistry.h"

namespace audio {

platform::NotificationChannel PushNotifications::notifyDefaultChannel;
platform::NotificationChannel PushNotifications::notifyImportantChannel;

void PushNotifications::Awake() { _instance = this; }

void PushNotifications::Start() {
    // The description is static and may still hold values from an earlier Start, so it is reset
    // before the fields are filled in.
    notifyDefaultChannel = {};
    notifyDefaultChannel.id = DefaultChannelId;
    notifyDefaultChannel.name = "Default Channel";
    notifyDefaultChannel.description = "Generic notifications";
    notifyDefaultChannel.importance = platform::NotificationImportance::Default;
    // Registration comes after the last field is set, so that the service receives the complete
    // description.
    platform::Notifications::RegisterChannel(notifyDefaultChannel);

    notifyImportantChannel = {};
    notifyImportantChannel.id = ImportantChannelId;
    notifyImportantChannel.name = "Important Channel";
    notifyImportantChannel.description = "Important messages";
    notifyImportantChannel.importance = platform::NotificationImportance::High;
    platform::Notifications::RegisterChannel(notifyImportantChannel);
}

void PushNotifications::SendDefaultNotify(const std::string& title, const std::string& text, int64_t timeTicks) {
    SendNotify(notifyDefaultChannel, title, text, timeTicks);
}

void PushNotifications::SendImportantNotify(const std::string& title, const std::string& text, int64_t timeTicks) {
    SendNotify(notifyImportantChannel, title, text, timeTicks);
}

void PushNotifications::SendNotify(const platform::NotificationChannel& channel, const std::string& title,
                                   const std::string& text, int64_t timeTicks) {
    platform::Notification notification;
    notification.title = title;
    notification.text = text;
    notification.fireTimeTicks = timeTicks;
    platform::Notifications::Schedule(notification, channel.id);
}

SQUAD_REGISTER_COMPONENT(PushNotifications);

}  // namespace audio
