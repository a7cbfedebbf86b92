#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// One clip of a ClipAnimation: its name, length in seconds and whether it loops.
struct AnimationClipInfo {
    using IsReflectedRecord = void;
    std::string name;
    float length = 1;
    bool loop = false;
};

// The simple clip player, without a state machine: it plays one named clip at a time, in game
// time, in Phase::Animators. A clip that does not loop stops at its end and rewinds to 0.
// Playing a clip that is not playing starts it from its current normalized time, so setting a
// time first starts it there.
class ClipAnimation : public Component {
public:
    std::vector<AnimationClipInfo> clips;
    std::string clip;               // played when enabled with playAutomatically, and by Play()
    bool playAutomatically = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool Play();  // the default clip
    bool Play(const std::string& name);  // stops the others; false (and a log line) for an unknown clip
    void Stop();
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;
    void SetNormalizedTime(const std::string& name, float normalizedTime);
    float GetNormalizedTime(const std::string& name) const;

    void Tick();  // one pass (the engine calls it in Phase::Animators)

private:
    struct Run {
        double time = 0;  // normalized
        bool playing = false;
    };
    int Find(const std::string& name, const char* op) const;
    void EnsureRuns() const;

    mutable std::vector<Run> runs_;
};

}  // namespace engine
