/*
 * Eases the engine's time scale towards a requested value, keeping the physics step in proportion
 * and, when asked, the sound-effect pitch too. The static calls check their arguments, find the
 * registered controller and apply the control type; the controller then runs each change as a
 * routine. Changes share the `working` flag, so a later one waits until the running one clears it.
 * The music pitch moves in a routine of its own that ignores that flag. Without a usable
 * controller a smooth change is dropped with a warning, while SetImmediately still writes the
 * clocks itself.
 */
#include "framework/TimeControl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace QZGameBase {

namespace {

// The step is this times the time scale, so slow motion keeps the same number of physics steps per
// real second: scale 0.5 gives a step of 0.01.
constexpr float kPhysicsStepAtScaleOne = 0.02f;
constexpr float kCloseEnough = 0.001f;
const char* const kPitch = "Pitch";

engine::ProcessStatic<engine::Ref<TimeController>> registered;

// The controller that can take requests now; one being destroyed no longer can.
TimeController* Usable() {
    TimeController* c = registered->Get();
    // The component or the object that owns it may be the one going away, so both are checked.
    return c && !c->isDestroying() && !c->gameObject().isDestroying() ? c : nullptr;
}

TimeController* ControllerFor(const char* request) {
    TimeController* c = Usable();
    if (!c) engine::Log::Warning(std::string("TimeControl.") + request + ": there is no TimeController in the scene");
    return c;
}

// A scale below 0, or not a number, would run the clocks backwards; a change with no positive
// speed would never end and hold every later request.
bool Valid(const char* request, float timeScale, float speed) {
    // Infinity is refused along with NaN. A scale of exactly 0, a full stop, is allowed; a speed
    // of 0 is not.
    if (std::isfinite(timeScale) && timeScale >= 0.0f && std::isfinite(speed) && speed > 0.0f) return true;
    engine::Log::Error(std::string("TimeControl.") + request + ": ignored, time scale " + std::to_string(timeScale) +
                       " and speed " + std::to_string(speed) + " must be a scale of 0 or more and a speed above 0");
    return false;
}

// The rule every request follows first; false when the request is to be dropped.
bool ApplyType(TimeController& c, TimeControl::ControlType type) {
    // StopAll also clears `working`, so the change that follows does not wait for the ones just
    // cancelled.
    if (type == TimeControl::ControlType::Immediate) c.StopAll();
    else if (type == TimeControl::ControlType::StartIfNotWorking && c.IsWorking()) return false;
    return true;
}

void SetPitch(const engine::MixerGroupRef& group, float value) {
    if (engine::AudioMixerGroup* g = group.Get()) g->SetFloat(kPitch, value);
}

}  // namespace

// ---- TimeControl ----

TimeController* TimeControl::Instance() { return registered->Get(); }

void TimeControl::Register(TimeController* controller) { registered = engine::Ref<TimeController>(controller); }

void TimeControl::SmoothChangeTimeScale(float timeScale, float speed, ControlType type, bool changeMixers, float delay) {
    // Checked before ApplyType, so a bad Immediate request cannot cancel the changes already
    // running.
    if (!Valid("SmoothChangeTimeScale", timeScale, speed)) return;
    TimeController* c = ControllerFor("SmoothChangeTimeScale");
    if (!c || !ApplyType(*c, type)) return;
    c->StartChange(timeScale, speed, delay, changeMixers);
}

void TimeControl::Normalize(float speed, ControlType type, bool changeMixers) {
    SmoothChangeTimeScale(1.0f, speed, type, changeMixers, 0.0f);
}

void TimeControl::SmoothChangeThenNormalize(float timeScale, float speed, ControlType type, bool changeMixers) {
    SmoothChangeThenNormalize(timeScale, speed, speed, 0.0f, type, changeMixers);
}

void TimeControl::SmoothChangeThenNormalize(float timeScale, float timeChangeSpeed, float normalizeSpeed,
                                            ControlType type, bool changeMixers) {
    SmoothChangeThenNormalize(timeScale, timeChangeSpeed, normalizeSpeed, 0.0f, type, changeMixers);
}

void TimeControl::SmoothChangeThenNormalize(float timeScale, float timeChangeSpeed, float normalizeSpeed,
                                            float waitTimeBeforeNormalize, ControlType type, bool changeMixers) {
    // Both legs are checked before either starts; a bad return speed found later would leave the
    // scale stuck at `timeScale`.
    if (!Valid("SmoothChangeThenNormalize", timeScale, timeChangeSpeed) ||
        !Valid("SmoothChangeThenNormalize", 1.0f, normalizeSpeed))
        return;
    TimeController* c = ControllerFor("SmoothChangeThenNormalize");
    if (!c || !ApplyType(*c, type)) return;
    // The second waits while the first works, so the scale goes there and comes back.
    c->StartChange(timeScale, timeChangeSpeed, 0.0f, changeMixers);
    // The wait runs in game time at the new scale, so the product makes it last about
    // waitTimeBeforeNormalize real seconds: scale 0.2 and a wait of 2 give 0.4 game seconds, which
    // take 2 real ones.
    c->StartChange(1.0f, normalizeSpeed, timeScale * waitTimeBeforeNormalize, changeMixers);
}

void TimeControl::SetImmediately(float timeScale, bool changeMixers) {
    // There is no speed here; 1 just satisfies that half of the check.
    if (!Valid("SetImmediately", timeScale, 1.0f)) return;
    // Usable rather than ControllerFor, because a missing controller is no reason to warn when the
    // clocks can be set without one.
    if (TimeController* c = Usable()) {
        // A change still running would pull the scale away from this value on its next step.
        c->StopAll();
        c->SetScale(timeScale, changeMixers);
        return;
    }
    // The mixer groups belong to the controller, so `changeMixers` has no effect on this path.
    engine::Time::timeScale = timeScale;
    engine::Time::fixedDeltaTime = timeScale * kPhysicsStepAtScaleOne;
}

