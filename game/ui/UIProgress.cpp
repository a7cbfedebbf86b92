/*
 * Measures a run's progress as the straight-line distance the tracked object has closed towards
 * the end point. Start settles the two transforms and the starting distance, then LateUpdate turns
 * the distance left into a fraction that drives the marker and the fill. The win event calls Stop,
 * which disables the component and so leaves the bar where it was.
 */
#include "game/ui/UIProgress.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "game/characters/CharacterSetter.h"

using QZGameBase::EventName;

void UIProgress::OnEnable() {
    ScriptBase::OnEnable();
    AddEvent(EventName::PlayerWin, BUS_LISTENER(Stop));
}

void UIProgress::Start() {
    // An assigned object wins; the first character is only the fallback.
    if (!trackObject)
        if (CharacterSetter* setter = CharacterSetter::Instance->Get())
            if (engine::Object* character = setter->GetCharacter(0)) trackObject = &character->transform();
    // An object tagged EndPoint replaces an assigned endPoint, which otherwise stays.
    if (engine::Object* end = engine::Object::FindWithTag("EndPoint")) endPoint = &end->transform();
    if (!trackObject || !endPoint) {
        engine::Log::Error("Assign track objects!");
        measuring_ = false;
        return;
    }
    beginDistance = glm::distance(trackObject->position(), endPoint->position());
    // Starting on the end point leaves nothing to measure against.
    measuring_ = beginDistance > 0.0f;
    if (!measuring_) engine::Log::Warning("UIProgress: the tracked object starts at the end point; the bar stays as it is");
}

void UIProgress::LateUpdate() {
    engine::Transform* tracked = trackObject.Get();
    engine::Transform* end = endPoint.Get();
    // The flag also keeps the division below away from a zero beginDistance.
    if (!measuring_ || !tracked || !end) return;
    // With beginDistance 100 and 25 left, p is 0.75. At 120 away p is -0.2, and the marker is held
    // at beginPos.
    const float p = std::min(1.0f - glm::distance(tracked->position(), end->position()) / beginDistance, 1.0f);
    if (engine::Transform* marker = playerIndicator.Get()) {
        const glm::vec2 at = beginPos + (endPos - beginPos) * std::max(p, 0.0f);
        marker->localPosition.x = at.x;
        marker->localPosition.y = at.y;
    }
    if (engine::Image* fill = fillImage.Get()) fill->fillAmount = fillBegin + p * (fillMax - fillBegin);
}

void UIProgress::Stop(const engine::Boxed&) {
    RemoveEvent(EventName::PlayerWin, BUS_LISTENER(Stop));
    SetEnabled(false);
}

REFLECT(UIProgress, BASE(QZGameBase::ScriptBase),
        FIELDS(playerIndicator, beginPos, endPos, fillImage, fillBegin, fillMax, trackObject, endPoint),
        OPTIONAL(playerIndicator, fillImage, trackObject, endPoint), METHODS(Stop))
