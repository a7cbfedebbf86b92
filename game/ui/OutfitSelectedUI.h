#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "framework/ScriptBase.h"

namespace engine {
class Object;
class Image;
}  // namespace engine

class ButtonEvent;

// A highlight that is lit only while its outfit is the selected one.
class OutfitSelectedUI : public QZGameBase::ScriptBase {
public:
    int index = 0;
    engine::Ref<engine::Image> img;

    void OnEnable() override;
    void Set(const engine::Boxed& selected);
};

// The owned and selected marks of a ButtonEvent beside it.
class CustomItem : public QZGameBase::ScriptBase {
public:
    QZGameBase::EventName eventName = QZGameBase::EventName::Undefined;
    int index = 0;
    std::string prefsName;
    engine::Ref<engine::Object> payObject;
    engine::Ref<engine::Object> selectedObject;

    void OnEnable() override;
    void Start() override;
    void CheckAgain(const engine::Boxed& selectedIndex);

private:
    engine::Routine CheckAtFrameEnd(int selected);
};
