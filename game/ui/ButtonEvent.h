#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "framework/ScriptBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// A button bought once with coins or unlocked once with a rewarded ad; from then on each click
// raises its event with its index.
class ButtonEvent : public QZGameBase::ScriptBase {
public:
    QZGameBase::EventName eventName = QZGameBase::EventName::Undefined;
    int index = 0;
    bool isRewarded = false;
    int price = 0;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Button> button;
    bool clearAllEvents = false;

    void OnEnable() override;
    void Start() override;

    void SendEvent();
    void SendSuccess(bool success);
    void CheckIfEnough(const engine::Boxed& o);
    bool HasIt() const;
    // The ownership key: the event's member name and the index in two digits ("CharacterSet03").
    static std::string GetPrefsName(QZGameBase::EventName eventName, int index);

private:
    engine::Button* OwnButton() const;
};
