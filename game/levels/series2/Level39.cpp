/*
 * Runs two scenes in a row, each a chain of choice boxes. A box calls a public method, which
 * clears the old bubble and box and starts a routine; the routine plays the reply after a short
 * pause and shows the next box. The kid's questions lead through KidsLeave and a fade into
 * Part2Begin, where the walk to the door and the uncle follow. Passing answers close a stage and
 * the routine opens the next one, except where skipStage says that the stage is already open. A
 * rewind enters the chain in Awake, at the treat question or at Part2Begin.
 */
#include "game/levels/series2/Level39.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/SimpleTween.h"
#include "game/ui/StageUI.h"

using LevelKit::Hide;
using LevelKit::HideBubble;
using LevelKit::Say;
using LevelKit::SetActive;
using LevelKit::Show;
using LevelKit::TransformOf;

namespace {
// How far behind his starting point, along negative z, the kid walks when he leaves.
constexpr float kKidBackDistance = 20;
constexpr float kLeaveFadeDelay = 1.5f;
}  // namespace

void Level39::Awake() {
    // On a normal start nothing happens here, as the scene's own opening leads up to the first
    // box.
    if (!*GameLoop::Rewind) return;
    if (opening) opening->SetActive(false);
    // Stage 1 is the one Treat opens and in which NoCandy fails, so a failure there returns to the
    // treat reply. Other stage values go to the second part below.
    if (*StageUI::CurrentStage == 1) {
        // Back at the kid's treat question: the first stage is marked passed.
        LevelKit::EndStagesAtFrameEnd(*this, 1);
        SetActive(kidCam, true);
        // Treat opens the stage itself, so KidTrick must neither close nor open one, just as after
        // KidTreat.
        skipStage = true;
        HideBubble(kidBubble);
        Hide(chatKid1);
        StartRoutine(Treat());
        return;
    }
    // Back at the second part, with the kid scene's three stages passed.
    LevelKit::EndStagesAtFrameEnd(*this, 3);
    if (myGirl) myGirl->StopMoving();
    if (chatKid1) chatKid1->gameObject().SetActive(false);
    if (kid) kid->gameObject().SetActive(false);
    if (kid2) kid2->gameObject().SetActive(false);
    for (auto& friendHuman : humans)
        if (friendHuman) friendHuman->StopMoving();
    StartRoutine(Part2Begin());
}

void Level39::Start() {
    // A rewind only sets up the stage display in place of the base class's normal start, since
    // Awake has already put the level at its later point.
    if (*GameLoop::Rewind) SetStageUI();
    else LevelBase::Start();
    // Read on a rewind too, because the kid scene can still be played to its end from there and
    // KidsLeave measures the way out from this point.
    if (kid) kidBeginPos = kid->transform().position();
}

// Null when there are fewer than two friends or entry 1 is empty; callers that use the pointer
// directly check it.
Human* Level39::Borel() const { return humans.size() > 1 ? humans[1].Get() : nullptr; }

// ---- the kid at the door ----

void Level39::KidTreat() {
    // Set before the next box appears: from there KidTrick may be called, and it has to know that
    // this answer already closed the first stage.
    skipStage = true;
    StageUI::EndStage(true, false);
    HideBubble(kidBubble);
    Hide(chatKid1);
    StartRoutine(Treat());
}

engine::Routine Level39::Treat() {
    co_await engine::WaitSeconds(0.25f);
    Say(kidBubble, lv39_e29);
    if (kid) kid->TalkTo(nullptr);
    Show(chatKid1a, 1);
    StageUI::BeginStage(false);
}

void Level39::KidTrick() {
    // There are two ways in. Straight from the first box, skipStage is false, so the first stage
    // closes here and Trick opens the second. By way of KidTreat both have been done, and doing
    // them again would count one stage too many.
    if (!skipStage) StageUI::EndStage(true, false);
    HideBubble(kidBubble);
    Hide(chatKid1);
    // Either box may have led here, so both are hidden.
    Hide(chatKid1a);
    StartRoutine(Trick());
}

