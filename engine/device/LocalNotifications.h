#pragma once
#include <string>
#include <vector>

#include "engine/device/DeviceClock.h"

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the system's default importance
};

struct LocalNotification {
    std::string title;
    std::string text;
    DateTime fireTime;  // on the device clock
    std::string smallIcon;
    std::string largeIcon;
    std::string channelId;
};

// Local notifications. Headless nothing fires: channels, the pending notifications and every
// cancel are recorded for tests and the window's log.
class LocalNotifications {
public:
    // Registering a channel again with the same id replaces it.
    static void RegisterChannel(const NotificationChannel& channel);
    // False (logged, nothing scheduled) when its channel was never registered.
    static bool Schedule(const LocalNotification& notification);
    static void CancelAll();

    static const std::vector<NotificationChannel>& Channels();
    static const std::vector<LocalNotification>& Scheduled();  // pending, in scheduling order
    static int CancelAllCount();
};

}  // namespace engine
