/*
 * Shows a currency total and pulses the label on the earned and spent events, which the subclasses
 * choose along with the total.
 */
#include "game/ui/MoneyText.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "game/shell/GameLoop.h"
#include "game/ui/OtherCurrencyText.h"

void CurrencyText::Start() {
    moneyText = GetComponent<engine::Text>();
    if (engine::Text* text = moneyText.Get()) text->SetText(std::to_string(Value()));
}

void CurrencyText::OnEnable() {
    ScriptBase::OnEnable();
    AddEvent(EarnedEvent(), BUS_LISTENER(UpdateUI));
    AddEvent(SpentEvent(), BUS_LISTENER(UpdateUI));
}

void CurrencyText::UpdateUI(const engine::Boxed&) {
    // The old pulse has to end before the scale is reset. Otherwise an event in mid-pulse would
    // start from an enlarged label, and the yoyo would return to that size instead of 1.
    tweener.Kill();
    if (!moneyText) moneyText = GetComponent<engine::Text>();
    if (engine::Text* text = moneyText.Get()) text->SetText(std::to_string(Value()));
    transform().localScale = glm::vec3(1.0f);
    tweener = engine::Tweens::Scale(transform(), 1.1f, 0.15f).SetLoops(2, engine::LoopType::Yoyo);
}

int MoneyText::Value() const { return GameLoop::Coin(); }
int OtherCurrencyText::Value() const { return GameLoop::OtherCurrency(); }

REFLECT(CurrencyText, BASE(QZGameBase::ScriptBase), METHODS(UpdateUI))
REFLECT(MoneyText, BASE(CurrencyText))
REFLECT(OtherCurrencyText, BASE(CurrencyText))
