/*
 * Counts down from the first green light and sends the time-end event once, which the lamps, the
 * doll, the runners and the game listen for. The running and ended flags keep the countdown from
 * being started twice.
 */
#include "game/modes/SquidTimer.h"

#include <cstdio>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

using QZGameBase::EventName;

std::string SquidTimer::Format(float seconds) {
    // Fractions are cut and negatives become zero: 75.9 gives 01:15, and -0.01 gives 00:00.
    const int whole = seconds > 0 ? static_cast<int>(seconds) : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
    return text;
}

void SquidTimer::OnEnable() {
    ScriptBase::OnEnable();
    if (!running && !ended) AddEvent(EventName::SquidGreenLight, BUS_LISTENER(StartTimer));
}

void SquidTimer::Start() {
    if (!timerText) timerText = gameObject().GetComponent<engine::Text>();
    Show();
}

void SquidTimer::StartTimer(const engine::Boxed&) {
    // Later greens in the cycle must not start the timer again.
    RemoveEvent(EventName::SquidGreenLight, BUS_LISTENER(StartTimer));
    running = true;
}

void SquidTimer::Update() {
    if (!running) return;
    // The frame that uses up the time still returns here; the next one ends the countdown.
    if (totalTime > 0) {
        totalTime -= engine::Time::deltaTime;
        Show();
        return;
    }
    // Cleared before the event goes out, so the following frames cannot send it again.
    running = false;
    ended = true;
    if (timerText) timerText->text = "00:00";
    InvokeEvent(EventName::SquidTimeEnd);
}

void SquidTimer::Show() {
    if (timerText) timerText->text = Format(totalTime);
}

REFLECT(SquidTimer, BASE(QZGameBase::ScriptBase), FIELDS(timerText, totalTime), OPTIONAL(timerText),
        METHODS(StartTimer))
