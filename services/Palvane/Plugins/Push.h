#pragma once

namespace Palvane::Plugins::PushNotifications {

// The push-notification plug-in's record; it carries nothing.
struct Push {};

}  // namespace Palvane::Plugins::PushNotifications
