/*
 * Keeps the energy label current and animates each change. The earned and spent events first send
 * a temporary copy of the icon flying, then call SetText, which reads the stored total and pulses
 * the real icon. The number therefore changes at once and does not wait for the flight.
 */
#include "game/ui/EnergyUI.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"

using QZGameBase::EventName;

void EnergyUI::Start() {
    energyText = GetComponent<engine::Text>();
    SetText();
}

void EnergyUI::OnEnable() {
    ScriptBase::OnEnable();
    AddEvent(EventName::EnergyEarned, BUS_LISTENER(Increase));
    AddEvent(EventName::EnergySpent, BUS_LISTENER(Decrease));
}

void EnergyUI::SetText(const engine::Boxed&) {
    // An event can arrive before Start has fetched the label.
    if (!energyText) energyText = GetComponent<engine::Text>();
    if (engine::Text* text = energyText.Get())
        text->SetText(std::to_string(GameLoop::Energy()) + "/" + std::to_string(*RemoteConfig::EnergyCapacity));
    if (engine::Image* image = icon.Get()) {
        engine::Transform& t = image->transform();
        // Killing the old pulse and resetting the scale keeps quick changes from adding up to an
        // ever larger icon.
        engine::Tweens::KillTarget(&t);
        t.localScale = glm::vec3(1.0f);
        engine::Tweens::Scale(t, 1.35f, 0.35f).SetLoops(2, engine::LoopType::Yoyo).SetEase(engine::Ease::InSine);
    }
}

// Returns null when there is no icon to copy; the callers then skip the flight but still update
// the text.
engine::Image* EnergyUI::CloneIcon() {
    engine::Image* original = icon.Get();
    if (!original) return nullptr;
    engine::Object* copy = engine::Instantiate(&original->gameObject(), original->transform().parent());
    if (!copy) return nullptr;
    copy->transform().SetSiblingIndex(0);  // drawn behind its siblings
    return copy->GetComponent<engine::Image>();
}

void EnergyUI::Decrease(const engine::Boxed&) {
    if (engine::Image* clone = CloneIcon()) {
        engine::Object* o = &clone->gameObject();
        engine::Transform& t = clone->transform();
        engine::Tweens::KillTarget(&t);
        engine::Tweens::Fade(*clone, 0.0f, kFlySeconds).SetEase(engine::Ease::InSine);
        // Fade and move last equally long, so the copy is already transparent when the move's end
        // destroys it. From y 40 it falls to -60.
        engine::Tweens::LocalMoveY(t, t.localPosition.y - kFlyDistance, kFlySeconds)
            .SetEase(engine::Ease::OutBack)
            .OnComplete({o, [o] { engine::Object::Destroy(o); }});
    }
    SetText();
}

void EnergyUI::Increase(const engine::Boxed&) {
    if (engine::Image* clone = CloneIcon()) {
        engine::Object* o = &clone->gameObject();
        engine::Transform& t = clone->transform();
        engine::Tweens::KillTarget(&t);
        clone->color = engine::Color{1, 1, 1, 0};
        // The resting height is read before the copy is moved down, since it is where the flight
        // ends: from y 40 the copy starts at -60 and rises back to 40.
        const float top = t.localPosition.y;
        t.localPosition.y = top - kFlyDistance;
        engine::Tweens::Fade(*clone, 1.0f, kFlySeconds).SetEase(engine::Ease::OutSine);
        engine::Tweens::LocalMoveY(t, top, kFlySeconds)
            .SetEase(engine::Ease::InBack)
            .OnComplete({o, [o] { engine::Object::Destroy(o); }});
    }
    SetText();
}

REFLECT(EnergyUI, BASE(QZGameBase::ScriptBase), FIELDS(icon), METHOD_AS(SetText, void (Self::*)(const engine::Boxed&)),
        METHODS(Decrease, Increase))
