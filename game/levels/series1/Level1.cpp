/*
 * Runs a level with one main choice and an optional phone branch. Start sets up the stage row and
 * a timer that turns root motion off; after that the scene calls the bound methods, and each
 * answer hides its box before the next step begins. Burning goes to the fail scene behind a fade.
 * Crying plays a walk-off, then either ends the level or opens the texting part, where all four
 * messages meet in SendMessage and ShowMessage.
 */
#include "game/levels/series1/Level1.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/characters/BoundTransform.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

using LevelKit::Hide;
using LevelKit::Show;

void Level1::Start() {
    LevelKit::BeginStages(level, stage, stageCount);
    StartRoutine(RootMotionOff());
}

engine::Routine Level1::RootMotionOff() {
    co_await engine::WaitSeconds(kRootMotionOffDelay);
    // The person and the animator are tested after the wait, so this acts on what is set at that
    // moment, not at Start.
    if (activeHuman && activeHuman->animator) activeHuman->animator->applyRootMotion = false;
}

void Level1::ShowChatBubble() { LevelKit::ShowBubble(fatherBubble, 0.5f); }

void Level1::ShowChatBox() { Show(chat1, 2.5f); }

void Level1::Scene1BurnThisPlace(const engine::Boxed& target) {
    // The first box goes away with either answer, so neither runs twice.
    Hide(chat1);
    if (activeHuman) activeHuman->YellTo(BoundTransform(target));
    LevelKit::LoadAfterBlack(*this, canvasFade, kBurnFadeDelay, kFailScene);
}

void Level1::Scene1Cry() {
    Hide(chat1);
    // The stage counts as passed as soon as she cries, before the walk-off and any texting.
    StageUI::EndStage(true, false);
    if (activeHuman) activeHuman->Cry();
    StartRoutine(CryAndWalkOff());
}

// The walk starts 2 s after the answer and the next part 1 s later, at 3 s. The walk has no
// arrival callback, so a long or missing path does not hold the level up.
engine::Routine Level1::CryAndWalkOff() {
    co_await engine::WaitSeconds(kCryWalkDelay);
    if (activeHuman && cryTarget) activeHuman->MoveTo(cryTarget.Get(), 0.5f, true, 0, nullptr, 1);
    co_await engine::WaitSeconds(kCryEndDelay);
    if (*RemoteConfig::ExtendedScenesEnabled) StartTexting();
    else GameLoop::LevelEnd();
}

void Level1::StartTexting() {
    // Animations still running from the crying are stopped first, before the crossfade to
    // "Texting" begins.
    if (activeHuman) activeHuman->StopRunningAnims();
    if (fatherBubble) fatherBubble->gameObject().SetActive(false);
    if (activeHuman && activeHuman->animator) activeHuman->animator->CrossFade("Texting", 0.05f, 0, 0);
    Show(chat2, 1);
    LevelKit::SetActive(phone, true);
    LevelKit::SetActive(textCam, true);
}

void Level1::SelectBoyfriend() {
    Hide(chat2);
    Show(chatBoyFriend, 1);
}

void Level1::SelectMom() {
    Hide(chat2);
    Show(chatMom, 1);
}

void Level1::RunTogether() { SendMessage(chatBoyFriend, crazyText); }
void Level1::BreakUp() { SendMessage(chatBoyFriend, dontLetMeText); }
void Level1::MomSaveMe() { SendMessage(chatMom, dontWorryText); }
void Level1::LiveWithMama() { SendMessage(chatMom, noSpaceText); }

// The caller names the box it was answered from, so one method serves both contacts. The routine
// starts even without a phone bubble, because it is what ends the level on this branch.
void Level1::SendMessage(const engine::Ref<ChatBox>& box, const std::string& text) {
    Hide(box);
    if (phoneBubble) {
        if (auto* bubble = phoneBubble->gameObject().GetComponent<ChatBubble>()) bubble->SetText(text);
        phoneBubble->SimpleFadeTo1Fixed(1);
    }
    StartRoutine(ShowMessage());
}

// Counted from the answer: the zoom camera is on from 1 s to 3.5 s, then she cries and the bubble
// fades, and the level ends at 4 s.
engine::Routine Level1::ShowMessage() {
    co_await engine::WaitSeconds(kZoomDelay);
    LevelKit::SetActive(textZoomCam, true);
    co_await engine::WaitSeconds(kZoomSeconds);
    LevelKit::SetActive(textZoomCam, false);
    if (activeHuman) activeHuman->Cry();
    if (phoneBubble) phoneBubble->SimpleFadeTo0Fixed(0);
    co_await engine::WaitSeconds(kMessageEndDelay);
    GameLoop::LevelEnd();
}

REFLECT(Level1,
        FIELDS(level, stage, stageCount, canvasFade, activeHuman, cryTarget, chat1, chat2, chatBoyFriend, chatMom,
               fatherBubble, phoneBubble, phone, textCam, textZoomCam, crazyText, dontLetMeText, dontWorryText,
               noSpaceText),
        OPTIONAL(canvasFade, activeHuman, cryTarget, chat1, chat2, chatBoyFriend, chatMom, fatherBubble, phoneBubble,
                 phone, textCam, textZoomCam),
        METHODS(ShowChatBubble, ShowChatBox, Scene1BurnThisPlace, Scene1Cry, SelectBoyfriend, SelectMom, RunTogether,
                BreakUp, MomSaveMe, LiveWithMama, SetCrazyText, SetDontLetMeText, SetDontWorryText, SetNoSpaceText))
