/*
 * Stages a conversation about the keys with a winning and a losing branch. Opening leads to chat1,
 * and both answers go through Prelude, which brings in the father, before Steal or Ask takes over.
 * Those two run on fixed waits up to a walk, whose callback starts the closing routine, KeysFound
 * or KeysHidden. The three bubbles are reused throughout, so their text is switched while they are
 * hidden.
 */
#include "game/levels/series2/Level29.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

using LevelKit::HideBubble;
using LevelKit::SetActive;
using LevelKit::ShowBubble;

namespace {
engine::Transform* TransformOf(const engine::Ref<Human>& person) { return person ? &person->transform() : nullptr; }
}  // namespace

void Level29::Start() {
    LevelBase::Start();
    StartRoutine(Opening());
}

// If either person is unset or the looker has no HeadLookAt, nothing is called and the head keeps
// its earlier target.
void Level29::Look(const engine::Ref<Human>& who, const engine::Ref<Human>& at) {
    auto* look = who ? who->gameObject().GetComponent<HeadLookAt>() : nullptr;
    if (look && at) look->LookAtTo(at->GetAnimator());
}

engine::Routine Level29::Opening() {
    co_await engine::WaitSeconds(0.5f);
    ShowBubble(girlBubble, 0);
    if (myGirl) myGirl->TalkTo(nullptr);
    Look(myGirl, myBoy);
    Look(myBoy, myGirl);
    co_await engine::WaitSeconds(2);
    if (myGirl) myGirl->StopRunningAnims();
    HideBubble(girlBubble);
    ShowBubble(boyBubble, 0);
    // He goes on talking while the choice is open; Prelude is what stops him.
    if (myBoy) myBoy->TalkTo(nullptr);
    LevelKit::Show(chat1, 1);
}

// This runs to its end before Steal or Ask is started, so both can count on talkCam being on and
// the father being present and talking. His object is switched on first, ahead of the calls that
// make him talk and turn the others' heads to him.
void Level29::Prelude() {
    HideBubble(boyBubble);
    LevelKit::Hide(chat1);
    SetActive(talkCam, true);
    if (father) father->gameObject().SetActive(true);
    ShowBubble(fatherBubble, 1);
    if (father) father->TalkTo(nullptr);
    Look(myGirl, father);
    Look(myBoy, father);
    if (myBoy) myBoy->StopRunningAnims();
}

void Level29::StealIt() {
    Prelude();
    StartRoutine(Steal());
}

// The father's first line ends at 2.5 seconds, the boy's at 5, and the father leaves at 7. The
// girl sets off at 8.25, so he has a head start of 1.25 seconds.
engine::Routine Level29::Steal() {
    co_await engine::WaitSeconds(1);
    SetActive(fatherCam, true);
    co_await engine::WaitSeconds(1.5f);
    if (father) father->StopRunningAnims();
    HideBubble(fatherBubble);
    if (ChatBubble* line = LevelKit::BubbleOf(boyBubble)) line->SetAlternativeText();
    ShowBubble(boyBubble, 0);
    if (myBoy) myBoy->TalkTo(TransformOf(father));
    // The two switches have no wait between them, so no frame falls between the shots.
    SetActive(boyCam, true);
    SetActive(fatherCam, false);
    co_await engine::WaitSeconds(2.5f);
    HideBubble(boyBubble);
    if (myBoy) myBoy->StopRunningAnims();
    if (father) father->Panic(nullptr);
    if (ChatBubble* line = LevelKit::BubbleOf(fatherBubble)) line->SetAlternativeText();
    ShowBubble(fatherBubble, 0);
    SetActive(fatherCam, true);
    co_await engine::WaitSeconds(2);
    if (father && fatherGoToMom) father->MoveTo(fatherGoToMom.Get(), 0.8f, false, 0, nullptr, 1, false);
    // With both close cameras off, talkCam is the one still on from Prelude, and the girl's walk
    // is seen with it.
    SetActive(fatherCam, false);
    SetActive(boyCam, false);
    co_await engine::WaitSeconds(1.25f);
    Look(myBoy, myGirl);
    // KeysFound hangs on the callback of this walk and not on a timer, so moving the target needs
    // no new timing. Both references must be set for this branch to reach LevelEnd.
    if (myGirl && hideKeysPos) myGirl->MoveTo(hideKeysPos.Get(), {this, [this] { StartRoutine(KeysFound()); }});
}

