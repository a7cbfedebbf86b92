/*
 * Plays a one-question scene as timed coroutines. Start leads to Part1Begin, which shows the
 * choice box; both handlers then end the stage as passed and run the shared Answer routine, so the
 * choice changes only the spoken line and how long it stays. Answer carries the scene through to
 * the next level, and isClownArrived ties the clown's walk to it.
 */
#include "game/levels/series2/Level41.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/StageUI.h"

using LevelKit::Hide;
using LevelKit::HideBubble;
using LevelKit::SetActive;
using LevelKit::ShowBubble;

void Level41::Start() {
    LevelBase::Start();
    StartRoutine(Part1Begin());
}

engine::Routine Level41::Part1Begin() {
    co_await engine::WaitSeconds(1);
    ShowBubble(lirraBubble);
    LevelKit::Show(chat1, 1);
    // Registered now, so the scene keeps the clown walking longer than this second.
    if (clown) clown->AddToReachEvent(engine::Action(this, [this] { isClownArrived = true; }));
}

void Level41::CashingGold() {
    StageUI::EndStage(true, false);
    HideBubble(lirraBubble);
    Hide(chat1);
    StartRoutine(Answer(true, 1.5f));
}

void Level41::RobbingBank() {
    StageUI::EndStage(true, false);
    if (lirraBubble) lirraBubble->SetText(dontBeCrazyText);
    HideBubble(lirraBubble);
    Hide(chat1);
    StartRoutine(Answer(false, 2));
}

engine::Routine Level41::Answer(bool setLine, float wait) {
    co_await engine::WaitSeconds(0.25f);
    // RobbingBank has already put its own text in the bubble, so only the other choice sets one
    // here.
    if (setLine && lirraBubble) lirraBubble->SetText(iGuessText);
    ShowBubble(lirraBubble);
    co_await engine::WaitSeconds(wait);
    // A quick answer can get here, 0.25 + 1.5 = 1.75 seconds after the choice, while the clown is
    // still walking. The shots that follow need him at the machine, and only his reach event sets
    // the flag.
    co_await engine::WaitUntil([this] { return isClownArrived; });
    HideBubble(lirraBubble);
    SetActive(goldCashCam, true);
    co_await engine::WaitSeconds(1);
    SetActive(clownCoin, true);
    LevelKit::CrossFade(clown, "Button Pushing", 0.05f, -1);
    co_await engine::WaitSeconds(0.75f);
    SetActive(coinCam, true);
    co_await engine::WaitSeconds(1);
    SetActive(clownCoin, false);
    co_await engine::WaitSeconds(1.5f);
    SetActive(goldCashCam, false);
    SetActive(coinCam, false);
    if (clown) clown->MoveTo(clownLeaveTarget.Get());
    if (myGirl) myGirl->MoveTo(clownLeaveTarget.Get());
    if (otherGirl) otherGirl->MoveTo(otherGirlTarget.Get());
    co_await engine::WaitSeconds(1);
    LevelKit::Say(miaBubble, takeMoneyBackText);
    co_await engine::WaitSeconds(2.5f);
    HideBubble(miaBubble);
    LevelKit::NextLevelAfterBlack(*this, canvasFade, 1);
}

// isClownArrived is left out because it is run state and not something the scene sets.
REFLECT(Level41, BASE(LevelBase),
        FIELDS(otherGirl, clown, miaBubble, lirraBubble, chat1, goldCashCam, coinCam, clownCoin, clownLeaveTarget,
               otherGirlTarget, iGuessText, dontBeCrazyText, takeMoneyBackText),
        METHODS(CashingGold, RobbingBank))
