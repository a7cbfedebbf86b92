/*
 * Publishes its first child on Awake as the body to begin with, which CharacterSetter reads in its
 * Start, and keeps the last chosen index in the preferences.
 */
#include "game/characters/CharSelector.h"

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

REFLECT(CharSelector, METHODS(SetSelectedCharacter))

namespace {
const char* const kLastSelected = "LastSelectedCharacter";
}

void CharSelector::Awake() {
    engine::Transform* first = transform().GetChild(0);
    if (!first) {
        engine::Log::Error(DebugPath() + ": no child to begin with");
        return;
    }
    BeginCharacter = engine::Ref<engine::Object>(&first->gameObject());
    first->gameObject().SetActive(true);
}

void CharSelector::SetSelectedCharacter(int index) { engine::Prefs::SetInt(kLastSelected, index); }

// Gives 0 until a choice has been stored.
int CharSelector::GetSelectedCharacter() { return engine::Prefs::GetInt(kLastSelected, 0); }
