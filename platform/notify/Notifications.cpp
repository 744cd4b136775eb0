/*
 * Keeps the list of pending notifications in memory, mirrors it to the player store as JSON, and
 * hands entries to a presenter once their time has passed. Scheduling, cancelling, listing and
 * delivery first pull in the stored list through LoadOnce, and each change to the pending list is
 * written back whole by Store. Delivery runs in the post-update phase: due entries leave the list
 * and the store, are matched to their channel, shown, and recorded as delivered. The presenter is
 * chosen at the first delivery that needs one.
 */
#include "platform/notify/Notifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/PlayerStore.h"

namespace platform {

void NotificationSystem::RegisterChannel(const NotificationChannel& channel) {
    for (NotificationChannel& known : channels_)
        if (known.id == channel.id) {
            known = channel;
            return;
        }
    channels_.push_back(channel);
}

// LoadOnce has to come first: Store writes the whole pending list, so storing before loading would
// overwrite the notifications saved by an earlier run. It also settles which ids the loaded
// entries take.
int64_t NotificationSystem::Schedule(const Notification& notification, const std::string& channelId) {
    LoadOnce();
    ScheduledNotification entry{nextId_++, channelId, notification};
    pending_.push_back(entry);
    scheduled_.push_back(entry);
    Store();
    return entry.id;
}

// Returns false for an id that is unknown, already delivered or already cancelled, and then leaves
// the store untouched.
bool NotificationSystem::Cancel(int64_t id) {
    LoadOnce();
    auto it = std::find_if(pending_.begin(), pending_.end(), [id](const ScheduledNotification& n) { return n.id == id; });
    if (it == pending_.end()) return false;
    pending_.erase(it);
    Store();
    return true;
}

const std::vector<ScheduledNotification>& NotificationSystem::Pending() {
    LoadOnce();
    return pending_;
}

void NotificationSystem::DeliverDue() {
    LoadOnce();
    if (pending_.empty()) return;
    int64_t now = Application::LocalNowTicks();
    std::vector<ScheduledNotification> due;
    // The stable partition keeps scheduling order in both halves, so due entries are shown in the
    // order they were scheduled, not by fire time. With now = 100 and times 90, 120, 80, the
    // entries for 90 and 80 are due and 120 stays.
    auto firstKept = std::stable_partition(pending_.begin(), pending_.end(),
                                           [now](const ScheduledNotification& n) { return n.notification.fireTimeTicks <= now; });
    due.assign(pending_.begin(), firstKept);
    if (due.empty()) return;
    pending_.erase(pending_.begin(), firstKept);
    // Off the store before it is shown: a crash while showing loses one, never shows it twice.
    Store();
    for (const ScheduledNotification& n : due) {
        // An unregistered channel still delivers, with just its id and the default importance
        // None.
        NotificationChannel channel;
        channel.id = n.channelId;
        for (const NotificationChannel& known : channels_)
            if (known.id == n.channelId) channel = known;
        if (INotificationPresenter* presenter = Presenter()) presenter->Show(channel, n.notification);
        // Recorded even without a presenter, which is how the recording mode works.
        delivered_.push_back(n);
    }
}

void NotificationSystem::OnPhase(FramePhase phase) {
    // After the frame's start pass: the channels registered when the game starts name what the
    // first frame shows.
    if (phase == FramePhase::PostUpdate) DeliverDue();
}

// The choice is made once. A presenter set beforehand is kept, and with desktop notifications
// turned off the result stays null.
INotificationPresenter* NotificationSystem::Presenter() {
    if (!presenterChosen_) {
        presenterChosen_ = true;
        if (!presenter_ && Engine::Current().Settings().desktopNotifications) presenter_ = OpenDesktopNotifications();
    }
    return presenter_.get();
}

void NotificationSystem::LoadOnce() {
    if (loaded_) return;
    loaded_ = true;
    std::string text = PlayerStore::Instance().GetString(kPendingKey);
    if (text.empty()) return;
    // With exceptions turned off, malformed text gives a discarded value, which fails the array
    // test below.
    nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) {
        Log::Warning(std::string("Notifications: the stored list \"") + kPendingKey + "\" is not a list; it is dropped");
        return;
    }
    for (const nlohmann::json& item : list) {
        if (!item.is_object()) continue;
        ScheduledNotification n;
        // Ids are not stored, so loaded entries are numbered afresh in list order; an id from
        // Schedule is only good for the current run.
        n.id = nextId_++;
        n.channelId = item.value("channel", "");
        n.notification.title = item.value("title", "");
        n.notification.text = item.value("text", "");
        n.notification.fireTimeTicks = item.value("time", int64_t{0});
        pending_.push_back(std::move(n));
    }
}

void NotificationSystem::Store() {
    KeyValueStore& store = PlayerStore::Instance();
    if (pending_.empty()) {
        store.DeleteKey(kPendingKey);
        return;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const ScheduledNotification& n : pending_)
        list.push_back({{"channel", n.channelId},
                        {"title", n.notification.title},
                        {"text", n.notification.text},
                        {"time", n.notification.fireTimeTicks}});
    store.SetString(kPendingKey, list.dump());
}

NotificationSystem& Notifications::System() { return Engine::Current().RequireSystem<NotificationSystem>(); }

}  // namespace platform
