#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class LevelBaseDC;

// A location's designer settings: which outfit choice is right, what the choice canvas shows,
// and the location's place in the runway's order. Applied when the location wakes.
class LevelSettings : public engine::Component {
public:
    enum class CorrectOption : int { Left = 0, Right = 1 };

    engine::Ref<LevelBaseDC> levelContoller;
    engine::Ref<engine::Object> canvasSet;
    int priority = 0;
    std::string location;
    CorrectOption correctOption = CorrectOption::Left;
    int leftCharacterIndex = 0, rightCharacterIndex = 0;
    std::string leftCharacterSprite, rightCharacterSprite;
    std::string leftCharacterText, rightCharacterText;

    void Awake() override;

private:
    void Pick(bool left);
};
