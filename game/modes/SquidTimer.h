#pragma once
#include "engine/core/Ref.h"
#include "framework/ScriptBase.h"

namespace engine {
class Text;
}

// The red-light game's countdown: starts with the first green light, shows "MM:SS" and raises
// SquidTimeEnd once when it runs out.
class SquidTimer : public QZGameBase::ScriptBase {
public:
    engine::Ref<engine::Text> timerText;  // empty in the scene: the text on this object
    float totalTime = 60;

    // Whole minutes and seconds, truncated toward zero and never below "00:00".
    static std::string Format(float seconds);

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void StartTimer(const engine::Boxed&);

private:
    void Show();
    bool running = false;
    bool ended = false;
};
