#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/EventName.h"
#include "framework/ScriptBase.h"

namespace engine {
class Text;
}

// A currency counter: shows the stored total and pulses whenever it changes.
class CurrencyText : public QZGameBase::ScriptBase {
public:
    engine::Ref<engine::Text> moneyText;  // its own, taken at start
    engine::Tween tweener;                // the running pulse

    void Start() override;
    void OnEnable() override;
    // Reads the store, not the payload.
    void UpdateUI(const engine::Boxed&);

protected:
    virtual int Value() const = 0;
    virtual QZGameBase::EventName EarnedEvent() const = 0;
    virtual QZGameBase::EventName SpentEvent() const = 0;
};

// The coin counter.
class MoneyText : public CurrencyText {
protected:
    int Value() const override;
    QZGameBase::EventName EarnedEvent() const override { return QZGameBase::EventName::CoinEarned; }
    QZGameBase::EventName SpentEvent() const override { return QZGameBase::EventName::CoinSpent; }
};
