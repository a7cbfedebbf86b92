#pragma once
#include <vector>

#include "engine/camera/CameraRig.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "framework/EventName.h"
#include "framework/ScriptBase.h"

// Holds the candidate bodies of the dress-code heroine and swaps the active one in place: the
// new body takes over the old one's spot, facing and animation frame.
class CharacterSetter : public QZGameBase::ScriptBase {
public:
    std::vector<engine::Ref<engine::Object>> characters;
    engine::Ref<engine::CameraRig> vcam, vcamSelection, vcamEnd, vcamSkate;
    int beginWith = 0;

    static inline engine::ProcessStatic<engine::Ref<CharacterSetter>> Instance{};
    static inline engine::ProcessStatic<engine::Ref<engine::Object>> CurrentChar{};
    static inline engine::ProcessStatic<bool> CharacterOptionClicked{false};

    void Awake() override;
    void Start() override;

    void SetCharacter(int index);
    engine::Object* GetCharacter(int index) const;
    void FalseSelection();

private:
    engine::Routine RaiseAfterFrameEnds(QZGameBase::EventName name, int frames);
};
