/*
 * Ends the run on the reward floors. Each floor's waypoint calls SetMultiplierFloor, which darkens
 * the floors already passed and compares the popularity with the floor's upper bound. On the floor
 * where she stops, the Stop routine hides the interface, puts her in her waiting pose and sends
 * the multiplier with ArcadeEnd. A failure blocks the floors until a revival, but no longer counts
 * once she has stopped.
 */
#include "game/modes/Lv_Common.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/characters/HumanDressCode.h"
#include "game/characters/VirtualCameraController.h"
#include "game/modes/LevelBaseDC.h"
#include "game/ui/PopularityBar.h"

REFLECT(Lv_Common, BASE(QZGameBase::ScriptBase), FIELDS(floorsOff, floorsOn),
        METHODS(SetLimoCam, SetEndCam, SetMultiplierFloor))

using QZGameBase::EventName;

namespace {
constexpr float kFloorStep = 0.2f;
}

void Lv_Common::OnEnable() {
    ScriptBase::OnEnable();
    AddEvent(EventName::ArcadeFail, BUS_LISTENER(Failed));
    AddEvent(EventName::Resurrect, BUS_LISTENER(Revived));
}

void Lv_Common::Failed(const engine::Boxed&) {
    // Once she is stopping on a floor, the run ends there.
    if (!stopped_) failed_ = true;
}

void Lv_Common::Revived(const engine::Boxed&) { failed_ = false; }

void Lv_Common::SetLimoCam() {
    if (auto* cams = VirtualCameraController::Instance->Get()) cams->EnableLimoCam();
}

void Lv_Common::SetEndCam() {
    if (auto* cams = VirtualCameraController::Instance->Get()) cams->EnableEndCam();
}

// Single precision on purpose: the floors' bounds are the float values the scene writes, and
// 0.6 / 0.2 must name the fourth floor, as it does in float.
int Lv_Common::FloorIndex(float val) { return static_cast<int>(val / kFloorStep); }

// The upper bound belongs to the floor. Popularity 0.5 passes the 0.2 floor, as 0.5 is above 0.4,
// and stops on the 0.4 floor, as it is below 0.6. Capping both sides at 1 makes the 0.8 floor stop
// her however high the popularity is.
bool Lv_Common::StopsOn(float popularity, float val) {
    return std::min(popularity, 1.0f) <= std::min(val + kFloorStep, 1.0f);
}

// Popularity 0.5 gives 2.5 + 0.5 = 3 and pays 3; 0.05 gives 0.75, which the clamp lifts to 1.
int Lv_Common::Multiplier(float popularity) {
    float m = std::clamp(popularity / kFloorStep + 0.5f, 1.0f, 5.0f);
    return static_cast<int>(std::nearbyint(m));
}

// An index outside a list is ignored for that list alone, so the two lists may differ in length.
void Lv_Common::SetFloorLit(int index, bool lit) {
    auto set = [index](const std::vector<engine::Ref<engine::Object>>& list, bool on) {
        if (index < 0 || index >= static_cast<int>(list.size())) return;
        if (engine::Object* o = list[static_cast<size_t>(index)].Get()) o->SetActive(on);
    };
    set(floorsOff, !lit);
    set(floorsOn, lit);
}

void Lv_Common::SetMultiplierFloor(float val) {
    if (stopped_ || failed_) return;
    float popularity = PopularityBar::Popularity;
    if (auto* animator = LevelBaseDC::CharacterAnimator()) animator->SetFloat("WalkSpeed", 1.5f);
    int n = FloorIndex(val);
    for (int i = 0; i < n; ++i) SetFloorLit(i, false);
    if (!StopsOn(popularity, val)) return;
    // Set before the routine's first wait, so a floor reached meanwhile cannot start a second
    // ending.
    stopped_ = true;
    StartRoutine(Stop(n));
}

engine::Routine Lv_Common::Stop(int n) {
    co_await engine::WaitSeconds(0.275f);
    engine::Object* defs = engine::Object::Find("DressCodeDefs");
    engine::Transform* canvas = defs ? defs->transform().Find("Canvas") : nullptr;
    if (canvas) canvas->gameObject().SetActive(false);
    else engine::Log::Warning("Lv_Common: no \"DressCodeDefs\" with a \"Canvas\" child; the run ends with its interface on");
    if (auto* body = LevelBaseDC::CharacterBody()) body->WaitIdle();
    else if (auto* animator = LevelBaseDC::CharacterAnimator()) animator->SetTrigger("Wait");
    // The floors behind her are dark already, so darkening the ones ahead leaves floor n as the
    // only one not switched off.
    for (int i = n + 1; i < static_cast<int>(std::max(floorsOff.size(), floorsOn.size())); ++i) SetFloorLit(i, false);
    co_await engine::WaitSeconds(1.0f);
    InvokeEvent(EventName::ArcadeEnd, engine::Boxed(Multiplier(PopularityBar::Popularity)));
}
