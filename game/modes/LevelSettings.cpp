/*
 * Applies one location's settings when it wakes and then answers its two choice buttons. Awake
 * passes the choice canvas to the level, fills in its texts and sprites and binds both buttons to
 * Pick. Pick turns the pressed side into a character index and a right or wrong verdict for the
 * level.
 */
#include "game/modes/LevelSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/characters/CharSetTiming.h"
#include "game/characters/Waypoint.h"
#include "game/modes/LevelBaseDC.h"

REFLECT_ENUM(LevelSettings::CorrectOption, Left, Right)
REFLECT(LevelSettings,
        FIELDS(levelContoller, canvasSet, priority, location, correctOption, leftCharacterIndex, rightCharacterIndex,
               leftCharacterSprite, rightCharacterSprite, leftCharacterText, rightCharacterText))

void LevelSettings::Awake() {
    LevelBaseDC* level = levelContoller.Get();
    engine::Object* canvas = canvasSet.Get();
    if (level) level->canvasSelectionSet = canvasSet;
    // A null canvas and a canvas without the component both end in the error branch. The waypoint
    // priority below is set in either case.
    if (CharSetTiming* timing = canvas ? canvas->GetComponent<CharSetTiming>() : nullptr) {
        if (auto* t = timing->locationText.Get()) t->SetText(location);
        if (auto* i = timing->leftCharacterImage.Get()) i->sprite = leftCharacterSprite;
        if (auto* t = timing->leftCharacterText.Get()) t->SetText(leftCharacterText);
        if (auto* i = timing->rightCharacterImage.Get()) i->sprite = rightCharacterSprite;
        if (auto* t = timing->rightCharacterText.Get()) t->SetText(rightCharacterText);
        if (auto* b = timing->leftButton.Get()) b->onClick.AddListener(this, [this] { Pick(true); }, "PickLeft");
        if (auto* b = timing->rightButton.Get()) b->onClick.AddListener(this, [this] { Pick(false); }, "PickRight");
    } else {
        engine::Log::Error(DebugPath() + ": the selection canvas has no CharSetTiming; its choices stay unwired");
    }
    if (auto* parent = GetComponentInChildren<QZGameBase::WaypointParent>(true)) parent->priority = priority;
}

void LevelSettings::Pick(bool left) {
    LevelBaseDC* level = levelContoller.Get();
    if (!level) return;
    int index = left ? leftCharacterIndex : rightCharacterIndex;
    // True when the pressed side is the correct one. With correctOption Right, a left press
    // compares false with true and is wrong; a right press compares false with false and is right.
    bool right = (correctOption == CorrectOption::Left) == left;
    if (right) level->SelectCorrectChar(index);
    else level->SelectWrongChar(index);
}
