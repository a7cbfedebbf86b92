/*
 * Writes the label from the stored level each time the chosen event arrives.
 */
#include "game/ui/LevelText.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "game/shell/GameLoop.h"

void LevelText::OnEnable() {
    ScriptBase::OnEnable();
    AddEvent(setLevelOn, BUS_LISTENER(SetLevel));
    // Fills the label now instead of leaving it stale until the first event.
    SetLevel({});
}

void LevelText::SetLevel(const engine::Boxed&) {
    engine::Text* text = GetComponent<engine::Text>();
    if (!text) return;
    // Level 11 with offset 1 and stage 2 gives "LEVEL 12-2".
    std::string value = prefix + std::to_string(GameLoop::Level() + offset);
    if (addStages) value += "-" + std::to_string(GameLoop::Stage());
    text->SetText(value);
}

REFLECT(LevelText, BASE(QZGameBase::ScriptBase), FIELDS(setLevelOn, prefix, offset, addStages), METHODS(SetLevel))
