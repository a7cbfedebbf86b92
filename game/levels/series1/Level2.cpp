/*
 * Runs a two-stage scene in which public methods start short timed routines. Scene2NotScared
 * closes the first stage and PushBully opens the second; there, naming leads through NamingDone to
 * one of two answers, and both of them leave through GoToSchool. Scene2Lame and Scene2LameBoy end
 * in FailHere instead. When GameLoop::Rewind is set, Awake arranges the scene as it stands after
 * the bully, and Start marks the first stage as passed instead of playing it.
 */
#include "game/levels/series1/Level2.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "game/characters/BoundTransform.h"
#include "game/characters/Human.h"
#include "game/characters/VirtualCamera.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

namespace {
// Used by PushBully's tween and by the rewind in Awake, so both ways into the second stage leave
// the bully on the same spot.
const glm::vec3 kBullyPushedTo{-8.07f, 0, 40.07f};
const glm::vec3 kKickedTo{-7.79f, 0, 44.244f};

// Null stands both for an unset reference and for an object without a Human, so callers need one
// test.
Human* HumanOn(const engine::Ref<engine::Transform>& t) { return t ? t->gameObject().GetComponent<Human>() : nullptr; }

// Strips spaces only; tabs and inner spaces stay. For " ab c " the first kept index is 1 and the
// last is 4, so 4 - 1 + 1 = 4 characters remain: "ab c". Text made of spaces alone gives an empty
// string.
std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}
}  // namespace

std::string Level2::FormatName(const std::string& format, const std::string& name) {
    std::string out = format;
    // The search goes on behind the inserted name, so a name that itself contains "{0}" is not
    // expanded again and the loop ends. With "Hi {0}!" and the name "{0}x", the match is at 3 and
    // the next search starts at 7, on the "!".
    for (auto at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + name.size()))
        out.replace(at, 3, name);
    return out;
}

void Level2::Awake() {
    // Kept in a member because Start, which runs later, has to take the branch that matches what
    // was done here.
    rewinding_ = *GameLoop::Rewind;
    if (!rewinding_) return;
    // Back in stage 2: the bully is already pushed aside and the boy is on his way.
    if (activeHuman) {
        // Stopped before being placed, so that a walk in progress can't carry her away from
        // target2.
        activeHuman->StopMoving();
        activeHuman->SetOnReachEvent(notScaredOnReachEvent);
        LevelKit::Place(&activeHuman->transform(), target2.Get());
    }
    if (bullyGirl) bullyGirl->SetPosition(kBullyPushedTo);
    // Fired by hand: she is placed here, not walked, while in normal play the event is set to come
    // at the end of her MoveTo.
    notScaredOnReachEvent.Invoke();
    if (midCam) {
        midCam->SetActive(true);
        if (auto* vc = midCam->GetComponent<VirtualCamera>()) vc->SetEnabled(true);
    }
}

void Level2::Start() {
    if (!rewinding_) {
        LevelKit::BeginStages(level, stage, stageCount);
        return;
    }
    // Stage 1 is lit without a report; stage 2 begins with its own code.
    LevelKit::SetUpStageRow(level, stage, stageCount);
    StageUI::EndStage(false, false);
    StageUI::BeginStage(false);
}

void Level2::Scene2NotScared(const engine::Boxed& target) {
    StageUI::EndStage(true, false);
    if (activeHuman) {
        activeHuman->MoveTo(BoundTransform(target), 0.5f);
        activeHuman->SetOnReachEvent(notScaredOnReachEvent);
    }
    StartRoutine(PushBully());
}

// The second stage begins as the push starts, bullyPushDelay after the choice. It waits neither
// for the 0.3 s tween nor for her arrival, and it begins even if no bully is set.
engine::Routine Level2::PushBully() {
    co_await engine::WaitSeconds(bullyPushDelay);
    if (bullyGirl)
        engine::Tweens::Move(*bullyGirl, kBullyPushedTo, kBullyPushSeconds).SetEase(engine::Ease::OutSine);
    StageUI::BeginStage(false);
}

void Level2::Scene2Lame() { StartRoutine(BackDown()); }

// The bully kicks at 0.5 s, she is thrown to kKickedTo at 1.5 s, and the level fails at 3.5 s. Her
// own kick depends on SoftFightEnabled; the outcome doesn't.
engine::Routine Level2::BackDown() {
    co_await engine::WaitSeconds(0.5f);
    if (Human* bully = HumanOn(bullyGirl)) bully->Kick(true);
    if (*RemoteConfig::SoftFightEnabled && activeHuman) activeHuman->Kick(true);
    co_await engine::WaitSeconds(1);
    if (activeHuman) engine::Tweens::Move(activeHuman->transform(), kKickedTo, 0.25f);
    co_await engine::WaitSeconds(2);
    LevelKit::FailHere();
}

void Level2::ShowInputPanel() {
    LevelKit::HideBubble(boyBubble, 0);
    engine::CanvasGroup* panel = nameBox.Get();
    if (!panel) {
        engine::Log::Warning("Level2: no name box set, so the name panel is not shown");
        return;
    }
    engine::Transform& t = panel->transform();
    // Set to zero before the object is activated, so the panel never shows at full size before it
    // grows. OutBack carries the scale a little past 1 before it settles.
    t.localScale = glm::vec3(0);
    panel->gameObject().SetActive(true);
    panel->interactable = true;
    panel->blocksRaycasts = true;
    engine::Tweens::Fade(*panel, 1, kPanelSeconds).SetEase(engine::Ease::OutBack);
    engine::Tweens::Scale(t, 1.0f, kPanelSeconds).SetEase(engine::Ease::OutBack);
}

