/*
 * Chooses the line the bubble shows from the room's mode, the player's energy and the events of
 * the arcade games. Start greets the player, ArcadeBegin hides the bubble, and the first end event
 * after that shows the result. All texts are fetched by key and go through Say.
 */
#include "game/modes/LevelArcade.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "game/modes/ArcadeController.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "services/Core/Core.h"

using QZGameBase::EventName;

namespace {
std::string Localized(const char* key) { return Core::Localization().GetString(key); }
}  // namespace

std::string LevelArcade::FormatWith(const std::string& format, int value) {
    std::string out = format;
    const std::string number = std::to_string(value);
    // The search resumes behind the inserted number, so replaced text is not scanned again:
    // "{0}+{0}" with 12 becomes "12+12".
    for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + number.size()))
        out.replace(at, 3, number);
    return out;
}

void LevelArcade::OnEnable() {
    ScriptBase::OnEnable();
    AddEvent(EventName::ArcadeEnd, BUS_LISTENER(ShowMiaBubble));
    AddEvent(EventName::ArcadeFail, BUS_LISTENER(ShowMiaBubbleFail));
    AddEvent(EventName::ArcadeBegin, BUS_LISTENER(HideMiaBubble));
}

void LevelArcade::Start() {
    if (*RemoteConfig::ArcadeType == -1) {
        // Only timer mode listens for earned energy. In the other modes a win also adds energy,
        // and this line would replace the result text.
        AddEvent(EventName::EnergyEarned, BUS_LISTENER(ChangeMiaBubble));
        Say(Localized("lv_arcade_5"));
    } else {
        Say(Localized(GameLoop::Energy() != 0 ? "lv_arcade_1" : "lv_arcade_outof"));
    }
}

void LevelArcade::ShowMiaBubble(const engine::Boxed& payload) {
    if (answered) return;
    answered = true;
    const int multiplier = payload.IsInt() ? payload.AsInt() : 1;
    // Uses the same formula as the controller's payout, so the number shown is the energy added.
    Say(FormatWith(Localized("lv_arcade_2"), ArcadeController::GetRewardMultiplier(multiplier)));
}

void LevelArcade::ShowMiaBubbleFail(const engine::Boxed&) {
    if (answered) return;
    answered = true;
    Say(Localized("lv_arcade_3"));
}

void LevelArcade::HideMiaBubble(const engine::Boxed&) {
    // Opens the way for the next result; without it the bubble would stay silent after the first
    // game.
    answered = false;
    if (miaBubble) miaBubble->SimpleFadeTo0Fixed(kShowDelay);
}

void LevelArcade::ChangeMiaBubble(const engine::Boxed&) { Say(Localized("lv_arcade_6")); }

void LevelArcade::Say(const std::string& text) {
    if (!miaBubble) return;
    // The text is set before the fade, so the old line does not show while the bubble appears.
    if (auto* bubble = miaBubble->gameObject().GetComponent<ChatBubble>()) bubble->SetText(text);
    miaBubble->SimpleFadeTo1Fixed(kShowDelay);
}

REFLECT(LevelArcade, BASE(QZGameBase::ScriptBase), FIELDS(miaBubble), OPTIONAL(miaBubble),
        METHODS(ShowMiaBubble, ShowMiaBubbleFail, HideMiaBubble, ChangeMiaBubble))
