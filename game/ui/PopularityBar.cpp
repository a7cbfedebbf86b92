/*
 * Keeps the Popularity score and turns it into a fill, a crown and a fail event. Events feed
 * AddPopularityValue, which moves the score at once and lets tweens catch the picture up, while
 * Update drains the score and draws it directly. isFilling decides which of the two owns the
 * image: Update stands back while it is set. Update also watches for the score crossing 1 and
 * reaching 0, and raises the matching events. PopularityMultipliers is separate and shows a label
 * when MultiplierSet arrives.
 */
#include "game/ui/PopularityBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Easing.h"
#include "game/characters/CharSetTiming.h"

using engine::Boxed;
using QZGameBase::EventName;

namespace {
constexpr float kStartValue = 0.35f;
constexpr float kDrainPerSecond = 0.035f;
constexpr float kCrownRestY = 402.8f;
constexpr float kCrownFullY = 430.0f;
}  // namespace

engine::Color PopularityBar::GetTargetColor(float time) {
    // The eased value drives green and blue together, so an empty bar is pure red and a full one
    // white; at 0.5 the ease gives about 0.71, a light red.
    float t = std::clamp(QZGameBase::Easings::Ease(time, QZGameBase::Easing::OutSine), 0.0f, 1.0f);
    return engine::Color{1.0f, t, t, 1.0f};
}

engine::CanvasGroup* PopularityBar::Group() const { return GetComponent<engine::CanvasGroup>(); }

void PopularityBar::OnEnable() {
    ScriptBase::OnEnable();
    AddEvent(EventName::TapTimingDecisionComplete, BUS_LISTENER(AddPopularity));
    AddEvent(EventName::WrongSelection, BUS_LISTENER(RemovePopularity));
    AddEvent(EventName::CharacterSetDC, BUS_LISTENER(AddCustomPopularity));
    AddEvent(EventName::PlayerWin, BUS_LISTENER(StopFill));
    AddEvent(EventName::TouchEnd, BUS_LISTENER(StartFill));
    // A bar that failed before it was disabled comes back revived, not stuck at zero.
    if (isFailed) Resurrect();
}

void PopularityBar::Start() {
    Popularity = kStartValue;
    ApplyFill(kStartValue);
}

void PopularityBar::ApplyFill(float shown) {
    if (!fillImg) return;
    fillImg->fillAmount = shown;
    fillImg->color = GetTargetColor(shown);
}

void PopularityBar::AddPopularity(const Boxed& value) { AddPopularityValue(value.AsFloat()); }

void PopularityBar::AddPopularityValue(float v) {
    // The root flattens large inputs and keeps the sign: 1 gives +0.16, 0.25 gives +0.08 and -0.05
    // gives about -0.036, roughly one second of drain.
    float delta = (v >= 0 ? 1.0f : -1.0f) * std::sqrt(std::fabs(v)) * 0.16f;
    Popularity = std::clamp(*Popularity + delta, 0.0f, 1.5f);
    // Holds Update off while the tweens run, otherwise its ApplyFill would overwrite the image
    // each frame.
    isFilling = true;
    float shown = std::min(*Popularity, 1.0f);
    float duration = std::fabs(v) * 0.25f;
    // With no image there is no tween to clear the flag at its end, so it is cleared here or the
    // drain would stay blocked.
    if (!fillImg) {
        isFilling = false;
        return;
    }
    fillTween_ = engine::Tweens::FillAmount(*fillImg, shown, duration).OnComplete({this, [this] { isFilling = false; }});
    colorTween_ = engine::Tweens::GraphicColor(*fillImg, GetTargetColor(shown), duration);
}

void PopularityBar::RemovePopularity(const Boxed&) {
    wrongSelection = true;
    AddPopularityValue(-0.05f);
    StartRoutine(ClearWrongSelection());
}

engine::Routine PopularityBar::ClearWrongSelection() {
    // Has to outlast the 0.02 s wait in CustomPopularityAfterPick, so that a pick made together
    // with a wrong selection still sees the flag.
    co_await engine::WaitSeconds(0.1f);
    wrongSelection = false;
}

void PopularityBar::AddCustomPopularity(const Boxed&) {
    // The first CharacterSetDC event earns nothing; it only arms the ones after it.
    if (!skipFirst) {
        skipFirst = true;
        return;
    }
    StartRoutine(CustomPopularityAfterPick());
}

engine::Routine PopularityBar::CustomPopularityAfterPick() {
    // Gives a WrongSelection raised just after this event time to set the flag and cancel the
    // bonus.
    co_await engine::WaitSeconds(0.02f);
    if (!wrongSelection) AddPopularityValue(static_cast<float>(*CharSetTiming::SuccessMultiply) * 0.4f);
    wrongSelection = false;
}

void PopularityBar::Resurrect() {
    isFailed = false;
    Popularity = kStartValue;
    // Goes through the normal gain, so a revived bar animates from 0.35 to 0.51.
    AddPopularityValue(1.0f);
}

