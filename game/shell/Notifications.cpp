/*
 * On start it takes over as the single instance, clears what was scheduled before and, if the
 * remote setting allows, schedules one reminder about a day ahead.
 */
#include "game/shell/Notifications.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/LocalNotifications.h"
#include "game/shell/RemoteConfig.h"

REFLECT(Notifications, BASE(QZGameBase::ScriptBase), METHODS(CancelAllNotifications))

void Notifications::Start() {
    Notifications* older = Instance->Get();
    if (older && older != this) engine::Object::Destroy(older);
    Instance = engine::Ref<Notifications>(this);

    engine::LocalNotifications::RegisterChannel({kChannelId, "Reminder", "Generic notifications", 3});
    isReady = true;
    // Clearing comes before scheduling, so reminders from earlier starts do not pile up and the
    // new one survives.
    CancelAllNotifications();

    if (*RemoteConfig::SendNotification1Day) {
        // Never in the last hour of a day: a start in the hour 23 reminds an hour earlier.
        const int hour = engine::DeviceClock::Now().Hour();
        // At 22:30 this gives 24 hours, so 22:30 tomorrow. At 23:30 it gives 46 - 23 = 23 hours,
        // which is also 22:30 tomorrow.
        const int hours = hour < 23 ? 24 : 46 - hour;
        SetNotification("Things are heating up!", "Play now and avoid wrong decisions", hours, 0, 0);
    }
}

void Notifications::SetNotification(const std::string& title, const std::string& body, int hours, int minutes, int seconds) {
    engine::LocalNotification n;
    n.title = title;
    n.text = body;
    n.fireTime = engine::DeviceClock::Now().AddSeconds((hours * 60.0 + minutes) * 60.0 + seconds);
    n.smallIcon = "icon_0";
    n.largeIcon = "icon_1";
    n.channelId = kChannelId;
    engine::LocalNotifications::Schedule(n);
}

void Notifications::CancelAllNotifications() { engine::LocalNotifications::CancelAll(); }