engine::Routine Level39::Trick() {
    co_await engine::WaitSeconds(0.25f);
    Say(kidBubble, lv39_e21);
    if (kid) kid->TalkTo(nullptr);
    if (!skipStage) StageUI::BeginStage(false);
    // Cleared only after the check above has used it, so the flag covers a single pass through
    // this routine.
    skipStage = false;
    co_await engine::WaitSeconds(2.25f);
    HideBubble(kidBubble);
    co_await engine::WaitSeconds(0.25f);
    Say(kidBubble, lv39_e22);
    Show(chatKid1b, 1);
}

void Level39::NoCandy() {
    HideBubble(kidBubble);
    Hide(chatKid1a);
    StartRoutine(NoCandyRoutine());
}

engine::Routine Level39::NoCandyRoutine() {
    co_await engine::WaitSeconds(0.25f);
    Say(kidBubble, lv39_e30);
    co_await engine::WaitSeconds(1);
    // He walks towards the heroine for 1.25 seconds (0.75 + 0.5) and is then stopped wherever he
    // is, so the kick does not wait for an arrival.
    if (kid) kid->MoveTo(TransformOf(myGirl));
    co_await engine::WaitSeconds(0.75f);
    HideBubble(kidBubble);
    co_await engine::WaitSeconds(0.5f);
    if (kid) {
        kid->StopMoving();
        kid->Kick(true);
        kid->CryEffects();
    }
    // The setting only decides whether she kicks back; the kid's kick and the failure happen
    // either way.
    if (*RemoteConfig::SoftFightEnabled && myGirl) {
        myGirl->LookAt(TransformOf(kid), 0.25f);
        myGirl->Kick(true);
    }
    co_await engine::WaitSeconds(2);
    LevelKit::FailHere();
}

void Level39::Q1NoIdea() {
    StageUI::EndStage(true, false);
    HideBubble(kidBubble);
    Hide(chatKid1b);
    StartRoutine(FirstQuestion(lv39_e23, true));
}

void Level39::Q1Boring() {
    StageUI::EndStage(true, false);
    HideBubble(kidBubble);
    Hide(chatKid1b);
    StartRoutine(FirstQuestion(lv39_e25, false));
}

// Both first answers share this routine and differ in the reply and in whether she panics. The
// line is taken by value because the routine is suspended before using it, and a copy lives in the
// routine's own frame.
engine::Routine Level39::FirstQuestion(std::string line, bool panic) {
    co_await engine::WaitSeconds(0.25f);
    Say(kidBubble, line);
    if (kid) kid->TalkTo(nullptr);
    StageUI::BeginStage(false);
    co_await engine::WaitSeconds(1);
    if (panic && myGirl) myGirl->Panic(nullptr);
    co_await engine::WaitSeconds(1.75f);
    if (myGirl) myGirl->StopRunningAnims();
    HideBubble(kidBubble);
    co_await engine::WaitSeconds(0.25f);
    Say(kidBubble, lv39_e24);
    Show(chatKid1c, 1);
}

void Level39::Q2NoIdea() {
    StageUI::EndStage(true, false);
    HideBubble(kidBubble);
    Hide(chatKid1c);
    StartRoutine(SecondQuestion(true));
}

void Level39::Q2Boring() {
    StageUI::EndStage(true, false);
    HideBubble(kidBubble);
    Hide(chatKid1c);
    StartRoutine(SecondQuestion(false));
}

// Not knowing the answer adds one more reply and her panic; both branches then end on the same
// closing line with one new stage open, which the first answer of the second part closes.
engine::Routine Level39::SecondQuestion(bool noIdea) {
    co_await engine::WaitSeconds(0.25f);
    if (noIdea) {
        Say(kidBubble, lv39_e27);
        if (kid) kid->TalkTo(nullptr);
        StageUI::BeginStage(false);
        co_await engine::WaitSeconds(1);
        if (myGirl) myGirl->Panic(nullptr);
        co_await engine::WaitSeconds(1.75f);
        if (myGirl) myGirl->StopRunningAnims();
        HideBubble(kidBubble);
        co_await engine::WaitSeconds(0.25f);
        Say(kidBubble, lv39_e28);
    } else {
        Say(kidBubble, lv39_e28);
        StageUI::BeginStage(false);
    }
    co_await engine::WaitSeconds(1.5f);
    KidsLeave();
}

