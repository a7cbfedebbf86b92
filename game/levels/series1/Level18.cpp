/*
 * Plays one of two stories, chosen by the integer stored under kChoiceKey: 1 gives the time
 * machine trip, and any other value, or no stored value, gives the clone story. The clone story
 * writes 1 to that key before it reloads the level, so the next Start takes the other branch. The
 * trip's opening stops at a chat box; Return2DaysBefore and Check100YearsLater carry it on, both
 * through Travel. Walk callbacks then play the departure, while a separate timer decides when the
 * level ends.
 */
#include "game/levels/series1/Level18.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/store/Prefs.h"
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

using LevelKit::HideBubble;
using LevelKit::SetActive;
using LevelKit::ShowBubble;

void Level18::Start() {
    LevelKit::SetUpStageRow(level, stage, stageCount);
    if (engine::Prefs::GetInt(kChoiceKey, 0) == 1) {
        StageUI::BeginStage(true);
        SetActive(timeMachineObj, true);
        if (lightMaterial) {
            // Same colour as kTravelTint with alpha 0. The flash in OnTravelPoint therefore
            // changes alpha alone, from 0 to 0.35 and back, and this value is what it returns to.
            engine::Color clear = kTravelTint;
            clear.a = 0;
            lightMaterial->SetColor(kTintProperty, clear);
        }
        StartRoutine(TimeMachineOpening());
    } else {
        SetActive(cloneObj, true);
        StartRoutine(CloneStory());
    }
}

// The first line shows at 1 s and goes at 3 s; the second line and the choice come at 3.5 s, after
// the camera change.
engine::Routine Level18::TimeMachineOpening() {
    co_await engine::WaitSeconds(1);
    ShowBubble(geniusBubble, 0);
    co_await engine::WaitSeconds(2);
    HideBubble(geniusBubble);
    SetActive(timeCam, true);
    co_await engine::WaitSeconds(0.5f);
    if (ChatBubble* b = LevelKit::BubbleOf(geniusBubble)) b->SetSecondAlternativeText();
    ShowBubble(geniusBubble, 0);
    LevelKit::Show(chat1, 1);
}

engine::Routine Level18::CloneStory() {
    co_await engine::WaitSeconds(1);
    ChatBubble* genius = LevelKit::BubbleOf(geniusBubble);
    if (genius) genius->SetAlternativeText();
    ShowBubble(geniusBubble, 0);
    co_await engine::WaitSeconds(2);
    HideBubble(geniusBubble);
    co_await engine::WaitSeconds(0.5f);
    if (geniusBoy && maGirl) geniusBoy->TalkTo(&maGirl->transform());
    // The bubble is looked up again after each wait instead of keeping the raw pointer, since the
    // scene can change while the routine is suspended. SetText comes last, so the scene's own text
    // is what stays in the bubble.
    if ((genius = LevelKit::BubbleOf(geniusBubble))) {
        genius->SetDefaultText();
        genius->SetText(sthWrongText);
    }
    ShowBubble(geniusBubble, 0);
    SetActive(cloneCam, true);
    co_await engine::WaitSeconds(1);
    ShowBubble(cloneBubble, 0);
    co_await engine::WaitSeconds(2);
    SetActive(whidCam, true);
    ShowBubble(maGirlBubble, 0.25f);
    if (maGirl) {
        maGirl->Panic(nullptr);
        maGirl->CryEffects();
    }
    co_await engine::WaitSeconds(2);
    if (maGirl) maGirl->Cry();
    co_await engine::WaitSeconds(1.5f);
    SetActive(whidCam, false);
    HideBubble(maGirlBubble);
    if ((genius = LevelKit::BubbleOf(geniusBubble))) genius->SetText(waitText);
    ShowBubble(geniusBubble, 0.25f);
    // Must be stored before the reload below, because Start reads it to pick the story. From here
    // on a restart of the level also opens on the trip.
    engine::Prefs::SetInt(kChoiceKey, 1);
    // The level number is unchanged, so this loads level 18 again, now as the trip.
    LevelKit::BlackThen(canvasFade, 2.5f, engine::Action(this, [] { GameLoop::LoadLevel(); }));
}

