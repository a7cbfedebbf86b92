#pragma once
#include <memory>

#include "engine/core/ProcessStatics.h"
#include "engine/core/Ref.h"
#include "framework/ScriptBase.h"

namespace engine {
class Button;
class Object;
class RawImage;
class RenderTexture;
class Text;
class Transform;
}  // namespace engine
namespace Palvane {
class EmbeddedSquare;
}

// The end of a level on the level screen: the success panel with its payout, needle bonus and
// cross-promotion square, the fail panel with restart and rewind, and the safety cover while an
// ad has the screen.
class SuccessUI : public QZGameBase::ScriptBase {
public:
    // Panels.
    engine::Ref<engine::Object> successObj;
    engine::Ref<engine::Object> failObj;
    engine::Ref<engine::Object> inGameUI;
    engine::Ref<engine::Object> settingsButton;
    engine::Ref<engine::Object> arcadeButton;
    engine::Ref<engine::Object> energyPanel;
    engine::Ref<engine::Object> adSafety;
    // Coin multiplier.
    engine::Ref<engine::Text> multiplierText;
    engine::Ref<engine::Button> getMoreBtn;
    engine::Ref<engine::Text> getText;
    engine::Ref<engine::Transform> tapTimingIndicator;
    engine::Ref<engine::Transform> tapTimingBar;
    int coinMultiplyForTiming = 1;
    // Cross promotion: a raw image whose parent's parent is its frame.
    engine::Ref<engine::RawImage> crossPromotionObj;

    int waitingCoins = 0;
    int rewardedWaitingCoin = 0;
    bool levelEnd = false;
    std::shared_ptr<Palvane::EmbeddedSquare> currentAd;
    engine::Ref<engine::RenderTexture> renderTexture;

    // GameLoop.Level one frame after the scene started: the level a rewind replays.
    static inline engine::ProcessStatic<int> CurrentLoadedLevel{0};

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void ShowSuccessUI(const engine::Boxed& o);
    void ShowSuccessUICall();
    void ShowFailUI(const engine::Boxed& o);
    void ShowFailUICall();

    // Bound to the panels' buttons.
    void NextLevel();
    // The "get more" button: the bonus is the band the needle stands in at the press, paid when
    // the rewarded ad completes (at once in review mode).
    void GetMore();
    void GetRewarded(float val);
    void Restart();
    void Rewind();
    void AdResume();
    void CrossPromotionClick();
    void HideSuccessUICustomCall();
    void HideSuccessUI(float waitTime);
    void HideCrossPromotionAd();
    void ActivateAdSafety(const engine::Boxed&);
    void DeactivateAdSafety(const engine::Boxed&);

    // The needle's angle from upright, 0..180 degrees, and the bonus it picks.
    float NeedleAngle() const;
    static int BonusMultiplier(float angle);  // 5, 4, 3 or 2
    static int BonusBase(float angle);        // 400, 300, 200 or 100

private:
    void ApplyPanelRule();
    void ShowPanel(engine::Object* panel);
    void FadeOutInGameUI();
    void SwingNeedle();
    void StopNeedle();
    engine::Routine PanelRefresh();
    engine::Routine LoadNext();
};
