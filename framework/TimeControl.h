#pragma once
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace QZGameBase {

class TimeController;

// Slow motion and speed changes that ease in and out. Any component calls this; the scene's
// TimeController runs the changes.
class TimeControl {
public:
    enum class ControlType : int {
        StartIfNotWorking = 0,  // ignore the request while a change runs
        AddToQueue = 1,         // run after the running changes
        Immediate = 2,          // cancel the running changes and start now
    };

    TimeControl() = delete;

    // The registered controller; null when the scene has none.
    static TimeController* Instance();

    static void SmoothChangeTimeScale(float timeScale, float speed, ControlType type, bool changeMixers, float delay);
    static void Normalize(float speed, ControlType type, bool changeMixers);
    // Down (or up) to `timeScale`, then back to 1.
    static void SmoothChangeThenNormalize(float timeScale, float speed, ControlType type, bool changeMixers);
    static void SmoothChangeThenNormalize(float timeScale, float timeChangeSpeed, float normalizeSpeed, ControlType type,
                                          bool changeMixers);
    // The return to 1 first holds for timeScale × waitTimeBeforeNormalize seconds of game time.
    static void SmoothChangeThenNormalize(float timeScale, float timeChangeSpeed, float normalizeSpeed,
                                          float waitTimeBeforeNormalize, ControlType type, bool changeMixers);
    static void SetImmediately(float timeScale, bool changeMixers);
    static void ResetMixers();
    static void SetMusicMixerPitchToScale(float speed, bool useCurrent, float targetScale);
    static float GetLastMusicMixerScale();

private:
    friend class TimeController;
    static void Register(TimeController* controller);
};

// The scene's runner of time-scale changes: it keeps the physics step in proportion to the time
// scale and bends the pitch of the sound-effect and music mixer groups along with it.
class TimeController : public engine::Component {
public:
    engine::MixerGroupRef soundEffectMixerGroup;  // set in the scene; may be empty
    engine::MixerGroupRef musicMixerGroup;

    void Start() override;

    void StopAll();
    bool IsWorking() const { return working; }
    float GetLastMusicMixerPitchScale() const { return lastMusicPitchTargetScale; }
    // The current time scale when `useCurrent`, else `targetScale`, which becomes the last target.
    float GetSoundPitchScale(bool useCurrent, float targetScale);
    void ResetMixers();
    // Moves the music pitch towards its target in real time, replacing a move still running.
    void SetMusicMixerToScale(float speed, bool useCurrent, float targetScale);

private:
    friend class TimeControl;
    // Starts a change for the facade and keeps it, so StopAll can end it.
    void StartChange(float timeScale, float speed, float delay, bool changeMixers);
    // Time scale, physics step and, with `changeMixers`, the sound-effect pitch.
    void SetScale(float timeScale, bool changeMixers);
    engine::Routine ChangeTimeScale(float timeScale, float speed, float delay, bool changeMixers);
    engine::Routine MoveMusicPitch(float speed, float target);

    bool working = false;  // a change is applying a time scale
    std::vector<engine::RoutineHandle> workingCorouitines;
    float lastMusicPitchTargetScale = 1.0f;
    engine::RoutineHandle lastMixerCo;
};

}  // namespace QZGameBase
