/*
 * Turns the player's distance to a target into a 0 to 1 value once a frame, shows and hides the
 * bar, and plays the result of a decision. CustomBarSetter::Set hands over target and distances
 * through SetCalculations, which restarts the meter and the tracking routine, while a second
 * routine waits to call Show until the player is near enough. The tracker feeds TapTiming for as
 * long as it waits for input. For a new round SetCalculations clears stopOnZero and Show clears
 * decisionSet.
 */
#include "game/ui/CustomBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/TapTiming.h"
#include "game/characters/CharacterSetter.h"
#include "game/shell/GameLoop.h"

using engine::Boxed;
using QZGameBase::EventName;

namespace {
constexpr float kPi = 3.1415927f;
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

void Paint(const std::vector<engine::Ref<engine::Image>>& zone, const engine::Color& c) {
    for (const auto& image : zone)
        if (image) image->color = c;
}
}  // namespace

float CustomBar::ValueForDistance(float distance, float maxDistance, float buffer) {
    float span = maxDistance - buffer;
    // A bar with no rising stretch is simply off outside the buffer and full inside it.
    if (span <= 0.0f) return distance <= buffer ? 1.0f : 0.0f;
    // Distance is clamped to buffer..maxDistance first, so x stays within 0..1. With maxDistance
    // 10 and buffer 0.5, a distance of 5.25 gives x = 0.5 and a value of about 0.29, so most of
    // the rise comes close to the target.
    float x = 1.0f - std::min(std::max(distance, buffer) - buffer, span) / span;
    return 1.0f - std::cos(x * kPi / 2.0f);
}

// Both limits are exclusive: exactly 0.886 is grade 2 and exactly 0.48 is grade 3. With
// maxDistance 10 and buffer 0.5, grade 1 needs a distance under about 1.2 and grade 2 one under
// about 3.8.
int CustomBar::GradeFor(float val) {
    if (val > 0.886f) return 1;
    if (val > 0.48f) return 2;
    return 3;
}

void CustomBar::Awake() { Instance = engine::Ref<CustomBar>(this); }

void CustomBar::SetCalculations(engine::Transform* player, glm::vec3 target, float maxDistance, float buffer,
                                engine::SceneEvent<float>* customEventSet) {
    if (tapTiming) {
        tapTiming->Startover();  // which also opens the meter to input
        if (customEventSet) tapTiming->SetCustomDecisionCompleteEvent(*customEventSet);
    }
    // A request left from the last round would end this one at its first zero value, so StopOnZero
    // has to be called after SetCalculations.
    stopOnZero = false;
    // Only one tracker may feed the meter; an older one would keep writing values for its own
    // target.
    StopRoutine(tracking_);
    tracking_ = StartRoutine(Track(player, target, maxDistance, buffer));
}

engine::Routine CustomBar::Track(engine::Ref<engine::Transform> player, glm::vec3 target, float maxDistance,
                                 float buffer) {
    while (tapTiming && tapTiming->isWaitingInput) {
        if (!player) co_return;
        float value = ValueForDistance(glm::distance(player->position(), target), maxDistance, buffer);
        SetTapTimingValue(value);
        // The exact comparison works because at maxDistance and beyond the clamped ratio is
        // exactly 1, which makes x and the value exactly 0. The value is also 0 before the player
        // comes into range, so a flag set that early ends the round at once.
        if (value == 0.0f && stopOnZero) {
            stopOnZero = false;
            Hide(0.0f);
            // Without a decision the round still has to report one, so walking out of range counts
            // as a decision of 0.
            if (!decisionSet) InvokeEvent(EventName::TapTimingDecisionComplete, 0.0f);
            co_return;
        }
        co_await engine::EndOfFrame();
    }
}

void CustomBar::FadeGroups(float alpha) {
    for (engine::CanvasGroup* group : {GetComponent<engine::CanvasGroup>(), blackBG.Get()}) {
        if (!group) continue;
        // A fade still running on the group would pull its alpha against the new one.
        engine::Tweens::KillTarget(group);
        engine::Tweens::Fade(*group, alpha, 0.25f);
    }
}