void TimeControl::ResetMixers() {
    if (TimeController* c = ControllerFor("ResetMixers")) c->ResetMixers();
}

void TimeControl::SetMusicMixerPitchToScale(float speed, bool useCurrent, float targetScale) {
    if (TimeController* c = ControllerFor("SetMusicMixerPitchToScale")) c->SetMusicMixerToScale(speed, useCurrent, targetScale);
}

float TimeControl::GetLastMusicMixerScale() {
    TimeController* c = Usable();
    return c ? c->GetLastMusicMixerPitchScale() : 1.0f;
}

// ---- TimeController ----

void TimeController::Start() {
    TimeController* earlier = TimeControl::Instance();
    // The newest controller wins, and the earlier one is destroyed before this one takes its
    // place.
    if (earlier && earlier != this) engine::Object::Destroy(earlier);
    TimeControl::Register(this);
    workingCorouitines.clear();
    // The time scale is engine-wide and may already differ from 1, so the effects pitch is brought
    // into line with it.
    SetPitch(soundEffectMixerGroup, engine::Time::timeScale);
}

void TimeController::StopAll() {
    // A stopped routine never reaches the line that clears the flag; left true, it would keep
    // every later change waiting. The time scale stays where the cancelled change had brought it.
    working = false;
    for (const engine::RoutineHandle& h : workingCorouitines) StopRoutine(h);
    workingCorouitines.clear();
}

float TimeController::GetSoundPitchScale(bool useCurrent, float targetScale) {
    if (useCurrent) return engine::Time::timeScale;
    lastMusicPitchTargetScale = targetScale;
    return targetScale;
}

// Touches the effects pitch only. A change running with `changeMixers` sets it again on its next
// step.
void TimeController::ResetMixers() { SetPitch(soundEffectMixerGroup, 1.0f); }

void TimeController::SetMusicMixerToScale(float speed, bool useCurrent, float targetScale) {
    // With `useCurrent` the scale is read once, here; the move does not follow later changes of
    // it.
    float target = GetSoundPitchScale(useCurrent, targetScale);
    StopRoutine(lastMixerCo);
    lastMixerCo = StartRoutine(MoveMusicPitch(speed, target));
}

void TimeController::StartChange(float timeScale, float speed, float delay, bool changeMixers) {
    // Finished changes need no keeping.
    std::erase_if(workingCorouitines, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    engine::RoutineHandle h = StartRoutine(ChangeTimeScale(timeScale, speed, delay, changeMixers));
    if (h.IsRunning()) workingCorouitines.push_back(h);
}

void TimeController::SetScale(float timeScale, bool changeMixers) {
    engine::Time::timeScale = timeScale;
    engine::Time::fixedDeltaTime = timeScale * kPhysicsStepAtScaleOne;
    if (changeMixers) SetPitch(soundEffectMixerGroup, timeScale);
}

engine::Routine TimeController::ChangeTimeScale(float timeScale, float speed, float delay, bool changeMixers) {
    while (working) co_await engine::EndOfFrame();
    // Set before the delay, so the hold counts as work: queued changes keep waiting and
    // StartIfNotWorking requests are dropped.
    working = true;
    if (delay > 0.0f) co_await engine::WaitSeconds(delay);
    while (true) {
        float scale = engine::Time::timeScale;
        // Game time, so a change downwards slows as the scale falls; at scale 0 no game time
        // passes, so a change away from 0 moves on real time.
        float frame = engine::Time::deltaTime > 0.0f ? engine::Time::deltaTime : engine::Time::unscaledDeltaTime;
        // With speed 5 and real frames of 0.02 s, a fall from 1 first steps 0.1 to 0.9; the next
        // frame is 0.018 s of game time, so it steps 0.09 to 0.81.
        float step = frame * speed;
        // The clamp stops an overshoot: going from 0.95 up to 1 with a step of 0.1 lands on 1, not
        // 1.05.
        if (scale > timeScale) SetScale(std::max(timeScale, scale - step), changeMixers);
        else if (scale < timeScale) SetScale(std::min(timeScale, scale + step), changeMixers);
        // Falling towards 0 the steps shrink with the scale and never arrive: close enough ends it.
        if (std::fabs(engine::Time::timeScale - timeScale) <= kCloseEnough) {
            // Lands exactly on the target. It also runs when the scale was there from the start,
            // so the physics step and pitch are applied even if no step was taken.
            SetScale(timeScale, changeMixers);
            working = false;
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine TimeController::MoveMusicPitch(float speed, float target) {
    // The group is fetched again each frame, so the move ends by itself if there is none.
    while (engine::AudioMixerGroup* group = musicMixerGroup.Get()) {
        float pitch = 1.0f;  // a group whose pitch nobody set plays at normal pitch
        group->GetFloat(kPitch, pitch);
        // Real frame time: the music keeps its pace however slow the game runs.
        float step = engine::Time::unscaledDeltaTime * speed;
        float next = pitch < target ? pitch + step : pitch - step;
        // Reached means met or passed: from 1 to 0.5 in steps of 0.3, 0.7 is written first, then
        // 0.4 would pass the target and 0.5 is written instead.
        bool reached = pitch == target || (pitch < target ? next >= target : next <= target);
        group->SetFloat(kPitch, reached ? target : next);
        if (reached) co_return;
        co_await engine::NextFrame();
    }
}

REFLECT(TimeController, FIELDS(soundEffectMixerGroup, musicMixerGroup))

}  // namespace QZGameBase
