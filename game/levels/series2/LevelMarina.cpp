/*
 * Shows the two friends diving from the marina and being caught, then reports the failure. `Start`
 * sends the player's character running at once, and `Dive` sends the friend after her. The change
 * to the water happens in the `BlackThen` callback, where `Part2` rearranges the scene before the
 * curtain is cleared. `Caught` then times the crying and the failure.
 */
#include "game/levels/series2/LevelMarina.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

void LevelMarina::Start() {
    LevelKit::Play(myGirl, "Run To Dive");
    StartRoutine(Dive());
}

engine::Routine LevelMarina::Dive() {
    co_await engine::EndOfFrame();
    LevelKit::EnsureEventSystem(eventSystem);
    co_await engine::WaitSeconds(kFriendDiveDelay);
    LevelKit::CrossFade(otherGirl, "Run To Dive", 0.05f);
    // The order inside the callback matters: clearing the curtain before `Part2` would let the
    // player see both characters jump to their swimming places.
    LevelKit::BlackThen(canvasFade, kBlackDelay, {this, [this] {
                            Part2();
                            if (canvasFade) canvasFade->FadeToClear();
                        }});
}

// Each call starts its own `Caught` routine, and with it a failure report, so it should run once
// per scene. It is also registered by name below, so renaming it affects that entry too.
void LevelMarina::Part2() {
    LevelKit::SetActive(swimCam, true);
    LevelKit::SetActive(seaPolice, true);
    if (myGirl) LevelKit::PlaceAt(&myGirl->transform(), girlSwimPos);
    if (otherGirl) LevelKit::PlaceAt(&otherGirl->transform(), friendSwimPos);
    LevelKit::Play(myGirl, "Treading Water");
    LevelKit::Play(otherGirl, "Treading Water");
    LevelKit::ShowBubble(policeBubble, 0);
    StartRoutine(Caught());
}

engine::Routine LevelMarina::Caught() {
    co_await engine::WaitSeconds(kCryDelay);
    if (myGirl) myGirl->CryEffects();
    co_await engine::WaitSeconds(kFailDelay);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

REFLECT(LevelMarina,
        FIELDS(canvasFade, myGirl, otherGirl, girlSwimPos, friendSwimPos, swimCam, seaPolice, policeBubble, eventSystem),
        OPTIONAL(canvasFade, myGirl, otherGirl, girlSwimPos, friendSwimPos, swimCam, seaPolice, policeBubble, eventSystem),
        METHODS(Part2))