void Level39::KidsLeave() {
    // MoveTo needs a transform, so an empty object marks the way out. A kid who began at z = 3
    // walks to z = -17, and both kids share the mark.
    engine::Object* back = engine::Object::Create("kidBack");
    back->transform().SetPosition(kidBeginPos - kKidBackDistance * glm::vec3(0, 0, 1));
    for (auto& friendHuman : humans) LevelKit::HeadLookOff(friendHuman);
    if (myGirl) myGirl->SayHi(nullptr);
    SetActive(kidCam, false);
    if (kid) kid->MoveTo(&back->transform());
    if (kid2) kid2->MoveTo(&back->transform());
    // The second part starts from the fade's callback, so the characters are not moved to their
    // new places while the kids are still leaving.
    LevelKit::BlackThen(canvasFade, kLeaveFadeDelay, engine::Action(this, [this] {
                            LevelKit::HeadLookOff(myGirl);
                            if (myGirl) myGirl->StopRunningAnims();
                            if (canvasFade) canvasFade->FadeToClear();
                            StartRoutine(Part2Begin());
                        }));
}

// ---- the second part ----

engine::Routine Level39::Part2Begin() {
    SetActive(p2cam, true);
    LevelKit::PlaceAt(TransformOf(myGirl), miap2);
    // The order must match humans: Tovan, Borel, Lirra. The loop stops at the shorter of the two
    // lists, so a fourth friend would not be placed.
    const engine::Ref<engine::Transform>* spots[] = {&tovanp2, &borelp2, &lirrap2};
    for (size_t i = 0; i < humans.size() && i < 3; ++i) LevelKit::PlaceAt(TransformOf(humans[i]), *spots[i]);
    co_await engine::EndOfFrame{};
    SetActive(zoom_cam, true);
    co_await engine::WaitSeconds(1.5f);
    LevelKit::ShowBubble(borelBubble, 0);
    if (Human* borel = Borel()) borel->TalkTo(nullptr);
    LevelKit::HeadLook(myGirl, Borel());
    Show(chat1, 1);
}

void Level39::PlayTrickOrTreat() {
    StageUI::EndStage(true, false);
    HideBubble(borelBubble);
    Hide(chat1);
    StartRoutine(GoTrickOrTreating());
}

engine::Routine Level39::GoTrickOrTreating() {
    co_await engine::WaitSeconds(0.25f);
    StageUI::BeginStage(false);
    WalkToTheDoor();
    co_await WalkFriends();
}

// Passes the same stage as PlayTrickOrTreat and ends in the same walk; the refusal only adds
// Borel's reply and a two-second pause.
void Level39::DoSthElse() {
    HideBubble(borelBubble);
    Hide(chat1);
    StageUI::EndStage(true, false);
    StartRoutine(SomethingElse());
}

engine::Routine Level39::SomethingElse() {
    co_await engine::WaitSeconds(0.25f);
    Say(borelBubble, lv39_e31);
    if (Human* borel = Borel()) borel->TalkTo(TransformOf(myGirl));
    LevelKit::HeadLook(Borel(), myGirl);
    StageUI::BeginStage(false);
    co_await engine::WaitSeconds(2);
    HideBubble(borelBubble);
    LevelKit::HeadLookOff(Borel());
    WalkToTheDoor();
    co_await WalkFriends();
}

void Level39::WalkToTheDoor() {
    SetActive(zoom_cam, false);
    LevelKit::HeadLookOff(myGirl);
    if (myGirl && !targets.empty())
        myGirl->MoveTo(targets[0].Get(), engine::Action(this, [this] {
                           // The heroine's arrival alone carries the level on to the door; the
                           // friends' walks have no callback, so a late friend holds nothing up.
                           SetActive(trick_cam, true);
                           TrickOrTreatPart2();
                       }));
}