void Level18::Return2DaysBefore() {
    LevelKit::Hide(chat1);
    HideBubble(geniusBubble);
    Travel(true);
    StageUI::EndStage(true, false);
}

// Travel(false) starts no success timer. The same kTravelEndDelay goes to LoadAfterBlack instead,
// so both outcomes leave the departure the same time.
void Level18::Check100YearsLater() {
    LevelKit::Hide(chat1);
    HideBubble(geniusBubble);
    Travel(false);
    LevelKit::LoadAfterBlack(*this, canvasFade, kTravelEndDelay, kFailScene);
}

// The two walks are independent: each arrival triggers its own part, in whichever order they come.
void Level18::Travel(bool success) {
    SetActive(timeCam2, true);
    LevelKit::Walk(maGirl, travelPoint, engine::Action(this, [this] { OnTravelPoint(); }));
    LevelKit::Walk(geniusBoy, geniusButtonsTarget, engine::Action(this, [this] { OnButtons(); }));
    if (success) StartRoutine(EndAfterTravel());
}

// Counted from her arrival, the light rises from 1 s to 1.25 s and falls back by 1.5 s. Her
// shrinking and rising start at 1.25 s, so she vanishes from the peak of the flash; a change to
// one delay needs the other two changed as well.
void Level18::OnTravelPoint() {
    if (HeadLookAt* head = LevelKit::HeadOf(maGirl)) head->isActive = false;
    if (lightMaterial)
        DOMaterial(*lightMaterial, kTintProperty, kTravelTint, 0.25f, std::nullopt, false)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetDelay(1);
    if (!maGirl) return;
    engine::Tweens::Scale(maGirl->transform(), 0.0f, 0.25f).SetDelay(1.25f);
    engine::Tweens::MoveY(maGirl->transform(), 5, 0.25f).SetDelay(1.25f);
}

void Level18::OnButtons() {
    if (geniusBoy && geniusBoy->animator) geniusBoy->animator->CrossFade("Button Pushing", 0.1f, 0);
}

engine::Routine Level18::EndAfterTravel() {
    // Not tied to her arrival: the success comes on time even if she is still walking.
    co_await engine::WaitSeconds(kTravelEndDelay);
    GameLoop::LevelEnd();
}

engine::Tween Level18::DOMaterial(engine::Material& target, const std::string& paramName, engine::Color endValue,
                                  float duration, std::optional<engine::Ease> ease, bool snapping) {
    // The tween calls its lambdas after this function has returned, so they hold a Ref and a copy
    // of the name, not the caller's references. If the material is gone, reading gives a default
    // Color and writing does nothing.
    engine::Ref<engine::Material> material(&target);
    // Snapping rounds each channel to a whole number: kTravelTint's alpha of 0.35 would become 0,
    // which is why a fractional tint is passed with snapping off.
    auto snap = [snapping](engine::Color c) {
        if (!snapping) return c;
        return engine::Color{std::round(c.r), std::round(c.g), std::round(c.b), std::round(c.a)};
    };
    engine::Tween tween = engine::Tweens::To<engine::Color>(
        &target, [material, paramName] { return material ? material->GetColor(paramName) : engine::Color{}; },
        [material, paramName, snap](engine::Color c) {
            if (material) material->SetColor(paramName, snap(c));
        },
        endValue, duration);
    if (ease) tween.SetEase(*ease);
    return tween;
}

// A new scene field or bound method has to be added here by hand. Travel is public but is not in
// METHODS.
REFLECT(Level18,
        FIELDS(level, stage, stageCount, canvasFade, maGirl, geniusBoy, maGirlBubble, geniusBubble, cloneBubble,
               sthWrongText, waitText, chat1, cloneObj, timeMachineObj, lightMaterial, travelPoint,
               geniusButtonsTarget, timeCam, timeCam2, cloneCam, whidCam),
        OPTIONAL(canvasFade, maGirl, geniusBoy, maGirlBubble, geniusBubble, cloneBubble, chat1, cloneObj,
                 timeMachineObj, lightMaterial, travelPoint, geniusButtonsTarget, timeCam, timeCam2, cloneCam,
                 whidCam),
        METHODS(Return2DaysBefore, Check100YearsLater))
