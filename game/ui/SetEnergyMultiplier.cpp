/*
 * Writes a plus sign and the ArcadeController reward for multiplier into its own Text, in Start
 * and once more 2.5 s later, when the value is asked for afresh.
 */
#include "game/ui/SetEnergyMultiplier.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "game/modes/ArcadeController.h"

void SetEnergyMultiplier::Start() {
    Label();
    StartRoutine(RelabelLater());
}

void SetEnergyMultiplier::Label() {
    if (auto* text = GetComponent<engine::Text>())
        text->text = "+" + std::to_string(ArcadeController::GetRewardMultiplier(multiplier));
}

engine::Routine SetEnergyMultiplier::RelabelLater() {
    co_await engine::WaitSeconds(kRelabelDelay);
    Label();
}

REFLECT(SetEnergyMultiplier, BASE(QZGameBase::ScriptBase), FIELDS(multiplier))
