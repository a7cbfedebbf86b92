#pragma once
#include "framework/ScriptBase.h"

// Switches its object off shortly after the scene starts while the store review mode is on.
class HideIfReviewMode : public QZGameBase::ScriptBase {
public:
    void Start() override;

private:
    engine::Routine HideLater();
};
