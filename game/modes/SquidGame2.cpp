/*
 * Opens the needle's input after a timed intro and closes it at the first ending. InputEnabled is
 * the switch shared with the needle, while the ended flag keeps the intro and both endings from
 * undoing each other. Failure brings the cameras and the guard's message; success stores the
 * tutorial flag.
 */
#include "game/modes/SquidGame2.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/store/Prefs.h"
#include "game/ui/ChatBubble.h"
#include "services/Core/Core.h"

using QZGameBase::EventName;

void SquidGame2::OnEnable() {
    ScriptBase::OnEnable();
    AddEvent(EventName::ArcadeFail, BUS_LISTENER(GameFail));
    AddEvent(EventName::ArcadeEnd, BUS_LISTENER(GameSuccess));
}

void SquidGame2::Start() {
    // The static may still be true from an earlier game in this process.
    InputEnabled = false;
    StartRoutine(Intro());
}

engine::Routine SquidGame2::Intro() {
    co_await engine::WaitSeconds(1);
    // The extra bubble adds 2.5 seconds: input opens after 6 seconds with it and after 3.5
    // without.
    if (engine::Prefs::GetInt(kTutorialKey, 0) == 0) {
        if (guardBubble) guardBubble->Show(0);
        co_await engine::WaitSeconds(2.25f);
        if (guardBubble) guardBubble->Hide(0);
        co_await engine::WaitSeconds(0.25f);
    }
    if (guardBubble) {
        guardBubble->SetText(Core::Localization().GetString(kRulesKey));
        guardBubble->Show(0);
    }
    co_await engine::WaitSeconds(2.5f);
    // The game may have ended during the waits; going on would open the input again and hide the
    // guard's message.
    if (ended) co_return;
    InputEnabled = true;
    if (guardBubble) guardBubble->Hide(1);
    if (cam1) cam1->SetActive(false);
}

void SquidGame2::GameFail(const engine::Boxed&) {
    if (ended) return;
    // The first ending wins; a later fail or success is ignored.
    ended = true;
    InputEnabled = false;
    // The intro switched this camera off, so the fail view has to bring it back.
    if (cam1) cam1->SetActive(true);
    if (guardBubble) {
        guardBubble->transform().localScale = glm::vec3(0.002f);
        guardBubble->SetText(Core::Localization().GetString(kFailKey));
        guardBubble->SetOffset(glm::vec3(0, 4.3f, 0));
        guardBubble->Show(0);
    }
    if (lastCam) lastCam->SetActive(true);
}

void SquidGame2::GameSuccess(const engine::Boxed&) {
    if (ended) return;
    ended = true;
    InputEnabled = false;
    // Stored on success only, so a player who has only failed sees the extra bubble again.
    engine::Prefs::SetInt(kTutorialKey, 1);
}

REFLECT(SquidGame2, BASE(QZGameBase::ScriptBase), FIELDS(cam1, guardBubble, lastCam),
        OPTIONAL(cam1, guardBubble, lastCam), METHODS(GameFail, GameSuccess))
