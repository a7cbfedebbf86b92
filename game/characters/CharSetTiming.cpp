/*
 * Turns the distance left to walk into a fill value, and that into a multiplier when a
 * character-set event arrives. OnEnable measures the starting distance, Update divides by it, and
 * CharSet uses the latest result.
 */
#include "game/characters/CharSetTiming.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "framework/Events.h"
#include "game/characters/CharacterSetter.h"

REFLECT(CharSetTiming,
        FIELDS(target, fillImg, locationText, leftButton, leftCharacterImage, leftCharacterText, rightButton,
               rightCharacterImage, rightCharacterText),
        OPTIONAL(target, fillImg, locationText, leftButton, leftCharacterImage, leftCharacterText, rightButton,
                 rightCharacterImage, rightCharacterText),
        METHODS(CharSet, CharSetC, InvokeIfBadWalking))

using QZGameBase::EventName;

void CharSetTiming::OnEnable() {
    ScriptBase::OnEnable();
    beginDistance = DistanceToTarget();
    charSet = false;
    fill_ = 1;
    if (engine::Image* img = fillImg.Get()) img->fillAmount = fill_;
    AddEvent(EventName::CharacterSetDC, BUS_LISTENER(CharSet));
}

void CharSetTiming::Update() {
    // At the target from the start (or without one) the bar is empty rather than undefined.
    fill_ = beginDistance > 0 ? std::max(0.0f, DistanceToTarget() / beginDistance) : 0.0f;
    // A body that moves away from the target takes fill_ above 1, so the image gets a capped
    // value.
    if (engine::Image* img = fillImg.Get()) img->fillAmount = std::min(1.0f, fill_);
}

void CharSetTiming::CharSet(const engine::Boxed&) {
    // From a start of 30, 24 left is 0.8 and gives 3; 15 left is 0.5 and gives 2; 6 left is 0.2
    // and gives 1.
    SuccessMultiply = fill_ > 0.66f ? 3 : fill_ > 0.33f ? 2 : 1;
    charSet = true;
}

void CharSetTiming::InvokeIfBadWalking() {
    if (!gameObject().activeInHierarchy()) return;
    StartRoutine(BadWalkingAtFrameEnd());
}

engine::Routine CharSetTiming::BadWalkingAtFrameEnd() {
    // Waiting lets a pick made later in this same frame set `charSet` and prevent the event.
    co_await engine::EndOfFrame{};
    if (!charSet) QZGameBase::Events::InvokeEvent(EventName::WrongSelection);
}

float CharSetTiming::DistanceToTarget() const {
    engine::Object* body = CharacterSetter::CurrentChar->Get();
    engine::Transform* end = target.Get();
    if (!body || !end) return 0;
    return glm::distance(body->transform().position(), end->position());
}