void Level2::SubmitButton() {
    // Leaving the field delivers its text through its end of edit.
    if (inputField && inputField->isFocused()) inputField->EndEdit();
    if (engine::CanvasGroup* panel = nameBox.Get()) {
        panel->interactable = false;
        panel->blocksRaycasts = false;
        engine::Tweens::Fade(*panel, 0, kPanelSeconds).SetEase(engine::Ease::InBack);
        engine::Tweens::Scale(panel->transform(), 0.0f, kPanelSeconds).SetEase(engine::Ease::InBack);
    }
    // If the end of edit above has already reached NamingDone, nameSet is true and this is
    // skipped. Otherwise the current player name stands in, so the talk goes on even when the
    // field had no focus.
    if (!nameSet) NamingDone(GameLoop::PlayerName());
}

void Level2::NamingDone(const std::string& name) {
    // Once per scene, however the edit ends: a second end of edit would ask again.
    if (nameSet) return;
    nameSet = true;
    const std::string trimmed = Trimmed(name);
    // A blank entry keeps the stored name. The bubble is then built from GameLoop::PlayerName(),
    // so it shows the name actually in use and not the raw input.
    if (!trimmed.empty()) GameLoop::SetPlayerName(trimmed);
    SetBubbleText(FormatName(askMyNameText, GameLoop::PlayerName()), true);
    LevelKit::ShowBubble(boyBubble, 1);
    LevelKit::Show(chatNew, 2);
}

void Level2::SetBubbleText(const std::string& text, bool defaultText) {
    if (!boyBubble) return;
    if (auto* bubble = boyBubble->gameObject().GetComponent<ChatBubble>()) {
        if (defaultText) bubble->SetDefaultText();
        bubble->SetText(text);
    }
}

void Level2::DontCare() {
    LevelKit::Hide(chatNew);
    LevelKit::HideBubble(boyBubble);
    StartRoutine(BoyAnswer(myNameLiamBadText, true));
}

void Level2::AskName() {
    LevelKit::Hide(chatNew);
    LevelKit::HideBubble(boyBubble);
    StartRoutine(BoyAnswer(myNameLiamGoodText, false));
}

// The text is taken by value because the routine outlives the call that started it. The answer
// shows at 0.25 s, the exit starts at 2.25 s and the bubble goes at 2.75 s, when they are already
// on their way.
engine::Routine Level2::BoyAnswer(std::string text, bool cries) {
    co_await engine::WaitSeconds(0.25f);
    SetBubbleText(text, false);
    LevelKit::ShowBubble(boyBubble, 0.25f);
    if (cries && boyHuman) boyHuman->Cry();
    co_await engine::WaitSeconds(2);
    if (cries && boyHuman) boyHuman->StopCryingEffects();
    GoToSchool(schoolTarget.Get());
    co_await engine::WaitSeconds(0.5f);
    LevelKit::HideBubble(boyBubble);
}

// Goes straight to the exit, without the answer routine. The target is stored as well, so a later
// BoyAnswer would use it too.
void Level2::Scene2WalkWithMe(const engine::Boxed& target) {
    schoolTarget = BoundTransform(target);
    GoToSchool(schoolTarget.Get());
}

// Without a target only her walk is left out: the stage still ends and the next level still
// follows, so the game doesn't get stuck here.
void Level2::GoToSchool(engine::Transform* target) {
    StageUI::EndStage(true, false);
    if (!target) engine::Log::Warning("Level2: no school target set, so the pair does not walk off");
    if (activeHuman && target) {
        activeHuman->MoveTo(target, 0.5f);
        activeHuman->SetOnReachEvent(walkWithmeOnReachEvent);
    }
    if (boyHuman && boyHumanTarget) boyHuman->MoveTo(boyHumanTarget.Get(), 0.475f, false, 1);
    LevelKit::NextLevelAfterBlack(*this, canvasFade, 5);
}

void Level2::Scene2LameBoy() {
    if (boyHuman) {
        boyHuman->Cry();
        if (boyHumanTarget) boyHuman->MoveTo(boyHumanTarget.Get(), 1, true, 2);
    }
    if (activeHuman && boyHuman) activeHuman->YellTo(&boyHuman->transform());
    StartRoutine(ScareBoy());
}

// boyText appears at 0.5 s and the level fails at 2.5 s, whether or not the boy has reached his
// target.
engine::Routine Level2::ScareBoy() {
    co_await engine::WaitSeconds(0.5f);
    LevelKit::SetActive(boyText, true);
    co_await engine::WaitSeconds(2);
    LevelKit::FailHere();
}

// The text setters are listed so that the lines can be supplied by method name. nameSet and
// rewinding_ are left out: they are running state, not scene data.
REFLECT(Level2,
        FIELDS(level, stage, stageCount, activeHuman, boyHuman, bullyGirl, boyHumanTarget, target2, schoolTarget, midCam,
               canvasFade, nameBox, inputField, boyBubble, chatNew, boyText, notScaredOnReachEvent,
               walkWithmeOnReachEvent, bullyPushDelay, whatsYourNameText, askMyNameText, myNameLiamBadText,
               myNameLiamGoodText),
        OPTIONAL(activeHuman, boyHuman, bullyGirl, boyHumanTarget, target2, schoolTarget, midCam, canvasFade, nameBox,
                 inputField, boyBubble, chatNew, boyText),
        METHODS(Scene2NotScared, Scene2Lame, ShowInputPanel, SubmitButton, NamingDone, DontCare, AskName,
                Scene2WalkWithMe, Scene2LameBoy, SetWhatsYourNameText, SetAskMyNameText, SetMyNameLiamBadText,
                SetMyNameLiamGoodText))