engine::Routine Level29::KeysFound() {
    co_await engine::WaitSeconds(0.25f);
    LevelKit::CrossFade(myGirl, "Picking Up Object", 0.05f);
    co_await engine::WaitSeconds(2.5f);
    if (ChatBubble* line = LevelKit::BubbleOf(girlBubble)) {
        // The default line is restored first so that foundText is the last text written. Otherwise
        // the bubble could still hold whatever was chosen before.
        line->SetDefaultText();
        line->SetText(foundText);
    }
    ShowBubble(girlBubble, 0.5f);
    if (myGirl) myGirl->TalkTo(TransformOf(myBoy));
    SetActive(foundKeyCam, true);
    StageUI::EndStage(true, false);
    co_await engine::WaitSeconds(2.5f);
    SetActive(foundKeyCam, false);
    HideBubble(girlBubble);
    GameLoop::LevelEnd();
}

void Level29::AskIt() {
    Prelude();
    StartRoutine(Ask());
}

// The beats match Steal up to 2.5 seconds, but the boy and the father use their second alternative
// lines and the boy's lasts 2 seconds, not 2.5.
engine::Routine Level29::Ask() {
    co_await engine::WaitSeconds(1);
    SetActive(fatherCam, true);
    co_await engine::WaitSeconds(1.5f);
    if (father) father->StopRunningAnims();
    HideBubble(fatherBubble);
    if (ChatBubble* line = LevelKit::BubbleOf(boyBubble)) line->SetSecondAlternativeText();
    ShowBubble(boyBubble, 0);
    if (myBoy) myBoy->TalkTo(TransformOf(father));
    SetActive(boyCam, true);
    SetActive(fatherCam, false);
    co_await engine::WaitSeconds(2);
    HideBubble(boyBubble);
    if (myBoy) myBoy->StopRunningAnims();
    if (father) father->SayNo(TransformOf(myBoy));
    if (ChatBubble* line = LevelKit::BubbleOf(fatherBubble)) line->SetSecondAlternativeText();
    ShowBubble(fatherBubble, 0);
    SetActive(fatherCam, true);
    co_await engine::WaitSeconds(2);
    // The father goes to the very spot where the girl finds the keys in Steal. The losing end
    // starts from his walk's callback, so both references are needed to get there.
    if (father && hideKeysPos) father->MoveTo(hideKeysPos.Get(), {this, [this] { StartRoutine(KeysHidden()); }});
    SetActive(fatherCam, false);
    SetActive(boyCam, false);
}

engine::Routine Level29::KeysHidden() {
    HideBubble(fatherBubble);
    ChatBubble* line = LevelKit::BubbleOf(fatherBubble);
    // The default line goes in while the bubble is hidden, and hideText follows after the waits,
    // so the custom text is the one that stays.
    if (line) line->SetDefaultText();
    co_await engine::WaitSeconds(0.25f);
    co_await engine::EndOfFrame();
    // The bubble may have gone with the frame: look it up again.
    if ((line = LevelKit::BubbleOf(fatherBubble))) line->SetText(hideText);
    ShowBubble(fatherBubble, 0);
    if (father)
        if (auto* a = father->GetAnimator()) a->CrossFade("Picking Up Object", 0.05f);
    co_await engine::WaitSeconds(2);
    SetActive(fatherCam, false);
    SetActive(boyCam, false);
    SetActive(talkCam, false);
    if (myBoy) myBoy->Cry();
    // She starts crying 0.2 seconds after him, and the failure follows 1.3 seconds later.
    co_await engine::WaitSeconds(0.2f);
    if (myGirl) myGirl->Cry();
    co_await engine::WaitSeconds(1.3f);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

// The two texts are read when their bubble is about to be shown, so a setter call before that
// moment still takes effect.
REFLECT(Level29, BASE(LevelBase),
        FIELDS(myBoy, father, girlBubble, boyBubble, fatherBubble, chat1, talkCam, fatherCam, boyCam, foundKeyCam,
               fatherGoToMom, hideKeysPos, foundText, hideText),
        OPTIONAL(myBoy, father, girlBubble, boyBubble, fatherBubble, chat1, talkCam, fatherCam, boyCam, foundKeyCam,
                 fatherGoToMom, hideKeysPos),
        METHODS(StealIt, AskIt, SetFoundText, SetHideText))
