#pragma once
#include <string>

#include "framework/EventName.h"
#include "framework/ScriptBase.h"

// The level label: "LEVEL 12", or "LEVEL 12-2" with the stage.
class LevelText : public QZGameBase::ScriptBase {
public:
    QZGameBase::EventName setLevelOn = QZGameBase::EventName::LevelBegin;
    std::string prefix = "LEVEL ";
    int offset = 0;
    bool addStages = false;

    void OnEnable() override;
    void SetLevel(const engine::Boxed&);
};
