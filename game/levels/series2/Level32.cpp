/*
 * Runs the campfire as a chain of short routines, each ending at a chat box whose buttons call the
 * next public method. The first dare, by either route, ends in TruthOrDare2ndPart, which is also
 * where a rewind enters from Awake. Her turn then branches into truth or dare, and the answers
 * that pass share one routine leading to WalkTogether, Kiss and the end of the level. Stages are
 * closed with EndStage when an answer counts and reopened with BeginStage when the next question
 * comes up, so the order of those calls keeps the stage row in step.
 */
#include "game/levels/series2/Level32.h"

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

using LevelKit::Hide;
using LevelKit::HideBubble;
using LevelKit::Line;
using LevelKit::SetActive;
using LevelKit::Show;
using LevelKit::ShowBubble;
using LevelKit::ShowLine;

namespace {

// "X says T" here also brings the bubble back to its main line.
void Says(const engine::Ref<SimpleCanvasGroupFade>& bubble, const std::string& text) {
    ShowLine(bubble, Line::Main);
    LevelKit::Say(bubble, text);
}

// Two overloads because the bodies differ: a Human carries its animator as a field, while
// nakedGirl is a plain object whose animator is looked up as a component. Both give null when
// nothing is set, and the callers below test for that.
engine::Animator* AnimatorOf(const engine::Ref<Human>& who) { return who ? who->animator.Get() : nullptr; }

engine::Animator* AnimatorOf(const engine::Ref<engine::Object>& body) {
    return body ? body->GetComponent<engine::Animator>() : nullptr;
}

void CrossFade(const engine::Ref<Human>& who, const char* state, float duration, int layer = -1, float offset = 0) {
    if (auto* a = AnimatorOf(who)) a->CrossFade(state, duration, layer, offset);
}

void Trigger(const engine::Ref<Human>& who, const char* name) {
    if (auto* a = AnimatorOf(who)) a->SetTrigger(name);
}

// With no animator to look at, the head keeps the target it has.
void LookAtAnimator(const engine::Ref<Human>& who, engine::Animator* at) {
    if (!who || !at) return;
    if (auto* look = who->gameObject().GetComponent<HeadLookAt>()) look->LookAtTo(at);
}

// Stopped and pinned for the kiss: no walk, no physics, no root motion, at the mark.
void PinAt(const engine::Ref<Human>& who, const engine::Ref<engine::Transform>& mark) {
    if (!who) return;
    who->StopMoving();
    // Nothing later in this level undoes the pin, so it suits only someone who has no more walking
    // to do.
    if (auto* body = who->gameObject().GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    // Without a mark the person is still pinned, just where they stand.
    if (mark) {
        who->transform().SetPosition(mark->position());
        who->transform().SetRotation(mark->rotation());
    }
    if (auto* a = AnimatorOf(who)) a->applyRootMotion = false;
}

// Turns a camera about its own current pose: the yaw is replaced, the roll kept, and the pitch
// replaced only when x is zero or more. TurnLocal(p1Cam, 265, 3.5f, 21.4f) goes to pitch 21.4 and
// yaw 265, while the default of -1 means "keep the pitch", so a negative pitch cannot be asked for
// here.
void TurnLocal(const engine::Ref<engine::Object>& cam, float yAngle, float seconds, float x = -1) {
    if (!cam) return;
    glm::vec3 e = cam->transform().localEulerAngles();
    if (x >= 0) e.x = x;
    e.y = yAngle;
    engine::Tweens::LocalRotate(cam->transform(), e, seconds);
}

}  // namespace

void Level32::Awake() {
    // The flag is read once and kept, so that Start takes the same branch as Awake. After a rewind
    // the opening and the first dare are skipped and the heroine's turn starts directly.
    rewound_ = *GameLoop::Rewind;
    if (!rewound_) return;
    TruthOrDare2ndPart();
    StartRoutine(SkipFirstStage());
}

// Closes the first stage, which a rewind does not play. The wait lets Start call SetStageUI before
// the stage is ended, and it is still over well before SecondTurn opens the next stage after its
// one second.
engine::Routine Level32::SkipFirstStage() {
    co_await engine::EndOfFrame();
    StageUI::EndStage(false, false);
}

void Level32::Start() {
    // Awake has already started the heroine's turn, so only the stage row is set up; running
    // Opening as well would play two scripts over the same bubbles and cameras.
    if (rewound_) {
        SetStageUI();
        return;
    }
    LevelBase::Start();
    StartRoutine(Opening());
}

void Level32::FadeToClear() {
    if (canvasFade) canvasFade->FadeToClear();
}

engine::Routine Level32::Opening() {
    co_await engine::WaitSeconds(2.5f);
    SetActive(closerCam, true);
    co_await engine::WaitSeconds(2.5f);
    SetActive(bottleCam, true);
    co_await engine::WaitSeconds(1.5f);
    SetActive(p1Cam, true);
    ShowBubble(myGirlBubble, 0.5f);
    LevelKit::LookAtTo(myGirl, friendGirl);
    LevelKit::LookAtTo(friendBoy, friendGirl);
    LevelKit::LookAtTo(friendGirl, myGirl);
    co_await engine::WaitSeconds(2);
    HideBubble(myGirlBubble);
    // Gives the bubble time to go before its line is switched, so the words do not change while it
    // is still fading. SecondTurn does the same with the boyfriend's bubble.
    co_await engine::WaitSeconds(0.26f);
    ShowLine(myGirlBubble, Line::Alternative);
    ShowBubble(myGirlBubble, 0);
    co_await engine::WaitSeconds(2);
    HideBubble(myGirlBubble);
    ShowLine(friendGirlBubble, Line::Alternative);
    ShowBubble(friendGirlBubble, 0);
    SetActive(friendGirlZoomCam, true);
    Show(chat1, 1);
    co_await engine::WaitSeconds(1.5f);
    SetActive(friendGirlZoomCam, false);
}

// ---- the girlfriend's dare ----

void Level32::RunNaked() {
    // Hides nothing itself: chat1 and the bubble go away in RunNakedReward, which runs only when
    // the action passed here is called.
    LevelKit::RewardedOrReview(*this, kRunPlacement, chat1, engine::Action(this, [this] { RunNakedReward(); }));
}

void Level32::RunNakedReward() {
    Hide(chat1);
    HideBubble(friendGirlBubble);
    SetActive(friendGirlZoomCam, true);
    StartRoutine(Run());
}

engine::Routine Level32::Run() {
    co_await engine::WaitSeconds(0.25f);
    Says(friendGirlBubble, badText);
    LookAtAnimator(myGirl, AnimatorOf(nakedGirl));
    LookAtAnimator(friendBoy, AnimatorOf(nakedGirl));
    co_await engine::WaitSeconds(1.5f);
    SetActive(friendGirlZoomCam, false);
    HideBubble(friendGirlBubble);
    Trigger(friendGirl, "Move");
    // The two bodies are exchanged in the callback, so the girlfriend vanishes and nakedGirl
    // appears in one step.
    LevelKit::BlackThen(canvasFade, 0.5f, engine::Action(this, [this] {
                            if (friendGirl) friendGirl->gameObject().SetActive(false);
                            SetActive(nakedGirl, true);
                            FadeToClear();
                            if (p1Cam) TurnLocal(p1Cam, 265, 3.5f, 21.4f);
                        }));
    // Counted from the first fade's start.
    co_await engine::WaitSeconds(3);
    LevelKit::BlackThen(canvasFade, 0.5f, engine::Action(this, [this] {
                            FadeToClear();
                            if (Human* body = nakedGirl ? nakedGirl->GetComponent<Human>() : nullptr) {
                                body->StopMoving();
                                // The girlfriend's object is inactive by now, but her transform
                                // still marks her seat, and the running body uses it as the place
                                // to return to.
                                if (friendGirl) body->MoveTo(&friendGirl->transform(), 0.6f, false, 0, nullptr, 1);
                            }
                            TurnLocal(p1Cam, 256, 5);
                        }));
    co_await engine::WaitSeconds(3);
    StageUI::EndStage(true, false);
    LevelKit::BlackThen(canvasFade, 0.5f, engine::Action(this, [this] {
                            FadeToClear();
                            if (friendGirl) friendGirl->gameObject().SetActive(true);
                            SetActive(nakedGirl, false);
                            CrossFade(friendGirl, "Sitting Ground Pose Def", 0.075f);
                            // Called from within the callback, so the bottles are swapped together
                            // with the bodies rather than in plain view afterwards.
                            TruthOrDare2ndPart();
                        }));
}

void Level32::DanceForMe() {
    Hide(chat1);
    HideBubble(friendGirlBubble);
    StartRoutine(Dance());
}

// The dance begins 2.25 s after the click (0.25 + 1.5 + 0.25 + 0.25) and lasts 7 s, so the stage
// passes at 9.25 s.
engine::Routine Level32::Dance() {
    co_await engine::WaitSeconds(0.25f);
    ShowLine(friendGirlBubble, Line::SecondAlternative);
    ShowBubble(friendGirlBubble, 0);
    SetActive(p2Cam, true);
    TurnLocal(p2Cam, 183, 1.5f);
    co_await engine::WaitSeconds(1.5f);
    HideBubble(friendGirlBubble);
    co_await engine::WaitSeconds(0.25f);
    if (p2Cam) engine::Tweens::LocalMoveY(p2Cam->transform(), 7, 1);
    Trigger(friendGirl, "Move");
    co_await engine::WaitSeconds(0.25f);
    CrossFade(friendGirl, "Dancing Twerk", 0.075f, 0, 0.15f);
    if (friendGirl) {
        // Head tracking is turned off first, so that it does not work against the dance animation.
        LevelKit::HeadLookOff(friendGirl);
        // The spot and the facing are fixed numbers, not a scene mark; if the campfire is moved in
        // the scene, they have to be changed here too.
        engine::Tweens::Move(friendGirl->transform(), glm::vec3(11.8f, 1.7f, 7.44f), 0.4f);
        engine::Tweens::Rotate(friendGirl->transform(), glm::vec3(0, -80, 0), 0.4f);
    }
    co_await engine::WaitSeconds(7);
    StageUI::EndStage(true, true);
    CrossFade(friendGirl, "Sitting Ground Pose Def", 0.075f);
    if (friendGirl) engine::Tweens::Rotate(friendGirl->transform(), glm::vec3(0, 47.54f, 0), 0.4f);
    TruthOrDare2ndPart();
}

// ---- the heroine's turn ----

void Level32::TruthOrDare2ndPart() {
    // Common entry to the second stage for the run, the dance and the rewind, so whatever that
    // stage needs must be set from here on and not in the routes leading to it.
    SetActive(bottle1, false);
    SetActive(bottle2, true);
    StartRoutine(SecondTurn());
}

engine::Routine Level32::SecondTurn() {
    co_await engine::WaitSeconds(1);
    StageUI::BeginStage(false);
    // The run leaves p1Cam on and the dance p2Cam; both are switched off because this routine does
    // not know which route came before.
    SetActive(p1Cam, false);
    SetActive(p2Cam, false);
    co_await engine::WaitSeconds(2.5f);
    SetActive(closerCam2, true);
    // The close-up is raised and turned for the question, then eased back to where it was. The
    // pose is kept in world values, so it comes back whatever the camera hangs under.
    float rememberedY = 0;
    // glm takes w first, so this is the identity rotation. It matters only when closerCam2 is
    // empty, and then the restoring block below is skipped as well.
    glm::quat rememberedRotation{1, 0, 0, 0};
    if (closerCam2) {
        engine::Transform& t = closerCam2->transform();
        rememberedY = t.position().y;
        rememberedRotation = t.rotation();
        const glm::vec3 local = t.localEulerAngles();
        t.SetEulerAngles(glm::vec3(local.x, 150, local.z));
        glm::vec3 p = t.position();
        p.y = 5;
        t.SetPosition(p);
    }
    ShowBubble(friendBoyBubble, 0);
    LevelKit::LookAtTo(friendBoy, myGirl);
    co_await engine::WaitSeconds(1.5f);
    HideBubble(friendBoyBubble);
    LevelKit::LookAtTo(myGirl, friendBoy);
    co_await engine::WaitSeconds(0.26f);
    ShowLine(friendBoyBubble, Line::Alternative);
    ShowBubble(friendBoyBubble, 0);
    Show(chat2, 1);
    // The remembered values live in the routine's frame and so survive the waits. The raised pose
    // is held for 1.76 s (1.5 + 0.26) and then eased back over 2 s.
    if (closerCam2) {
        engine::Tweens::MoveY(closerCam2->transform(), rememberedY, 2);
        engine::Tweens::RotateQuaternion(closerCam2->transform(), rememberedRotation, 2);
    }
}

void Level32::Truth() {
    HideBubble(friendBoyBubble);
    Hide(chat2);
    // Closes the stage SecondTurn opened. TruthQuestion opens the next one 0.4 s later, so this
    // call must come before the routine reaches its BeginStage.
    StageUI::EndStage(true, false);
    StartRoutine(TruthQuestion());
}

engine::Routine Level32::TruthQuestion() {
    co_await engine::WaitSeconds(0.4f);
    ShowLine(friendBoyBubble, Line::SecondAlternative);
    ShowBubble(friendBoyBubble, 0);
    Show(chat3, 1);
    StageUI::BeginStage(false);
}

void Level32::Dare() {
    // As with the first dare, chat2 stays up until the reward action runs; only DareReward closes
    // the stage.
    LevelKit::RewardedOrReview(*this, kDarePlacement, chat2, engine::Action(this, [this] { DareReward(); }));
}

void Level32::DareReward() {
    HideBubble(friendBoyBubble);
    Hide(chat2);
    StageUI::EndStage(true, false);
    StartRoutine(KissDare());
}

engine::Routine Level32::KissDare() {
    co_await engine::WaitSeconds(0.5f);
    Says(friendBoyBubble, kissText);
    Show(chat4, 1);
    StageUI::BeginStage(false);
}

// Three answers share one routine and differ in the chat box to close, the boyfriend's reply and
// the flag handed to EndStage. KissYou and ImShy both pass false, so the two differ in words
// alone.
void Level32::YesIm() { StartRoutine(Answer(chat3, guessText, true)); }
void Level32::KissYou() { StartRoutine(Answer(chat4, braveText, false)); }
void Level32::ImShy() { StartRoutine(Answer(chat4, shyText, false)); }

// The box and the text are taken by value because the routine goes on after its caller has
// returned; a reference to a temporary would dangle after the first wait.
engine::Routine Level32::Answer(engine::Ref<ChatBox> box, std::string text, bool yes) {
    HideBubble(friendBoyBubble);
    Hide(box);
    co_await engine::WaitSeconds(0.5f);
    Says(friendBoyBubble, text);
    co_await engine::WaitSeconds(1.5f);
    HideBubble(friendBoyBubble);
    StageUI::EndStage(true, yes);
    co_await engine::WaitSeconds(0.25f);
    WalkTogether();
}

void Level32::HellNo() { StartRoutine(Refuse()); }

// The one answer that fails the level, 3 s after the click (0.5 + 2.5). The stage is failed before
// the level is.
engine::Routine Level32::Refuse() {
    HideBubble(friendBoyBubble);
    Hide(chat3);
    co_await engine::WaitSeconds(0.5f);
    if (friendBoy) friendBoy->CryEffects();
    Says(friendBoyBubble, dontPlayText);
    co_await engine::WaitSeconds(2.5f);
    if (myGirl) myGirl->CryEffects();
    StageUI::FailStage();
    GameLoop::LevelFail();
}

// ---- the walk, the kiss and the darts ----

void Level32::WalkTogether() { StartRoutine(WalkTogetherRoutine()); }

engine::Routine Level32::WalkTogetherRoutine() {
    // Only the text is set, without choosing a line: coming from Answer, Says has already put this
    // bubble on its main line.
    if (friendBoyBubble)
        if (auto* chat = friendBoyBubble->gameObject().GetComponent<ChatBubble>()) chat->SetText(walkText);
    ShowBubble(friendBoyBubble, 0);
    co_await engine::WaitSeconds(2.5f);
    HideBubble(friendBoyBubble);
    Says(myGirlBubble, loveToText);
    if (hearts) hearts->Play();
    co_await engine::WaitSeconds(2);
    if (hearts) hearts->Stop();
    HideBubble(myGirlBubble);
    SetActive(walkTogetherCam, true);
    if (myGirl && walkTargetGirl) myGirl->MoveTo(walkTargetGirl.Get(), 0.5f);
    if (friendBoy && walkTargetBoy) friendBoy->MoveTo(walkTargetBoy.Get(), 0.5f);
    LevelKit::BlackThen(canvasFade, 2.5f, engine::Action(this, [this] {
                            // The kiss is started ahead of the fade back, so that both are put on
                            // their marks before the picture clears.
                            KissAndGetArrow();
                            FadeToClear();
                        }));
}

void Level32::KissAndGetArrow() { StartRoutine(Kiss()); }

// Times from the start: the first dart at 0.5 s, the boyfriend asleep at 2, the heroine's panic at
// 2.5, her own dart at 4.5, and at 5.7 she falls asleep and the last fade begins.
engine::Routine Level32::Kiss() {
    PinAt(myGirl, girlKissPos);
    PinAt(friendBoy, boyKissPos);
    SetActive(kissCam, true);
    CrossFade(myGirl, "Kiss", 0.25f, 0, 0);
    if (friendBoy) friendBoy->StopRunningAnims();
    co_await engine::WaitSeconds(0.5f);
    LevelKit::ShootDart(blowGun2, LevelKit::BoneOf(friendBoy, "RightShoulder"), 1.2f);
    co_await engine::WaitSeconds(1.5f);
    LevelKit::HeadLookOff(friendBoy);
    CrossFade(friendBoy, "Sleeping Idle", 0.1f, 0, 0);
    co_await engine::WaitSeconds(0.5f);
    if (myGirl) myGirl->Panic(nullptr);
    LevelKit::HeadLookOff(myGirl);
    if (myGirlBubble)
        if (auto* chat = myGirlBubble->gameObject().GetComponent<ChatBubble>()) chat->SetOffset(glm::vec3(0.4f, 4.2f, 0));
    Says(myGirlBubble, whatText);
    co_await engine::WaitSeconds(2);
    LevelKit::ShootDart(blowGun, LevelKit::BoneOf(myGirl, "Neck"), 1);
    co_await engine::WaitSeconds(0.7f);
    // The part is found by its position among blowGun's children, so reordering them in the scene
    // hides something else.
    if (blowGun)
        if (engine::Transform* part = blowGun->transform().GetChild(1)) part->gameObject().SetActive(false);
    HideBubble(myGirlBubble);
    co_await engine::WaitSeconds(0.5f);
    CrossFade(myGirl, "Sleeping Idle", 0.1f, 0, 0);
    LevelKit::BlackThen(canvasFade, 1.5f, engine::Action(this, [this] {
                            SetActive(indianSet, true);
                            engine::Transform* tilt = indianSet ? indianSet->transform().GetChild(0) : nullptr;
                            if (tilt) {
                                glm::vec3 e = tilt->localEulerAngles();
                                e.x = -15;
                                // The level ends when the tilt is done, 3.5 s after this point
                                // (1.5 delay + 2 turning). Ending it here directly would cut the
                                // view of the set short.
                                engine::Tweens::LocalRotate(*tilt, e, 2).SetDelay(1.5f).OnComplete(
                                    engine::Action(this, [] { GameLoop::LevelEnd(); }));
                            } else {
                                // With no child to tilt there is no tween to wait for, so the
                                // level is ended at once; otherwise it would hang on this scene.
                                GameLoop::LevelEnd();
                            }
                            FadeToClear();
                        }));
}

REFLECT(Level32, BASE(LevelBase),
        FIELDS(friendGirl, friendBoy, otherBoy, nakedGirl, myGirlBubble, friendGirlBubble, friendBoyBubble, chat1, chat2,
               chat3, chat4, closerCam, closerCam2, bottleCam, p1Cam, p2Cam, friendGirlZoomCam, walkTogetherCam, kissCam,
               bottle1, bottle2, hearts, blowGun, blowGun2, indianSet, walkTargetGirl, walkTargetBoy, girlKissPos,
               boyKissPos, badText, guessText, walkText, loveToText, dontPlayText, kissText, braveText, shyText,
               whatText),
        OPTIONAL(otherBoy, hearts),
        METHODS(RunNaked, DanceForMe, Truth, Dare, YesIm, HellNo, KissYou, ImShy, RunNakedReward, DareReward,
                TruthOrDare2ndPart, KissAndGetArrow, WalkTogether, SetBadText, SetGuessText, SetWalkText, SetLoveToText,
                SetDontPlayText, SetKissText, SetBraveText, SetShyText, SetWhatText))
