/*
 * Sells or unlocks one item per button and remembers it in the prefs under a key made from the
 * event and index. A click enters SendEvent, which goes through ownership, the ad or the coin
 * price, and ends in SendSuccess, where the key is stored and the event raised. Coin events rerun
 * CheckIfEnough to keep the button's state in step with the balance.
 */
#include "game/ui/ButtonEvent.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shell/Ads.h"
#include "game/shell/GameLoop.h"

using engine::Boxed;
using QZGameBase::EventName;

// Owned items are found again by this exact string, so a changed format would lose them. The two
// digits are a minimum: 3 gives "03" and 123 gives "123". An event without a name uses its number
// instead.
std::string ButtonEvent::GetPrefsName(EventName eventName, int index) {
    const char* name = QZGameBase::EventNameToString(eventName);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", index);
    return std::string(name ? name : std::to_string(static_cast<int>(eventName))) + digits;
}

bool ButtonEvent::HasIt() const { return engine::Prefs::GetInt(GetPrefsName(eventName, index), 0) == 1; }

// A coin event can arrive after OnEnable but before Start has filled in the button, hence the
// lookup.
engine::Button* ButtonEvent::OwnButton() const { return button ? button.Get() : GetComponent<engine::Button>(); }

void ButtonEvent::OnEnable() {
    ScriptBase::OnEnable();
    AddEvent(EventName::CoinEarned, BUS_LISTENER(CheckIfEnough));
    AddEvent(EventName::CoinSpent, BUS_LISTENER(CheckIfEnough));
}

void ButtonEvent::Start() {
    if (!button) button = GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) {
        // Clearing has to come before AddListener, or it would remove this component's own
        // listener too.
        if (clearAllEvents) b->onClick = engine::SceneEvent<>();
        b->onClick.AddListener(this, [this] { SendEvent(); }, "SendEvent");
    } else {
        engine::Log::Warning("ButtonEvent on " + DebugPath() + " has no button");
    }
    if (!isRewarded && priceText) priceText->SetText(std::to_string(price));
    CheckIfEnough({});
}

void ButtonEvent::CheckIfEnough(const Boxed&) {
    if (isRewarded || HasIt()) return;
    // The price itself is enough: at a price of 100, a balance of 100 enables the button and 99
    // disables it.
    if (engine::Button* b = OwnButton()) b->interactable = GameLoop::Coin() >= price;
}

void ButtonEvent::SendEvent() {
    // Ownership is tested first, so a repeated click costs no coins and shows no ad.
    if (HasIt()) return SendSuccess(true);
    if (isRewarded) {
        Ads::ShowRewardedAd(GetPrefsName(eventName, index), engine::ActionT<bool>(this, [this](bool ok) { SendSuccess(ok); }));
        return;
    }
    if (GameLoop::Coin() < price) return;
    GameLoop::SpendCoin(price, true);
    SendSuccess(true);
}

void ButtonEvent::SendSuccess(bool success) {
    if (!success) return;
    std::string key = GetPrefsName(eventName, index);
    // An owned button comes through here on each click; its key is left alone and only the event
    // is raised again.
    if (!engine::Prefs::HasKey(key)) engine::Prefs::SetInt(key, 1);
    InvokeEvent(eventName, index);
}

REFLECT(ButtonEvent, BASE(QZGameBase::ScriptBase),
        FIELDS(eventName, index, isRewarded, price, priceText, button, clearAllEvents),
        METHODS(SendEvent, SendSuccess, HasIt), OPTIONAL(priceText, button))
