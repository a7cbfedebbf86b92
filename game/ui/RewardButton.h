#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/ScriptBase.h"

namespace engine {
class Object;
class Text;
}  // namespace engine
class SuccessUI;

// The success panel's coin multiplier: the coins of the level times the band the needle stands
// in, paid after a rewarded ad (at once in review mode) and counted up into the balance.
class RewardButton : public QZGameBase::ScriptBase {
public:
    engine::Ref<engine::Text> multiplyText;
    engine::Ref<engine::Text> totalAmountText;
    engine::Ref<engine::Text> rewardAmountText;
    engine::Ref<engine::Text> noThanksText;
    engine::Ref<engine::Object> alternativeBtn;
    engine::Ref<SuccessUI> successUI;
    int rewardedAmount = 0;

    static constexpr const char* kPlacement = "coin_multiply";
    static constexpr float kCountSeconds = 0.75f;

    // The multiplier: the needle's band when the panel has one, else the popularity's.
    int Multiplier() const;
    static int PopularityMultiplier(float popularity);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void GetRewarded();
    void GetRewardedResult(bool success);

private:
    void ShowOffer(int multiplier);
    engine::Routine ShowAnimAndClose();
    int coins = 0;
    bool paying = false;
};