engine::Routine Level39::WalkFriends() {
    co_await engine::WaitSeconds(0.25f);
    // Friend i takes targets[i + 1], as entry 0 is the heroine's. Three friends with three targets
    // leave the last one standing.
    for (size_t i = 0; i < humans.size() && i + 1 < targets.size(); ++i)
        if (humans[i]) humans[i]->MoveTo(targets[i + 1].Get());
}

void Level39::TrickOrTreatPart2() {
    SetActive(uncleCam, true);
    StartRoutine(AtTheDoorRoutine());
}

// The answer box comes 5.5 seconds after her arrival (0.5 + 2 + 1.5 + 0.5 + 1), once the mask shot
// and her fright are over.
engine::Routine Level39::AtTheDoorRoutine() {
    co_await engine::WaitSeconds(0.5f);
    if (doorTween) doorTween->SetEnabled(true);
    co_await engine::WaitSeconds(2);
    SetActive(clownMaskCam, true);
    LevelKit::ShowBubble(uncleBubble, 0);
    co_await engine::WaitSeconds(1.5f);
    SetActive(clownMaskCam, false);
    co_await engine::WaitSeconds(0.5f);
    if (myGirl) myGirl->Panic(nullptr);
    co_await engine::WaitSeconds(1);
    SetActive(uncleCam, false);
    Show(chat2, 0);
}

void Level39::StayCalm() {
    StageUI::EndStage(true, false);
    Hide(chat2);
    HideBubble(uncleBubble);
    SetActive(uncleCam, true);
    if (myGirl) myGirl->TalkTo(TransformOf(uncle));
    Say(miaBubble, lv39_e32);
    StartRoutine(StayCalmRoutine());
}

engine::Routine Level39::StayCalmRoutine() {
    co_await engine::WaitSeconds(3);
    HideBubble(miaBubble);
    Say(uncleBubble, lv39_e33);
    if (uncle) uncle->TalkTo(TransformOf(myGirl));
    co_await engine::WaitSeconds(2.5f);
    GameLoop::LevelEnd();
}

// Unlike StayCalm this closes no stage, so the failure five seconds later falls in the stage still
// being played.
void Level39::BlameHim() {
    Hide(chat2);
    HideBubble(uncleBubble);
    SetActive(uncleCam, true);
    if (myGirl) myGirl->YellTo(TransformOf(uncle));
    Say(miaBubble, lv39_e34);
    StartRoutine(BlameRoutine());
}

engine::Routine Level39::BlameRoutine() {
    co_await engine::WaitSeconds(3);
    HideBubble(miaBubble);
    Say(uncleBubble, lv39_e35);
    if (uncle) uncle->Argue(TransformOf(myGirl));
    co_await engine::WaitSeconds(2);
    LevelKit::FailHere();
}

// The scene fills these fields and calls these methods by name. skipStage and kidBeginPos are left
// out as they are set only at run time; opening is optional, which is why Awake checks it.
REFLECT(Level39, BASE(LevelBase),
        FIELDS(kid, kid2, uncle, humans, kidBubble, miaBubble, borelBubble, uncleBubble, chatKid1, chatKid1a, chatKid1b,
               chatKid1c, chat1, chat2, kidCam, p2cam, zoom_cam, trick_cam, uncleCam, clownMaskCam, targets, miap2,
               tovanp2, borelp2, lirrap2, doorTween, opening, lv39_e21, lv39_e22, lv39_e23, lv39_e24, lv39_e25,
               lv39_e27, lv39_e28, lv39_e29, lv39_e30, lv39_e31, lv39_e32, lv39_e33, lv39_e34, lv39_e35),
        OPTIONAL(opening),
        METHODS(KidTreat, KidTrick, NoCandy, Q1NoIdea, Q1Boring, Q2NoIdea, Q2Boring, PlayTrickOrTreat, DoSthElse,
                StayCalm, BlameHim, TrickOrTreatPart2))
