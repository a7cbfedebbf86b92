#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "framework/ScriptBase.h"

class SimpleCanvasGroupFade;

// The heroine's bubble in the arcade room: what the room offers, what a game won or lost.
class LevelArcade : public QZGameBase::ScriptBase {
public:
    engine::Ref<SimpleCanvasGroupFade> miaBubble;  // carries the ChatBubble

    static constexpr float kShowDelay = 0.5f;

    // "{0}" in `format` replaced by `value`.
    static std::string FormatWith(const std::string& format, int value);

    void OnEnable() override;
    void Start() override;
    void ShowMiaBubble(const engine::Boxed& payload);
    void ShowMiaBubbleFail(const engine::Boxed&);
    void HideMiaBubble(const engine::Boxed&);
    void ChangeMiaBubble(const engine::Boxed&);

private:
    void Say(const std::string& text);
    bool answered = false;  // a game's result is shown; later ones wait for the next game
};
