/*
 * Plays the island scene as timed routines. Start runs the arrival, which swaps the boat set for
 * the island set and opens chat1; the next step is then left to the scene, which calls one of the
 * two answers. Either answer hides the chat, lets the heroine talk and starts its own routine, and
 * both routines send the group off through GroupLeaves. One then loads the fail scene, the other
 * passes the stage and ends the level.
 */
#include "game/levels/series2/Level31.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

using LevelKit::HideBubble;
using LevelKit::SetActive;
using LevelKit::ShowBubble;

namespace {
// Gives null for an empty reference, so callers guard the person who acts and pass the one looked
// at as it comes.
engine::Transform* TransformOf(const engine::Ref<Human>& person) { return person ? &person->transform() : nullptr; }
}  // namespace

void Level31::Start() {
    LevelBase::Start();
    StartRoutine(Arrival());
}

engine::Routine Level31::Arrival() {
    co_await engine::WaitSeconds(3);
    // The sets are swapped inside the callback, while the 0.75 s wait below starts as soon as this
    // call returns and does not wait for the callback.
    LevelKit::BlackThen(canvasFade, 0, {this, [this] {
                            SetActive(charSetBoat, false);
                            SetActive(charSetIsland, true);
                            SetActive(entryCam, true);
                            if (canvasFade) canvasFade->FadeToClear();
                        }});
    co_await engine::WaitSeconds(0.75f);
    ShowBubble(friendGirlBubble, 0);
    if (friendGirl) friendGirl->TalkTo(TransformOf(myGirl));
    if (myGirl) myGirl->LookAt(TransformOf(friendGirl), 0.45f);
    SetActive(closerCam, true);
    co_await engine::WaitSeconds(2);
    if (friendGirl) friendGirl->StopRunningAnims();
    LevelKit::Show(chat1, 0);
}

// Everyone walks off at once, each to their own place; a short list leaves the rest standing.
void Level31::GroupLeaves() {
    // The order must match leaveTargets, since index i pairs a person with a place. With three
    // targets i stops at 2 and myGirl, the fourth, stays.
    const engine::Ref<Human> group[] = {friendGirl, friendBoy, otherHuman, myGirl};
    if (leaveTargets.size() < 4) engine::Log::Warning("Level31: fewer than four leave targets; the rest stay");
    for (size_t i = 0; i < 4 && i < leaveTargets.size(); ++i)
        if (group[i] && leaveTargets[i]) group[i]->MoveTo(leaveTargets[i].Get(), 0.5f, false, 0, nullptr, 1, false);
}

void Level31::SearchNow() {
    LevelKit::Hide(chat1);
    HideBubble(friendGirlBubble);
    if (myGirl) myGirl->TalkTo(TransformOf(friendGirl));
    if (ChatBubble* line = LevelKit::BubbleOf(myGirlBubble)) line->SetText(splitUpText);
    ShowBubble(myGirlBubble, 0);
    StartRoutine(SplitUp());
}

engine::Routine Level31::SplitUp() {
    co_await engine::WaitSeconds(2);
    GroupLeaves();
    HideBubble(myGirlBubble);
    LevelKit::LoadAfterBlack(*this, canvasFade, 1, kFailScene);
}

void Level31::SearchTomorrow() {
    LevelKit::Hide(chat1);
    HideBubble(friendGirlBubble);
    if (myGirl) myGirl->TalkTo(TransformOf(friendGirl));
    StartRoutine(Tomorrow());
}

// Counted from the click: the boyfriend speaks at 1.5 s, the heroine replies at 5, all walk off at
// 7, the boat appears at 7.5, the stage passes at 11 and the level ends at 13. Changing one wait
// shifts everything after it.
engine::Routine Level31::Tomorrow() {
    co_await engine::WaitSeconds(1.5f);
    SetActive(friendBoyCam, true);
    if (myGirl) myGirl->StopRunningAnims();
    ShowBubble(friendBoyBubble, 0);
    if (friendBoy) friendBoy->TalkTo(TransformOf(myGirl));
    if (auto* look = friendGirl ? friendGirl->gameObject().GetComponent<HeadLookAt>() : nullptr)
        look->LookAtTo(friendBoy ? friendBoy->GetAnimator() : nullptr);
    co_await engine::WaitSeconds(3.5f);
    SetActive(friendBoyCam, false);
    if (friendBoy) friendBoy->StopRunningAnims();
    if (friendBoyBubble) friendBoyBubble->SimpleFadeTo0WithClick(0);
    ShowBubble(myGirlBubble, 0.25f);
    if (myGirl) myGirl->TalkTo(TransformOf(friendBoy));
    co_await engine::WaitSeconds(2);
    GroupLeaves();
    SetActive(endingCam, true);
    co_await engine::WaitSeconds(0.5f);
    HideBubble(myGirlBubble);
    SetActive(clownBoat, true);
    co_await engine::WaitSeconds(3.5f);
    SetActive(clownCam, true);
    StageUI::EndStage(true, false);
    co_await engine::WaitSeconds(2);
    GameLoop::LevelEnd();
}

REFLECT(Level31, BASE(LevelBase),
        FIELDS(friendGirl, friendBoy, otherHuman, myGirlBubble, friendGirlBubble, friendBoyBubble, chat1, charSetBoat,
               charSetIsland, clownBoat, entryCam, closerCam, friendBoyCam, endingCam, clownCam, leaveTargets,
               splitUpText),
        OPTIONAL(friendGirl, friendBoy, otherHuman, myGirlBubble, friendGirlBubble, friendBoyBubble, chat1, charSetBoat,
                 charSetIsland, clownBoat, entryCam, closerCam, friendBoyCam, endingCam, clownCam),
        METHODS(SearchNow, SearchTomorrow, SetSplitUpText))