void PopularityBar::StartFill(const Boxed&) {
    isFilling = false;
    if (auto* group = Group()) {
        engine::Tweens::KillTarget(group);
        engine::Tweens::Fade(*group, 1.0f, 0.25f);
    }
    // Listens for one touch per enable; later touches must not clear isFilling in the middle of a
    // fill tween.
    RemoveEvent(EventName::TouchEnd, BUS_LISTENER(StartFill));
}

// After a win Update returns early, so the score no longer drains and can no longer fail the run.
void PopularityBar::StopFill(const Boxed&) { isCompleted = true; }

void PopularityBar::Update() {
    if (isFilling || isFailed || isCompleted) return;
    // At 0.035 a second the starting 0.35 lasts about ten seconds without a gain.
    Popularity = std::max(*Popularity - kDrainPerSecond * engine::Time::deltaTime, 0.0f);
    ApplyFill(std::clamp(*Popularity, 0.0f, 1.0f));

    engine::Transform* crownRect = crown.Get();
    engine::Transform* picture = crownRect ? crownRect->GetChild(0) : nullptr;
    // crownActive remembers the side of 1 the score was on, so the crown changes and the events
    // fire on a crossing and not every frame.
    if (*Popularity >= 1.0f && !crownActive) {
        crownActive = true;
        if (picture) picture->gameObject().SetActive(true);
        if (crownRect) {
            // A fresh chain each time, so a second full bar does not wobble twice as fast.
            engine::Tweens::KillTarget(crownRect);
            CrownRotateLeft();
            engine::Tweens::Scale(*crownRect, 1.4f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
            engine::Tweens::LocalMoveY(*crownRect, kCrownFullY, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
        }
        InvokeEvent(EventName::PopularityFull);
    } else if (*Popularity < 1.0f && crownActive) {
        crownActive = false;
        if (picture) picture->gameObject().SetActive(false);
        if (crownRect) {
            // Ends the endless scale and height loops, which would otherwise fight the tweens back
            // to rest.
            engine::Tweens::KillTarget(crownRect);
            CrownRotateNotr();
            engine::Tweens::Scale(*crownRect, 1.0f, 0.25f);
            engine::Tweens::LocalMoveY(*crownRect, kCrownRestY, 0.3f);
        }
        InvokeEvent(EventName::PopularityNotFull);
    }
    // An exact comparison works because the drain is clamped to 0 above. isFailed then makes
    // Update return early, so the fail is raised once.
    if (*Popularity == 0.0f) {
        isFailed = true;
        InvokeEvent(EventName::ArcadeFail);
    }
}

// First step of the wobble: left, right, upright, then back here through the completion callbacks.
// With the 0.5 s delay one round takes about 1.1 s.
void PopularityBar::CrownRotateLeft() {
    if (!crownActive) return CrownRotateNotr();
    if (!crown) return;
    engine::Tweens::LocalRotate(*crown, {0, 0, 5}, 0.2f)
        .SetDelay(0.5f)
        .SetEase(engine::Ease::Flash)
        .OnComplete({this, [this] { CrownRotateRight(); }});
}

void PopularityBar::CrownRotateRight() {
    if (!crownActive) return CrownRotateNotr();
    if (!crown) return;
    engine::Tweens::LocalRotate(*crown, {0, 0, -5}, 0.2f)
        .SetEase(engine::Ease::Flash)
        .OnComplete({this, [this] { CrownRotateNotr(); }});
}

void PopularityBar::CrownRotateNotr() {
    if (!crown) return;
    engine::Tweens::LocalRotate(*crown, {0, 0, 0}, 0.2f)
        .SetEase(engine::Ease::Flash)
        .OnComplete({this, [this] { CrownRotateLeft(); }});
}

REFLECT(PopularityBar, BASE(QZGameBase::ScriptBase), FIELDS(fillImg, crown),
        METHODS(Resurrect, CrownRotateLeft, CrownRotateRight, CrownRotateNotr), OPTIONAL(crown))

// ---- PopularityMultipliers ----

void PopularityMultipliers::OnEnable() {
    ScriptBase::OnEnable();
    AddEvent(EventName::MultiplierSet, BUS_LISTENER(OnMultiplierSet));
}

void PopularityMultipliers::OnMultiplierSet(const Boxed& index) { Show(index.AsInt()); }

void PopularityMultipliers::Show(int index) {
    // An index without a label is ignored.
    if (index < 0 || index >= static_cast<int>(multipliers.size()) || !multipliers[index]) return;
    engine::Transform& label = *multipliers[index];
    label.gameObject().SetActive(true);
    if (auto* text = label.GetComponentInChildren<engine::Text>(true)) {
        // The label's own colour is saved before the alpha is zeroed, so the fade ends on it.
        engine::Color shown = text->color;
        text->color.a = 0.0f;
        engine::Tweens::GraphicColor(*text, shown, 0.25f);
    }
    label.localScale = glm::vec3(1.4f);
    engine::Tweens::Scale(label, 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
}

REFLECT(PopularityMultipliers, BASE(QZGameBase::ScriptBase), FIELDS(multipliers), METHODS(Show))
