/*
 * Offers to multiply the coins of the level and pays the difference. OnEnable takes the level's
 * coins, and LateUpdate keeps rewriting the labels and rewardedAmount from the current multiplier
 * until GetRewarded sets paying and freezes them. The result then arrives in GetRewardedResult,
 * which either reopens the offer or starts ShowAnimAndClose to pay the coins out and close the
 * panel.
 */
#include "game/ui/RewardButton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/device/Haptics.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/shell/Ads.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/PopularityBar.h"
#include "game/ui/SuccessUI.h"

int RewardButton::PopularityMultiplier(float popularity) {
    // Bands are 0.2 wide: 0.35 gives 2.25 and so 2, 0.5 gives 3. The clamp lifts an empty bar from
    // 0 to 1 and cuts a surplus of 1.5 from 8 to 5.
    const float m = std::nearbyint(popularity / 0.2f + 0.5f);
    return static_cast<int>(std::clamp(m, 1.0f, 5.0f));
}

int RewardButton::Multiplier() const {
    if (SuccessUI* ui = successUI.Get()) return SuccessUI::BonusMultiplier(ui->NeedleAngle());
    return PopularityMultiplier(*PopularityBar::Popularity);
}

void RewardButton::OnEnable() {
    ScriptBase::OnEnable();
    paying = false;
    coins = *GameLoop::CoinsCollectedInLevel;
    if (totalAmountText) totalAmountText->text = "+" + std::to_string(coins);
    engine::Tweens::KillTarget(&transform());
    engine::Tweens::Scale(transform(), 1.05f, 0.4f).SetEase(engine::Ease::OutSine).SetLoops(-1, engine::LoopType::Yoyo);
    const int m = Multiplier();
    ShowOffer(m);
    // A multiplier of 1 would pay nothing extra, so the plain button takes this one's place.
    if (m == 1) {
        if (alternativeBtn) alternativeBtn->SetActive(true);
        if (noThanksText) noThanksText->gameObject().SetActive(false);
        gameObject().SetActive(false);
    }
}

void RewardButton::OnDisable() {
    engine::Tweens::KillTarget(&transform());
    ScriptBase::OnDisable();
}

// The labels follow the needle until the press.
void RewardButton::LateUpdate() {
    if (!paying) ShowOffer(Multiplier());
}

void RewardButton::ShowOffer(int multiplier) {
    // Just the extra coins, while the label shows the total: 40 coins at x3 give 80 here and 120
    // on the label.
    rewardedAmount = (multiplier - 1) * coins;
    if (multiplyText) multiplyText->text = "x" + std::to_string(multiplier);
    if (rewardAmountText) rewardAmountText->text = std::to_string(multiplier * coins);
    if (noThanksText) noThanksText->text = std::to_string(coins) + " IS ENOUGH";
}

void RewardButton::GetRewarded() {
    if (paying) return;
    paying = true;  // the band where the needle stands now is the one paid
    // Fixes rewardedAmount one last time; LateUpdate leaves it alone while paying is set.
    ShowOffer(Multiplier());
    if (auto* button = GetComponent<engine::Button>()) button->interactable = false;
    if (*RemoteConfig::ReviewMode) {
        GetRewardedResult(true);
        return;
    }
    Ads::ShowRewardedAd(kPlacement, Ads::AdCallback(this, [this](bool success) { GetRewardedResult(success); }));
}

void RewardButton::GetRewardedResult(bool success) {
    if (!success) {
        // A failed ad frees the button, and the labels follow the multiplier again.
        paying = false;
        if (auto* button = GetComponent<engine::Button>()) button->interactable = true;
        return;
    }
    if (auto* group = GetComponent<engine::CanvasGroup>()) engine::Tweens::Fade(*group, 0.0f, 0.1f);
    StartRoutine(ShowAnimAndClose());
}

engine::Routine RewardButton::ShowAnimAndClose() {
    const int current = coins;
    // Frames that fit in the count time, at least 1 so that a very long frame cannot cause a
    // division by zero below.
    const int frames = std::max(1, static_cast<int>(kCountSeconds / engine::Time::deltaTime));
    // At least a coin a frame, so a small payout still ends.
    const int step = std::max(1, rewardedAmount / frames);
    int count = 0;
    while (count < rewardedAmount) {
        count += step;
        if (totalAmountText) totalAmountText->text = "+" + std::to_string(current + count);
        engine::Haptics::Play(engine::HapticPattern::Selection);
        GameLoop::AddCoin(step, true);
        co_await engine::EndOfFrame();
    }
    if (totalAmountText) totalAmountText->text = "+" + std::to_string(rewardedAmount + current);
    GameLoop::AddCoin(rewardedAmount - count, true);  // the remainder, negative after an overshoot
    if (SuccessUI* ui = successUI.Get()) ui->HideSuccessUICustomCall();
}

REFLECT(RewardButton, BASE(QZGameBase::ScriptBase),
        FIELDS(multiplyText, totalAmountText, rewardAmountText, noThanksText, alternativeBtn, successUI),
        OPTIONAL(multiplyText, totalAmountText, rewardAmountText, noThanksText, alternativeBtn, successUI),
        METHODS(GetRewarded, GetRewardedResult))
