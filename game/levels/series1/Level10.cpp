/*
 * Plays a bar level in two stages. MoveDumel starts the arrival, which leads to the first box; its
 * answers go on to the bar or make the guests leave and fail the level. The bar scene reaches the
 * second box directly or through an extra drink question, and that box leads upstairs to the next
 * level or to a second failure. Timed steps are coroutines, while walks and fades hand over
 * through actions bound to this component. The chosen flags allow one answer per question, and
 * rewound_ makes a retry begin at the bar.
 */
#include "game/levels/series1/Level10.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/HeadLookAtTransform.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/SimpleTween.h"
#include "game/ui/StageUI.h"
#include "services/Core/Core.h"

using LevelKit::SetActive;

namespace {

constexpr float kBubbleFade = 0.25f;

void In(const engine::Ref<SimpleCanvasGroupFade>& bubble) {
    if (bubble) bubble->SimpleFadeTo1(kBubbleFade);
}
void Out(const engine::Ref<SimpleCanvasGroupFade>& bubble) {
    if (bubble) bubble->SimpleFadeTo0(kBubbleFade);
}
void Enable(const engine::Ref<SimpleTween>& tween, bool on) {
    if (tween) tween->SetEnabled(on);
}
// Position and Euler angles from a point.
void PlaceAt(const engine::Ref<Human>& who, const engine::Ref<engine::Transform>& at) {
    if (!who || !at) return;
    who->transform().SetPosition(at->position());
    who->transform().SetEulerAngles(at->eulerAngles());
}
void Kinematic(const engine::Ref<Human>& who, bool on) {
    if (auto* body = LevelKit::On<engine::Rigidbody>(who)) body->isKinematic = on;
}
void HeadTransformOff(const engine::Ref<Human>& who) {
    if (auto* look = LevelKit::On<HeadLookAtTransform>(who)) look->SetEnabled(false);
}
void Talk(const engine::Ref<Human>& who, const engine::Ref<Human>& to) {
    if (who && to) who->TalkTo(&to->transform());
}
void StopAnims(const engine::Ref<Human>& who) {
    if (who) who->StopRunningAnims();
}

}  // namespace

// Awake runs before Start, so rewound_ is already set when Start and MoveDumel test it. A retry
// then takes the same WaitOnBar path that the first answer leads to.
void Level10::Awake() {
    if (!*GameLoop::Rewind) return;
    rewound_ = true;
    WaitOnBar();
    StartRoutine(EndFirstStageSilently());
}

engine::Routine Level10::EndFirstStageSilently() {
    // Start sets up the stage row later in this first frame; the mark for the passed stage has to
    // wait until that row is there.
    co_await engine::EndOfFrame();
    StageUI::EndStage(false, false);
}

void Level10::SetStageUI() { LevelKit::SetUpStageRow(level, stage, stageCount); }

void Level10::Start() {
    SetStageUI();
    // A retry begins no stage here. GiveBottles begins the second one later, on both paths.
    if (!rewound_) StageUI::BeginStage(true);
}

// The retry opens at the bar, so the arrival the scene asks for at the start is skipped then;
// otherwise it would walk the guests around and open the first box over the second stage.
void Level10::MoveDumel() {
    if (rewound_) return;
    if (maGirl && maGirl->animator) maGirl->animator->applyRootMotion = false;
    // The body stays kinematic while she stands and talks; Arrival releases it after 3 s, just
    // before the walking starts.
    Kinematic(maGirl, true);
    StartRoutine(Arrival());
}

// Walks two legs, the second started by the arrival at the first. A missing second point ends the
// walk at the first, and a missing first point skips both. The two legs share the move speed of
// 0.5; only the animation speeds differ.
void Level10::WalkThen(const engine::Ref<Human>& who, const engine::Ref<engine::Transform>& first,
                       const engine::Ref<engine::Transform>& second, float firstAnimSpeed, float secondAnimSpeed) {
    if (!who || !first) return;
    who->MoveTo(first.Get(), 0.5f, false, 0, engine::Action(this, [who, second, secondAnimSpeed] {
                    if (who && second) who->MoveTo(second.Get(), 0.5f, false, 0, nullptr, secondAnimSpeed);
                }),
                firstAnimSpeed);
}

