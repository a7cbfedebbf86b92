/*
 * Runs the rewind offer from Start as one routine that ends in EndOffer, which swaps this object
 * for the restart button. Countdown leaves at once when the offer is skipped, the stage is the
 * first or review mode is on; otherwise it redraws the circle and the number each frame until the
 * time is up.
 */
#include "game/ui/RewindUI.h"

#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/StageUI.h"

void RewindUI::ShowNoThanks() {
    if (engine::Object* o = noThanks.Get()) o->SetActive(true);
}

void RewindUI::Start() { StartRoutine(Countdown()); }

void RewindUI::EndOffer() {
    if (engine::Object* o = restartButton.Get()) o->SetActive(true);
    gameObject().SetActive(false);
}

engine::Routine RewindUI::Countdown() {
    Invoke("ShowNoThanks", 1.25f);
    if (*_SkipRewind || *StageUI::CurrentStage <= 0 || *RemoteConfig::ReviewMode) {
        EndOffer();
        co_return;
    }
    // Game time: while an ad has the screen (time stopped) the offer waits with the game.
    const double start = engine::Time::timeExact;
    while (true) {
        const float e = static_cast<float>(engine::Time::timeExact - start);
        if (e >= kCountdownSeconds) break;
        if (engine::Image* fill = fillCircle.Get()) fill->fillAmount = 1.0f - e / kCountdownSeconds;
        // Whole seconds are rounded up: 0.4 s in shows 3, 2.9 s in shows 1, and 0 is not shown.
        if (engine::Text* text = count.Get()) text->SetText(std::to_string(static_cast<int>(kCountdownSeconds - std::floor(e))));
        co_await engine::NextFrame();
    }
    // The loop breaks before drawing its last frame, so the circle is emptied here.
    if (engine::Image* fill = fillCircle.Get()) fill->fillAmount = 0.0f;
    EndOffer();
}

REFLECT(RewindUI, FIELDS(restartButton, fillCircle, count, noThanks), OPTIONAL(fillCircle, count, noThanks),
        METHODS(SkipRewind, ShowNoThanks))
