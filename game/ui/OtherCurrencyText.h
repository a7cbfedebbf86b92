/*
 * Ties the shared counter to the second currency's events; Value is defined in MoneyText.cpp
 * beside the coin version.
 */
#pragma once
#include "game/ui/MoneyText.h"

// The second currency's counter.
class OtherCurrencyText : public CurrencyText {
protected:
    int Value() const override;
    QZGameBase::EventName EarnedEvent() const override { return QZGameBase::EventName::OtherCurrencyEarned; }
    QZGameBase::EventName SpentEvent() const override { return QZGameBase::EventName::OtherCurrencySpent; }
};