// Seconds from the start: first bubble from 0.5 to 2, he walks at 3, the door opens at 3.25, she
// follows at 3.65, the door turns back at 4.1, and the second line shows from 5.35 to 6.35.
engine::Routine Level10::Arrival() {
    co_await engine::WaitSeconds(0.5f);
    In(chatBubble);
    co_await engine::WaitSeconds(1.5f);
    Out(chatBubble);
    co_await engine::WaitSeconds(1);
    Kinematic(maGirl, false);
    // His bubble goes away when the first leg ends, even if there is no third point to walk on to.
    if (boyHuman && target2)
        boyHuman->MoveTo(target2.Get(), engine::Action(this, [this] {
                             if (boyHuman && target3) boyHuman->MoveTo(target3.Get());
                             Out(dumelBubble);
                         }));
    co_await engine::WaitSeconds(0.25f);
    SetActive(cam2, true);
    Enable(doorTween, true);
    co_await engine::WaitSeconds(0.4f);
    In(dumelBubble);
    WalkThen(maGirl, girlTarget, girlTarget2);
    co_await engine::WaitSeconds(0.45f);
    // The turn back to zero starts in the same frame in which the door's own tween is switched
    // off, so the two are not left running side by side.
    if (doorTween) engine::Tweens::LocalRotate(doorTween->transform(), {0, 0, 0}, 0.5f);
    Enable(doorTween, false);
    co_await engine::WaitSeconds(1.25f);
    if (ChatBubble* text = LevelKit::TextOf(chatBubble)) {
        text->SetAlternativeText();
        text->offset = {-0.1f, 1.25f, 0};
        text->transform().localScale = glm::vec3(0.003f);
    }
    In(chatBubble);
    SetActive(cam2, false);
    SetActive(cam3, true);
    // The first box hangs on her arrival, not on a timer, so the length of her walk decides when
    // the player can answer.
    if (drinkGirl && drinkGirlTarget)
        drinkGirl->MoveTo(drinkGirlTarget.Get(), engine::Action(this, [this] { AskForDrinks(); }));
    co_await engine::WaitSeconds(1);
    Out(chatBubble);
}

void Level10::AskForDrinks() {
    Talk(drinkGirl, maGirl);
    In(randGirlChatBubble1);
    SetActive(cam4, true);
    LevelKit::Show(chat1, 1);
}

void Level10::GoGetDrinks() {
    // The flag is shared with DrinkIDontCare: whichever answer comes first wins, and a second tap
    // while the box is still going away changes nothing.
    if (chosen1_) return;
    chosen1_ = true;
    StageUI::EndStage(true, false);
    // She walks off while the screen darkens. WaitOnBar cuts this walk short once it is black.
    if (maGirl && getDrinkTarget) maGirl->MoveTo(getDrinkTarget.Get());
    HeadTransformOff(maGirl);
    Out(randGirlChatBubble1);
    LevelKit::Hide(chat1);
    LevelKit::BlackThen(canvasFade, 1, engine::Action(this, [this] { WaitOnBar(); }));
}

void Level10::DrinkIDontCare() {
    if (chosen1_) return;
    chosen1_ = true;
    LevelKit::Hide(chat1);
    Out(randGirlChatBubble1);
    StartRoutine(GuestsLeave());
}

void Level10::SetBubbleText(const engine::Ref<SimpleCanvasGroupFade>& bubble, const char* key) {
    // The key is looked up at the moment of the call and replaces the bubble's main text, so one
    // bubble can carry several lines in turn.
    if (ChatBubble* text = LevelKit::TextOf(bubble)) text->SetText(Core::Localization().GetString(key));
}

