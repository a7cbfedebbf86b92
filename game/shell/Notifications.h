#pragma once
#include <string>

#include "engine/core/ProcessStatics.h"
#include "engine/core/Ref.h"
#include "framework/ScriptBase.h"

// The game's one local notification channel and the daily reminder to come back, scheduled
// afresh at every start. On the service host; others schedule their own through it.
class Notifications : public QZGameBase::ScriptBase {
public:
    static constexpr const char* kChannelId = "default_channel";

    static inline engine::ProcessStatic<engine::Ref<Notifications>> Instance{};
    bool isReady = false;

    // At now + (hours × 60 + minutes) minutes + seconds on the device clock.
    void SetNotification(const std::string& title, const std::string& body, int hours, int minutes, int seconds);
    void CancelAllNotifications();

    void Start() override;
};
