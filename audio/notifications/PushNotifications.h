#pragma once
// Local notifications of the game: when first started, registers two channels with the
// platform's notification service, default first:
//   "game_default_channel_id"    "Default Channel"    "Generic notifications"  importance Default (3)
//   "game_important_channel_id"  "Important Channel"  "Important messages"     importance High (4)
// (every other channel option left at its zero value), and schedules notifications on either.
// Times are local date-time ticks (platform/app/Clock.h). Sending before a component has started
// uses channel descriptions that are still empty. Main thread only.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/notify/Notifications.h"

namespace audio {

class PushNotifications final : public platform::Component {
public:
    static constexpr const char* DefaultChannelId = "game_default_channel_id";
    static constexpr const char* ImportantChannelId = "game_important_channel_id";

    // The component created last (null once it is destroyed).
    static PushNotifications* Instance() { return _instance.Get(); }
    static platform::NotificationChannel notifyDefaultChannel;
    static platform::NotificationChannel notifyImportantChannel;

    static void SendDefaultNotify(const std::string& title, const std::string& text, int64_t timeTicks);
    static void SendImportantNotify(const std::string& title, const std::string& text, int64_t timeTicks);
    // A notification of title, text and fire time (all else zero) for the channel's identifier.
    static void SendNotify(const platform::NotificationChannel& channel, const std::string& title,
                           const std::string& text, int64_t timeTicks);

    void Awake() override;
    void Start() override;

private:
    static inline platform::Ref<PushNotifications> _instance;
};

}  // namespace audio
