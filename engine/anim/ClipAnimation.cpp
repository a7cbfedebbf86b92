/*
 * Advances named clips in normalized time, where 1 is the clip's full length. Enabling registers
 * the component with AnimatorSystem, whose pass calls Tick; disabling takes it out and leaves the
 * run times as they were. runs_ holds one entry per clip at the same index, and `clips` is public
 * and can change size between calls, so runs_ is resized to match before it is indexed.
 */
#include "engine/anim/ClipAnimation.h"

#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace engine {

REFLECT(AnimationClipInfo, FIELDS(name, length, loop))
REFLECT(ClipAnimation, FIELDS(clips, clip, playAutomatically), METHOD_AS(Play, bool (Self::*)()),
        METHOD_AS(Play, bool (Self::*)(const std::string&)), METHODS(Stop))

void ClipAnimation::Awake() { EnsureRuns(); }

void ClipAnimation::OnEnable() {
    World::Current().Module<AnimatorSystem>().Add(this);
    if (playAutomatically && !clip.empty()) Play(clip);
}

void ClipAnimation::OnDisable() {
    if (World* w = World::CurrentOrNull()) w->Module<AnimatorSystem>().Remove(this);
}

void ClipAnimation::EnsureRuns() const { runs_.resize(clips.size()); }

// The index it returns is valid in both `clips` and runs_. With duplicate names the first one
// wins.
int ClipAnimation::Find(const std::string& name, const char* op) const {
    EnsureRuns();
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    Log::Once(LogLevel::Warning, "clip:" + DebugPath() + ":" + name, DebugPath() + ": no clip \"" + name + "\" (" + op + " ignored)");
    return -1;
}

bool ClipAnimation::Play() { return clip.empty() ? false : Play(clip); }

bool ClipAnimation::Play(const std::string& name) {
    int i = Find(name, "Play");
    if (i < 0) return false;
    // The other clips keep their time, unlike in Stop, so playing one of them again resumes it.
    for (size_t j = 0; j < runs_.size(); ++j)
        if (static_cast<int>(j) != i) runs_[j].playing = false;
    runs_[i].playing = true;
    return true;
}

void ClipAnimation::Stop() {
    EnsureRuns();
    for (Run& r : runs_) {
        r.playing = false;
        r.time = 0;
    }
}

bool ClipAnimation::isPlaying() const {
    EnsureRuns();
    for (const Run& r : runs_)
        if (r.playing) return true;
    return false;
}

bool ClipAnimation::IsPlaying(const std::string& name) const {
    int i = Find(name, "IsPlaying");
    return i >= 0 && runs_[i].playing;
}

void ClipAnimation::SetNormalizedTime(const std::string& name, float normalizedTime) {
    // NaN or infinity would survive every later addition in Tick, so such values are dropped.
    if (int i = Find(name, "SetNormalizedTime"); i >= 0 && std::isfinite(normalizedTime)) runs_[i].time = normalizedTime;
}

float ClipAnimation::GetNormalizedTime(const std::string& name) const {
    int i = Find(name, "GetNormalizedTime");
    return i >= 0 ? static_cast<float>(runs_[i].time) : 0.0f;
}

void ClipAnimation::Tick() {
    EnsureRuns();
    for (size_t i = 0; i < runs_.size(); ++i) {
        Run& r = runs_[i];
        if (!r.playing) continue;
        // A length of zero or less counts as 1 second. With length 2 and a delta of 0.5 the time
        // grows by 0.25 a pass, so a clip that does not loop ends on the fourth.
        const float length = clips[i].length > 0 ? clips[i].length : 1.0f;
        r.time += Time::deltaTime / length;
        // A looping clip's time is not wrapped: halfway through its third round it reads 2.5.
        if (!clips[i].loop && r.time >= 1) {
            r.playing = false;
            r.time = 0;
        }
    }
}

}  // namespace engine
