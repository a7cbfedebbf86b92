/*
 * Plays one short act without any choice and then reports the failure. `Run` makes sure of an
 * event system after the first frame, shows the line at 1 second and fails at 3.5.
 */
#include "game/levels/series2/LevelHomeBoring.h"

#include "engine/core/Reflection.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/StageUI.h"
#include "services/Core/Core.h"

void LevelHomeBoring::Start() { StartRoutine(Run()); }

engine::Routine LevelHomeBoring::Run() {
    co_await engine::EndOfFrame();
    LevelKit::EnsureEventSystem(eventSystem);
    co_await engine::WaitSeconds(kLineDelay);
    if (miaBubble) {
        miaBubble->SetText(Core::Localization().GetString(kLineKey));
        miaBubble->Show(0);
    }
    // The face takes no amount: a sad face is always the full one.
    if (maGirl) maGirl->SadFace(35);
    // This wait stands outside the checks above, so the failure is reported even without a
    // character or bubble.
    co_await engine::WaitSeconds(kFailDelay);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

REFLECT(LevelHomeBoring, FIELDS(maGirl, miaBubble, eventSystem), OPTIONAL(maGirl, miaBubble, eventSystem))