void CustomBar::Show() {
    if (tapTo) tapTo->gameObject().SetActive(true);
    if (tapTiming) tapTiming->ActivateInput();
    decisionSet = false;
    Paint(red, engine::Color::White());
    Paint(yellow, engine::Color::White());
    Paint(green, engine::Color::White());
    if (compliment) {
        if (auto* group = compliment->GetComponent<engine::CanvasGroup>()) group->alpha = 0.0f;
        // Starts at 1 because child 0 is no grade caption and keeps its state.
        for (int i = 1; i < compliment->childCount(); ++i) compliment->GetChild(i)->gameObject().SetActive(false);
    }
    FadeGroups(1.0f);
    if (tapTo) {
        engine::Tweens::KillTarget(tapTo.Get());
        // The killed pulse may have stopped anywhere between 1 and 1.1, and the new one should
        // swing from 1.
        tapTo->localScale = glm::vec3(1.0f);
        engine::Tweens::Scale(*tapTo, 1.1f, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    // Removing first keeps a single registration when Show runs again before any touch.
    RemoveEvent(EventName::TouchBegin, BUS_LISTENER(HideTapTo));
    AddEvent(EventName::TouchBegin, BUS_LISTENER(HideTapTo));
}

void CustomBar::HideTapTo(const Boxed&) {
    // Unregisters before the tapTo check, so the listener goes after one touch even when there is
    // no hint.
    RemoveEvent(EventName::TouchBegin, BUS_LISTENER(HideTapTo));
    if (!tapTo) return;
    engine::Tweens::KillTarget(tapTo.Get());
    tapTo->gameObject().SetActive(false);
}

void CustomBar::Hide(float delay) {
    if (tapTiming) tapTiming->DeactivateInput();
    StartRoutine(HideAfter(delay));
}

engine::Routine CustomBar::HideAfter(float delay) {
    co_await engine::WaitSeconds(delay);
    FadeGroups(0.0f);
}

// Greys the two zones that were not hit and reveals the caption whose child index equals the
// grade. A value of 0.5 is grade 2: red and green turn grey, yellow stays white and child 2
// appears.
void CustomBar::DecisionComplete(float val) {
    decisionSet = true;
    int grade = GradeFor(val);
    if (grade != 3) Paint(red, kGrey);
    if (grade != 2) Paint(yellow, kGrey);
    if (grade != 1) Paint(green, kGrey);
    if (compliment)
        if (engine::Transform* caption = compliment->GetChild(grade)) caption->gameObject().SetActive(true);

    // Two yoyo loops go out and back, so each pointer ends at the scale it began with.
    for (const auto& p : pointer)
        if (p) engine::Tweens::Scale(*p, 1.35f, 0.175f).SetLoops(2, engine::LoopType::Yoyo).SetEase(engine::Ease::InSine);
    if (!compliment) return;
    engine::Transform& c = *compliment;
    if (auto* group = c.GetComponent<engine::CanvasGroup>()) {
        group->alpha = 0.0f;
        engine::Tweens::Fade(*group, 1.0f, 0.25f);
    }
    c.localScale = glm::vec3(1.2f);
    c.SetLocalEulerAngles({0, 0, 50});
    engine::Tweens::Scale(c, 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
    engine::Tweens::LocalRotate(c, {0, 0, 0}, 0.25f).SetEase(engine::Ease::OutBack);
}

void CustomBar::StopOnZero() { stopOnZero = true; }

// Moves both points from their begin offsets to the local origin as position goes from 0 to 1,
// leaving z alone. At 0.25 an offset of 100 becomes 75.
void CustomBar::SetBarPosition(float position) {
    float f = std::clamp(position, 0.0f, 1.0f);
    auto place = [f](const engine::Ref<engine::Transform>& t, glm::vec2 from) {
        if (!t) return;
        glm::vec2 p = from * (1.0f - f);
        t->localPosition.x = p.x;
        t->localPosition.y = p.y;
    };
    place(point1Transform, beginAnchorPos);
    place(point2Transform, endAnchorPos);
}

void CustomBar::SetTapTimingValue(float val) {
    if (tapTiming) tapTiming->CustomValueSet(val);
}

void CustomBar::SetText(const std::string& s) {
    if (!tapTo) return;
    if (auto* text = tapTo->GetComponentInChildren<engine::Text>(true)) text->SetText(s);
}

void CustomBar::SetEvent(engine::SceneEvent<float>* e) {
    if (tapTiming && e) tapTiming->SetCustomDecisionCompleteEvent(*e);
}

void CustomBar::StartOver() {
    if (tapTiming) tapTiming->Startover();
}

REFLECT(CustomBar, BASE(QZGameBase::ScriptBase),
        FIELDS(beginAnchorPos, endAnchorPos, point1Transform, point2Transform, tapTiming, red, yellow, green, pointer,
               compliment, tapTo, blackBG),
        METHODS(Show, Hide, DecisionComplete, StopOnZero, SetBarPosition, SetTapTimingValue, SetText, StartOver),
        OPTIONAL(point1Transform, point2Transform, compliment, tapTo, blackBG))

// ---- CustomBarSetter ----

float CustomBarSetter::ShowDistance(float maxDistance, int level) {
    // Level 10 shrinks the distance by about 3.2, so 10 becomes about 6.8. The sine peaks near
    // level 17; without the cap at 20 it would fall back towards 0 around level 33 and the
    // distance would grow again.
    float shrink = 4.0f * std::sin(static_cast<float>(std::min(level, 20)) * 0.06f * kPi / 2.0f);
    return std::max(maxDistance - shrink, 3.0f);
}

// Level and the shared distances are read once here, so later changes to them do not reach this
// setter.
void CustomBarSetter::Start() {
    currentDistanceMultiplier = ShowDistance(*MaxDistance * maxDistanceMultiplier, GameLoop::Level());
    currentBuffer = *Buffer * bufferMultiplier;
}

void CustomBarSetter::Set() {
    if (!*CharacterSetter::CharacterOptionClicked) return;
    if (!player) {
        engine::Object* current = CharacterSetter::CurrentChar->Get();
        if (current) player = &current->transform();
    }
    if (!player || !player->gameObject().activeInHierarchy() || !target) return;
    CustomBar* bar = CustomBar::Instance.get().Get();
    if (!bar) return;
    // The target's position is passed by value, so the tracker measures to where the target stands
    // now, while ShowWhenClose reads it anew each frame.
    bar->SetCalculations(player.Get(), target->position(), currentDistanceMultiplier, currentBuffer, &onDecisionEnd);
    bar->SetText(tapToText);
    StartRoutine(ShowWhenClose());
}

engine::Routine CustomBarSetter::ShowWhenClose() {
    while (true) {
        co_await engine::EndOfFrame();
        if (!player || !target) co_return;
        if (glm::distance(player->position(), target->position()) <= currentDistanceMultiplier) {
            // Looked up again because the bar found in Set may be gone after the wait.
            if (CustomBar* bar = CustomBar::Instance.get().Get()) bar->Show();
            co_return;
        }
    }
}

void CustomBarSetter::StopOnZero() {
    if (CustomBar* bar = CustomBar::Instance.get().Get()) bar->stopOnZero = true;
}

REFLECT(CustomBarSetter, FIELDS(player, target, maxDistanceMultiplier, bufferMultiplier, onDecisionEnd, tapToText),
        METHODS(Set, StopOnZero), OPTIONAL(player))