// Seconds from the answer: the reply shows at 0.25, she cries and the guests leave at 1.25, the
// drink girl follows at 1.75, and the level fails at 3.25.
engine::Routine Level10::GuestsLeave() {
    co_await engine::WaitSeconds(0.25f);
    SetBubbleText(randGirlChatBubble1, "lv10_d1_random_2");
    In(randGirlChatBubble1);
    co_await engine::WaitSeconds(1);
    if (maGirl) maGirl->Cry();
    for (const auto& guest : people) WalkThen(guest, exitTarget, exitTarget2);
    WalkThen(boyHuman, exitTarget, exitTarget2);
    SetActive(failCam1, true);
    Enable(doorTween, true);
    co_await engine::WaitSeconds(0.5f);
    WalkThen(drinkGirl, exitTarget, exitTarget2);
    co_await engine::WaitSeconds(1.5f);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

// Shared entry to the bar, from the first answer once the screen is black and from Awake on a
// retry. It stops whatever the arrival left running, lifts the black and starts the bar scene.
void Level10::WaitOnBar() {
    HeadTransformOff(maGirl);
    if (maGirl) {
        maGirl->StopRunningAnims();
        maGirl->StopMoving();
    }
    StopAnims(drinkGirl);
    if (canvasFade) canvasFade->FadeToClear(nullptr, 0.2f);
    StartRoutine(AtTheBar());
}

engine::Routine Level10::AtTheBar() {
    if (maGirl) maGirl->StopMoving();
    // Both are placed at the frame's end, after her walk has been stopped, so that an unfinished
    // move does not carry her off the new spot.
    co_await engine::EndOfFrame();
    PlaceAt(maGirl, gotDrinkTarget);
    PlaceAt(drinkGirl, drinkGirlGotDrinkTarget);
    if (auto* look = LevelKit::On<HeadLookAt>(maGirl); look && drinkGirl) look->LookAtTo(drinkGirl->animator.Get());
    SetActive(cam5, true);
    SetActive(bottles, true);
    co_await engine::WaitSeconds(0.2f);
    // With extended scenes on, the drink question takes over and this routine ends; without the
    // return, the short version would play on top of it. Both ways end in GiveBottles.
    if (*RemoteConfig::ExtendedScenesEnabled) {
        StartRoutine(AskWhatYouWant());
        co_return;
    }
    if (maGirl) maGirl->HandGesture(nullptr);
    SetBubbleText(chatBubble2Drinks, "lv10_d2_girl_add_1");
    In(chatBubble2Drinks);
    co_await engine::WaitSeconds(2);
    Out(chatBubble2Drinks);
    SetBubbleText(randGirlChatBubble2, "lv10_d2_random_1");
    In(randGirlChatBubble2);
    Talk(drinkGirl, maGirl);
    GiveBottles();
}

engine::Routine Level10::AskWhatYouWant() {
    if (maGirl) maGirl->HandGesture(nullptr);
    SetBubbleText(chatBubble2Drinks, "lv10_e4");
    In(chatBubble2Drinks);
    co_await engine::WaitSeconds(2);
    Out(chatBubble2Drinks);
    SetBubbleText(randGirlChatBubble2, "lv10_e5");
    In(randGirlChatBubble2);
    Talk(drinkGirl, maGirl);
    // The scene pauses on this box. Nothing here leads on to the bottles; GiveBlueberry or
    // GiveStrawberry does that.
    LevelKit::Show(chatExtraDrink, 1);
    co_await engine::WaitSeconds(1.5f);
    StopAnims(drinkGirl);
}

void Level10::GiveBlueberry() {
    // One flag covers both drinks, so GiveDrink runs once and the second stage is begun once.
    if (chosenDrink_) return;
    chosenDrink_ = true;
    StartRoutine(GiveDrink("lv10_e6"));
}

void Level10::GiveStrawberry() {
    if (chosenDrink_) return;
    chosenDrink_ = true;
    // This is the same reply as in the short version of the bar scene; the two drinks differ only
    // in this key.
    StartRoutine(GiveDrink("lv10_d2_random_1"));
}

// Clears the question's bubble and box first, then has her speak for 2 s before the chosen reply
// shows in the same bubble that asked.
engine::Routine Level10::GiveDrink(const char* answerKey) {
    Out(randGirlChatBubble2);
    LevelKit::Hide(chatExtraDrink);
    if (maGirl) maGirl->HandGesture(nullptr);
    SetBubbleText(chatBubble2Drinks, "lv10_d2_girl_add_1");
    In(chatBubble2Drinks);
    co_await engine::WaitSeconds(2);
    Out(chatBubble2Drinks);
    SetBubbleText(randGirlChatBubble2, answerKey);
    In(randGirlChatBubble2);
    Talk(drinkGirl, maGirl);
    GiveBottles();
}

void Level10::GiveBottles() {
    StageUI::BeginStage(false);
    StartRoutine(Bottles());
}

engine::Routine Level10::Bottles() {
    co_await engine::WaitSeconds(1.5f);
    Out(randGirlChatBubble2);
    StopAnims(drinkGirl);
    if (ChatBubble* text = LevelKit::TextOf(chatBubble2Drinks)) text->SetAlternativeText();
    In(chatBubble2Drinks);
    Talk(maGirl, drinkGirl);
    co_await engine::WaitSeconds(2.5f);
    StopAnims(maGirl);
    Out(chatBubble2Drinks);
    if (ChatBubble* text = LevelKit::TextOf(randGirlChatBubble2)) text->SetAlternativeText();
    Talk(drinkGirl, maGirl);
    In(randGirlChatBubble2);
    co_await engine::WaitSeconds(2);
    LevelKit::Show(chat2, 0);
    if (auto* look = LevelKit::On<HeadLookAt>(maGirl)) look->maxWeight = 0.5f;
    Out(randGirlChatBubble2);
    co_await engine::WaitSeconds(0.25f);
    if (maGirl) maGirl->Panic(nullptr);
    SetActive(cam6, true);
    co_await engine::WaitSeconds(0.8f);
    if (maGirl) maGirl->Disappointed();
}

void Level10::GoUpstairs() {
    // Shared with BeCool, so the second box takes one answer, as chosen1_ does for the first.
    if (chosen2_) return;
    chosen2_ = true;
    StageUI::EndStage(true, false);
    // The walk toward the drinks is used again as her way out during the fade; Upstairs stops it
    // before placing her.
    if (maGirl && getDrinkTarget) maGirl->MoveTo(getDrinkTarget.Get());
    LevelKit::Hide(chat2);
    LevelKit::BlackThen(canvasFade, 0.25f, engine::Action(this, [this] { Upstairs(); }));
}

void Level10::Upstairs() {
    if (auto* look = LevelKit::On<HeadLookAt>(drinkGirl)) look->SetEnabled(false);
    if (auto* look = LevelKit::On<HeadLookAt>(maGirl)) look->maxWeight = 0;
    if (maGirl) maGirl->StopMoving();
    PlaceAt(maGirl, upstairsTarget1);
    StartRoutine(WalkUpstairs());
    // Without a curtain there is no fade whose end could start the next step, so the level ends at
    // once.
    if (!canvasFade) {
        LevelKit::EndAndLoadNext();
        return;
    }
    // Two fades in a row: when the picture is clear, the second one is asked for with a delay of 2
    // s, which leaves time to see her walk. The next level loads when that one is black.
    canvasFade->FadeToClear(engine::Action(this, [this] { LevelKit::NextLevelAfterBlack(*this, canvasFade, 2); }));
}

engine::Routine Level10::WalkUpstairs() {
    if (maGirl && upstairsTarget2) maGirl->MoveTo(upstairsTarget2.Get());
    co_await engine::WaitSeconds(0.1f);
    SetActive(upstairsCamFirst, true);
    // The second camera waits for the end of the frame, so the two are not switched on in the same
    // step.
    co_await engine::EndOfFrame();
    SetActive(upstairsCam, true);
}

void Level10::BeCool() {
    if (chosen2_) return;
    chosen2_ = true;
    // He is moved and hidden in one go and comes back 1.5 s later, when failCam2 is switched on,
    // so the jump to the new spot is not seen.
    PlaceAt(boyHuman, dumelCheatPos);
    if (boyHuman) boyHuman->gameObject().SetActive(false);
    SetActive(upstairsCamFirst, true);
    LevelKit::Hide(chat2);
    StartRoutine(BoyfriendCheats());
}

// Seconds from the answer: the two come out at 1.5, she cries at 3.5, the close cameras go off at
// 4, failCam1 comes on at 5.5, the door opens at 5.6 and the level fails at 7.
engine::Routine Level10::BoyfriendCheats() {
    co_await engine::WaitSeconds(1.5f);
    SetActive(failCam2, true);
    if (boyHuman) boyHuman->gameObject().SetActive(true);
    SetActive(cheatGirl, true);
    Human* other = LevelKit::On<Human>(cheatGirl);
    if (other && cheatGirlExit)
        other->MoveTo(cheatGirlExit.Get(), engine::Action(this, [this] {
                          // Looked up again on arrival instead of keeping the earlier pointer,
                          // since the walk takes several frames.
                          Human* girl = LevelKit::On<Human>(cheatGirl);
                          if (girl && exitTarget2) girl->MoveTo(exitTarget2.Get());
                      }));
    WalkThen(boyHuman, exitTarget, exitTarget2, 0.92f, 0.9f);
    StopAnims(maGirl);
    if (auto* look = LevelKit::On<HeadLookAt>(maGirl))
        look->LookAtTo(LevelKit::On<engine::Animator>(cheatGirl));
    co_await engine::WaitSeconds(2);
    if (auto* look = LevelKit::On<HeadLookAt>(maGirl)) look->isActive = false;
    if (maGirl) maGirl->Cry();
    co_await engine::WaitSeconds(0.5f);
    SetActive(failCam2, false);
    SetActive(cam6, false);
    SetActive(upstairsCamFirst, false);
    co_await engine::WaitSeconds(1.5f);
    SetActive(failCam1, true);
    co_await engine::WaitSeconds(0.1f);
    Enable(doorTween, true);
    co_await engine::WaitSeconds(1.4f);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

// METHODS holds the entry points called by name. The timed parts, such as AtTheBar or Bottles, are
// left out, because they rely on the flags and clean-up of the steps before them.
REFLECT(Level10,
        FIELDS(level, stage, stageCount, canvasFade, chat1, chat2, chatExtraDrink, chatBubble, dumelBubble,
               randGirlChatBubble1, randGirlChatBubble2, chatBubble2Drinks, maGirl, boyHuman, drinkGirl, people,
               cheatGirl, cam2, cam3, cam4, cam5, cam6, upstairsCamFirst, upstairsCam, failCam1, failCam2, target2,
               target3, girlTarget, girlTarget2, drinkGirlTarget, getDrinkTarget, gotDrinkTarget,
               drinkGirlGotDrinkTarget, upstairsTarget1, upstairsTarget2, exitTarget, exitTarget2, dumelCheatPos,
               cheatGirlExit, doorTween, bottles),
        OPTIONAL(canvasFade, chat1, chat2, chatExtraDrink, chatBubble, dumelBubble, randGirlChatBubble1,
                 randGirlChatBubble2, chatBubble2Drinks, maGirl, boyHuman, drinkGirl, cheatGirl, cam2, cam3, cam4,
                 cam5, cam6, upstairsCamFirst, upstairsCam, failCam1, failCam2, target2, target3, girlTarget,
                 girlTarget2, drinkGirlTarget, getDrinkTarget, gotDrinkTarget, drinkGirlGotDrinkTarget,
                 upstairsTarget1, upstairsTarget2, exitTarget, exitTarget2, dumelCheatPos, cheatGirlExit, doorTween,
                 bottles),
        METHODS(MoveDumel, GoGetDrinks, DrinkIDontCare, GiveBlueberry, GiveStrawberry, GoUpstairs, BeCool, SetStageUI))
