#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/EventName.h"
#include "framework/ScriptBase.h"

namespace engine {
class Object;
}

// A tab button: shows its selected look when the bus event names its index (never below
// minIndex), its idle look otherwise.
class UITab : public QZGameBase::ScriptBase {
public:
    QZGameBase::EventName eventName = QZGameBase::EventName::Undefined;
    int index = 0;
    engine::Ref<engine::Object> buttonOff, buttonOn;
    std::string prefsCheckString;  // saved key holding the selected index; empty for none
    int minIndex = 0;

    void OnEnable() override;
    void Toggle(const engine::Boxed& selected);
};

// The pages behind a row of tabs: the bus event shows the page at its index.
class UITabPage : public QZGameBase::ScriptBase {
public:
    QZGameBase::EventName eventName = QZGameBase::EventName::Undefined;
    std::vector<engine::Ref<engine::Object>> tabs;

    void OnEnable() override;
    void SelectTab(const engine::Boxed& selected);
};
