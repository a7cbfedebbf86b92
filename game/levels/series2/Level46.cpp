/*
 * Drives the night scene as a chain of coroutines joined by three chat boxes, where a handler
 * hides its box and starts the next part. Most steps follow fixed waits, but the two bites hang on
 * completion callbacks: the first on the end of Frank's walk, the second on the end of a tween.
 * The winning path ends a stage in `GirlBitten`, `FrankLeaves` and `AnswerRoutine`, then calls
 * `GameLoop::LevelEnd`. The text keys begin with lv47, one ahead of the class number.
 */
#include "game/levels/series2/Level46.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/StageUI.h"

using LevelKit::HeadLook;
using LevelKit::Hide;
using LevelKit::HideBubble;
using LevelKit::Say;
using LevelKit::SetActive;
using LevelKit::Text;
using LevelKit::TransformOf;

void Level46::Start() {
    SetStageUI();
    StageUI::BeginStage(true);
    StartRoutine(Intro());
}

engine::Routine Level46::Intro() {
    co_await engine::EndOfFrame{};
    SetActive(watchCam, true);
    co_await engine::WaitSeconds(1);
    Say(otherGirlBubble, Text("lv47_1"));
    if (chat1) chat1->ShowChatBoxWithAnim(2.5f, 3);
}

void Level46::GoHome() {
    Hide(chat1);
    HideBubble(otherGirlBubble);
    if (myGirl) myGirl->MoveTo(returnTarget1.Get());
    if (otherGirl) otherGirl->MoveTo(returnTarget2.Get());
    // This exit ends no stage and reports no failure itself; the "HomeBoring" scene's script does
    // the reporting.
    LevelKit::LoadAfterBlack(*this, canvasFade, 1.5f, kFailScene);
}

// ---- the bite ----

void Level46::Snap(const engine::Ref<Human>& who, const engine::Ref<engine::Transform>& to) {
    // Called when a walk ends, to slide the character over the last bit of distance and turn it to
    // the target's exact angles within `kSnapSeconds`, so that the two bodies line up for the
    // bite.
    if (!who || !to) return;
    engine::Tweens::Move(who->transform(), to->position(), kSnapSeconds);
    engine::Tweens::Rotate(who->transform(), to->eulerAngles(), kSnapSeconds);
}

// Used for both bites: the clip is Frank's alone, and the victim's reaction comes from
// `GirlBitten` or `MiaBitten`, which the caller starts next to it.
void Level46::Bite() { LevelKit::CrossFade(frank, "KissAlt", 0.05f, 0, 0.1f); }

void Level46::SeeWhatHappens() {
    Hide(chat1);
    HideBubble(otherGirlBubble);
    // Frank's arrival is what moves the story on: the bite and `GirlBitten`, which later opens
    // `chat2`, start only from this callback. The bite clip begins while the 0.25 second snap is
    // still running.
    if (frank)
        frank->MoveTo(frankBiteTarget.Get(), 0.8f, false, 0, engine::Action(this, [this] {
                          Snap(frank, frankBiteTarget);
                          Bite();
                          StartRoutine(GirlBitten());
                      }));
    // The girl's walk runs beside Frank's, and its callback only lines her up. Nothing waits for
    // her, so the distances in the scene must let her arrive in time for his bite.
    if (bittenGirl)
        bittenGirl->MoveTo(girlBiteTarget.Get(), 0.8f, false, 0,
                           engine::Action(this, [this] { Snap(bittenGirl, girlBiteTarget); }));
    SetActive(biteCam, true);
}

// Counted from the bite, she turns sad at 0.5 seconds and goes down at 4, where the first stage
// ends. Mia reacts at 5.25, Frank turns towards her at 7.25, and `chat2` is asked for at 9.25.
engine::Routine Level46::GirlBitten() {
    co_await engine::WaitSeconds(0.5f);
    if (bittenGirl) bittenGirl->SadFace(35);
    co_await engine::WaitSeconds(3.5f);
    LevelKit::CrossFade(bittenGirl, "Sleeping Idle", 0.03f, -1);
    StageUI::EndStage(true, false);
    co_await engine::WaitSeconds(0.75f);
    SetActive(biteCam, false);
    co_await engine::WaitSeconds(0.5f);
    Say(miaBubble, Text("lv47_2"), 0.25f);
    if (myGirl) myGirl->Panic(nullptr);
    co_await engine::WaitSeconds(1.5f);
    HideBubble(miaBubble, 0.5f);
    SetActive(seenCam, true);
    co_await engine::WaitSeconds(0.5f);
    if (frank) engine::Tweens::Rotate(frank->transform(), {0, 120, 0}, 0.4f);
    HeadLook(frank, myGirl);
    co_await engine::WaitSeconds(2);
    SetActive(seenCam, false);
    LevelKit::Show(chat2, 1);
}

// ---- acting as if nothing happened ----

void Level46::ActDidntSee() {
    Hide(chat2);
    Say(miaBubble, Text("lv47_3"));
    StartRoutine(FrankLeaves());
}

