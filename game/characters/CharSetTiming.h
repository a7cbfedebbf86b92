#pragma once
#include "engine/core/Boxed.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ScriptBase.h"

// The selection canvas's timing: a fill bar that empties as the active body walks to the end
// of the selection stretch, turned into a popularity multiplier when a body is picked.
class CharSetTiming : public QZGameBase::ScriptBase {
public:
    engine::Ref<engine::Transform> target;  // the end of the selection stretch
    engine::Ref<engine::Image> fillImg;
    engine::Ref<engine::Text> locationText;
    engine::Ref<engine::Button> leftButton;
    engine::Ref<engine::Image> leftCharacterImage;
    engine::Ref<engine::Text> leftCharacterText;
    engine::Ref<engine::Button> rightButton;
    engine::Ref<engine::Image> rightCharacterImage;
    engine::Ref<engine::Text> rightCharacterText;

    float beginDistance = 0;
    bool charSet = false;

    static inline engine::ProcessStatic<int> SuccessMultiply{1};

    void OnEnable() override;
    void Update() override;

    void CharSet(const engine::Boxed& payload);
    void CharSetC() { charSet = true; }
    void InvokeIfBadWalking();
    float fill() const { return fill_; }

private:
    float DistanceToTarget() const;
    engine::Routine BadWalkingAtFrameEnd();

    float fill_ = 1;
};
