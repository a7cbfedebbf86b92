/*
 * Records notification channels and pending notifications in a module of the current World. A
 * channel has to be registered before a notification that names it is scheduled. Cancelling
 * empties the pending list but keeps the channels, so scheduling can go on without registering
 * them again.
 */
#include "engine/device/LocalNotifications.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
struct NotificationState : WorldModule {
    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> scheduled;
    int cancels = 0;
};
NotificationState& State() { return World::Current().Module<NotificationState>(); }
}  // namespace

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto& channels = State().channels;
    auto it = std::find_if(channels.begin(), channels.end(), [&](const NotificationChannel& c) { return c.id == channel.id; });
    // Overwriting in place keeps ids unique and the channel's position in the list; pending
    // notifications refer to it by id and need no change.
    if (it != channels.end()) *it = channel;
    else channels.push_back(channel);
}

bool LocalNotifications::Schedule(const LocalNotification& notification) {
    NotificationState& s = State();
    bool known = std::any_of(s.channels.begin(), s.channels.end(),
                             [&](const NotificationChannel& c) { return c.id == notification.channelId; });
    if (!known) {
        Log::Warning("notifications: no channel \"" + notification.channelId + "\"; \"" + notification.title + "\" not scheduled");
        return false;
    }
    s.scheduled.push_back(notification);
    Log::Info("notifications: \"" + notification.title + "\" at " + notification.fireTime.ToString());
    return true;
}

void LocalNotifications::CancelAll() {
    NotificationState& s = State();
    s.scheduled.clear();
    // Counts calls, not dropped notifications: a cancel with nothing pending still adds one.
    ++s.cancels;
}

// A reference to the module's own vector: later registrations show through it.
const std::vector<NotificationChannel>& LocalNotifications::Channels() { return State().channels; }
const std::vector<LocalNotification>& LocalNotifications::Scheduled() { return State().scheduled; }
int LocalNotifications::CancelAllCount() { return State().cancels; }

}  // namespace engine