engine::Routine Level46::FrankLeaves() {
    co_await engine::WaitSeconds(2.5f);
    StageUI::EndStage(true, false);
    HideBubble(miaBubble);
    SetActive(biteCam2, true);
    Say(frankBubble, Text("lv47_4"), 0.5f);
    co_await engine::WaitSeconds(3);
    if (frank) frank->MoveTo(frankLeavePos.Get());
    // The empty target takes back the look at Mia that `GirlBitten` gave him, now that he walks
    // away.
    HeadLook(frank, {});
    SetActive(biteCam2, false);
    HideBubble(frankBubble);
    co_await engine::WaitSeconds(0.5f);
    Say(miaBubble, Text("lv47_5"), 0.5f);
    if (myGirl) {
        myGirl->SayHi(nullptr);
        myGirl->MoveTo(returnTarget1.Get(), 0.5f, true, 1);
    }
    if (otherGirl) otherGirl->MoveTo(returnTarget2.Get(), 0.5f, false, 1);
    co_await engine::WaitSeconds(1);
    HeadLook(myGirl, {});
    HideBubble(miaBubble, 1);
    // The walks just asked for replace the delayed ones above, which have not set off yet.
    LastPart();
}

// Sets up the last talk between the two friends. It is an ordinary function, so the looks, walks
// and camera are all requested in the same step, and only the spoken lines wait in
// `LastPartRoutine`.
void Level46::LastPart() {
    HeadLook(myGirl, otherGirl);
    HeadLook(otherGirl, myGirl);
    if (myGirl) myGirl->MoveTo(miaLastPartTarget.Get());
    if (otherGirl) otherGirl->MoveTo(girlLastPartTarget.Get());
    SetActive(lastPartCam, true);
    Say(otherGirlBubble, Text("lv47_8"), 1);
    StartRoutine(LastPartRoutine());
}

engine::Routine Level46::LastPartRoutine() {
    co_await engine::WaitSeconds(3);
    HideBubble(otherGirlBubble);
    co_await engine::WaitSeconds(0.25f);
    Say(otherGirlBubble, Text("lv47_9"));
    LevelKit::Show(chat3, 2);
}

void Level46::HeAVamipre() { Answer("lv47_10"); }
void Level46::HeAWerewolf() { Answer("lv47_11"); }

void Level46::Answer(const char* key) {
    Hide(chat3);
    HideBubble(otherGirlBubble);
    StartRoutine(AnswerRoutine(key));
}

// The key is taken as a `std::string` by value, so the coroutine keeps its own copy across the
// first wait and does not depend on the caller's pointer.
engine::Routine Level46::AnswerRoutine(std::string key) {
    co_await engine::WaitSeconds(0.5f);
    StageUI::EndStage(true, false);
    Say(otherGirlBubble, Text(key));
    co_await engine::WaitSeconds(2.5f);
    HideBubble(otherGirlBubble);
    GameLoop::LevelEnd();
}

// ---- calling the police ----

void Level46::CallTheCops() {
    Hide(chat2);
    SetActive(mobilePhone, true);
    LevelKit::CrossFade(myGirl, "Talking On Phone", 0.06f, 0, 0);
    StartRoutine(FrankComesOver());
}

engine::Routine Level46::FrankComesOver() {
    co_await engine::WaitSeconds(2.25f);
    SetActive(biteCam2, true);
    Say(frankBubble, Text("lv47_6"), 0.5f);
    co_await engine::WaitSeconds(1.5f);
    SetActive(biteCam2, false);
    if (otherGirl) {
        otherGirl->Panic(nullptr);
        otherGirl->MoveTo(returnTarget2.Get(), 1, true, 0.5f);
    }
    HideBubble(frankBubble, 0.5f);
    // Both references are needed, since the second bite and the `FailHere` after it are reached
    // only through this branch.
    if (frank && miaBitePos) {
        frank->MoveTo(miaBitePos.Get(), 1, false, 0, nullptr, 3, true);
        // The walk above gets no callback; this tween brings Frank to the spot in exactly one
        // second, whatever the distance, and its completion starts the bite.
        engine::Tweens::Move(frank->transform(), miaBitePos->position(), 1)
            .OnComplete(engine::Action(this, [this] {
                Bite();
                StartRoutine(MiaBitten());
            }));
    }
}

engine::Routine Level46::MiaBitten() {
    co_await engine::WaitSeconds(0.5f);
    if (myGirl) myGirl->SadFace(35);
    co_await engine::WaitSeconds(1.5f);
    LevelKit::CrossFade(myGirl, "Sleeping Idle", 0.03f, -1);
    Say(frankBubble, Text("lv47_7"), 0.5f);
    co_await engine::WaitSeconds(2.5f);
    LevelKit::FailHere();
}

REFLECT(Level46, BASE(LevelBase),
        FIELDS(otherGirl, frank, bittenGirl, miaBubble, otherGirlBubble, frankBubble, chat1, chat2, chat3, watchCam,
               biteCam, seenCam, biteCam2, lastPartCam, frankBiteTarget, girlBiteTarget, frankLeavePos, miaBitePos,
               returnTarget1, returnTarget2, miaLastPartTarget, girlLastPartTarget, mobilePhone),
        METHODS(GoHome, SeeWhatHappens, ActDidntSee, CallTheCops, HeAVamipre, HeAWerewolf))
