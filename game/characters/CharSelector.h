#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Reflection.h"

// Decides which body a dress-code scene begins with (its first child) and persists the last choice.
class CharSelector : public engine::Component {
public:
    static inline engine::ProcessStatic<engine::Ref<engine::Object>> BeginCharacter{};

    void Awake() override;

    static void SetSelectedCharacter(int index);
    static int GetSelectedCharacter();
};
