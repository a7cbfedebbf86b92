/*
 * Plays a fixed scene that ends in failure, with no input from the player. After the first frame
 * the line appears at 0.75 seconds, the clown at 2.75, and the failure follows at 4.25.
 */
#include "game/levels/series2/LevelIsland.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

void LevelIsland::Start() { StartRoutine(Run()); }

engine::Routine LevelIsland::Run() {
    co_await engine::EndOfFrame();
    LevelKit::EnsureEventSystem(eventSystem);
    co_await engine::WaitSeconds(kLineDelay);
    LevelKit::ShowBubble(myGirlBubble, 0);
    if (myGirl) myGirl->LookAround();
    co_await engine::WaitSeconds(kClownDelay);
    LevelKit::HideBubble(myGirlBubble);
    // The clown's object is switched on before he is told to talk, so the request reaches an
    // active character. Without him she still panics, with no target.
    if (clown) {
        clown->gameObject().SetActive(true);
        if (myGirl) clown->TalkTo(&myGirl->transform());
    }
    LevelKit::SetActive(clownCam, true);
    if (myGirl) myGirl->Panic(clown ? &clown->transform() : nullptr);
    co_await engine::WaitSeconds(kFailDelay);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

REFLECT(LevelIsland, FIELDS(myGirl, myGirlBubble, clown, clownCam, eventSystem),
        OPTIONAL(myGirl, myGirlBubble, clown, clownCam, eventSystem))
