/*
 * Runs the end of a level: bus events for success or failure set levelEnd and schedule, by name, a
 * delayed call that fades the matching panel in. The payout is worked out when the success event
 * arrives but added when the panel opens. The bonus button then freezes the swinging needle, asks
 * for a rewarded ad and pays by the angle the needle stopped at. Until levelEnd is set, a routine
 * keeps the energy panel and arcade button in step with the remote settings. The cross-promotion
 * ad draws into a texture this object holds from Awake to OnDestroy, so the ad is hidden before
 * the texture is released.
 */
#include "game/ui/SuccessUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/device/Haptics.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/shell/Ads.h"
#include "game/shell/CommonAudio.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "game/shell/ReviewPopUp.h"
#include "game/ui/StageUI.h"
#include "services/Core/Core.h"
#include "services/CrossPromo/CrossPromoService.h"

using QZGameBase::EventName;

namespace {
constexpr float kPanelDelay = 0.5f;
constexpr float kFadeSeconds = 0.25f;
// The needle swings across the bar's bands, from one side to the other and back.
constexpr float kNeedleSwing = 30.0f;
// One way across, so a full swing there and back takes 1.2 seconds.
constexpr float kNeedleHalfPeriod = 0.6f;

// Climbs two parents from the image; a missing image, parent or grandparent gives null, which
// callers treat as no frame to switch.
engine::Object* FrameOf(engine::RawImage* image) {
    if (!image) return nullptr;
    engine::Transform* parent = image->transform().parent();
    engine::Transform* frame = parent ? parent->parent() : nullptr;
    return frame ? &frame->gameObject() : nullptr;
}

void SetActive(const engine::Ref<engine::Object>& o, bool value) {
    if (engine::Object* p = o.Get()) p->SetActive(value);
}
}  // namespace

// The image refers to the texture by name, while the ad is later handed the texture itself, so
// both must come from this one allocation.
void SuccessUI::Awake() {
    renderTexture = engine::RenderTexture::GetTemporary(404, 404, 0, engine::RenderTextureFormat::ARGB32, true);
    if (engine::RawImage* image = crossPromotionObj.Get(); image && renderTexture) image->texture = renderTexture->name();
}

void SuccessUI::OnEnable() {
    ScriptBase::OnEnable();
    AddEvent(EventName::LevelEnd, BUS_LISTENER(ShowSuccessUI));
    AddEvent(EventName::LevelFail, BUS_LISTENER(ShowFailUI));
    AddEvent(EventName::AdGameResume, BUS_LISTENER(DeactivateAdSafety));
    AddEvent(EventName::AdGameStop, BUS_LISTENER(ActivateAdSafety));
    // A freeze that began before the listeners above were added sends them no event, so a stopped
    // clock is taken as the sign to raise the cover.
    if (engine::Time::timeScale == 0) ActivateAdSafety({});
    ApplyPanelRule();
}

void SuccessUI::Start() { StartRoutine(PanelRefresh()); }

void SuccessUI::OnDestroy() {
    HideCrossPromotionAd();
    engine::RenderTexture::ReleaseTemporary(renderTexture);
    renderTexture = nullptr;
    ScriptBase::OnDestroy();
}

// The arcade button needs everything the energy panel needs plus an ArcadeType other than -1; with
// ads disabled both stay hidden, whatever the energy setting says.
void SuccessUI::ApplyPanelRule() {
    const bool energy = *RemoteConfig::EnergyEnabled && *RemoteConfig::AdsEnabled;
    SetActive(energyPanel, energy);
    SetActive(arcadeButton, energy && *RemoteConfig::ArcadeType != -1);
}

// Records the level and clears the rewind flag only after the first frame end, so code running
// earlier in the scene can still read the flag. The loop then reapplies the panel rule every half
// second to pick up changed settings. It has to end with levelEnd, or it would switch the arcade
// button back on after the end panels hide it.
engine::Routine SuccessUI::PanelRefresh() {
    if (engine::Time::timeScale == 0) ActivateAdSafety({});
    co_await engine::EndOfFrame();
    CurrentLoadedLevel = GameLoop::Level();
    GameLoop::Rewind = false;
    if (engine::Time::timeScale == 0) ActivateAdSafety({});
    while (!levelEnd) {
        ApplyPanelRule();
        co_await engine::WaitSeconds(0.5f);
    }
}

// After the tweens, so the label shows the band the needle stands in on this very frame.
void SuccessUI::LateUpdate() {
    engine::Button* button = getMoreBtn.Get();
    engine::Text* label = getText.Get();
    if (!button || !label || !button->gameObject().activeInHierarchy()) return;
    label->SetText("GET x" + std::to_string(BonusMultiplier(NeedleAngle())));
}

// Folds the engine's 0..360 reading into a distance from upright: a needle at -30 reads as 330,
// becomes -30 and returns 30. Without a needle the result is 0, which falls in the highest band.
float SuccessUI::NeedleAngle() const {
    engine::Transform* needle = tapTimingIndicator.Get();
    if (!needle) return 0.0f;
    float z = needle->localEulerAngles().z;  // 0..360
    if (z > 180.0f) z -= 360.0f;
    return std::fabs(z);
}

// Upper bounds are exclusive: 6.2 gives 5, while exactly 6.3 gives 4. The needle swings out to 30
// degrees, so everything from 19.5 to the end of its travel gives 2.
int SuccessUI::BonusMultiplier(float angle) {
    if (angle < 6.3f) return 5;
    if (angle < 13.0f) return 4;
    if (angle < 19.5f) return 3;
    return 2;
}

// An angle of 10 degrees picks multiplier 4 and so gives 300.
int SuccessUI::BonusBase(float angle) { return (BonusMultiplier(angle) - 1) * 100; }

// The level is marked as ended and the review prompt asked for even when PassWithoutUI skips the
// panel, but the payout below is then not scheduled either.
void SuccessUI::ShowSuccessUI(const engine::Boxed& o) {
    levelEnd = true;
    ReviewPopUp::AskReview(*CurrentLoadedLevel);
    if (*GameLoop::PassWithoutUI) return;
    const int m = o.IsInt() ? o.AsInt() : 1;
    if (engine::Text* text = multiplierText.Get()) text->SetText("x" + std::to_string(m));
    // The factor is one less than the multiplier shown, but at least 1. With 40 coins collected,
    // x1 and x2 both give 40 and x3 gives 80.
    waitingCoins = *GameLoop::CoinsCollectedInLevel * std::max(m - 1, 1);
    Invoke("ShowSuccessUICall", kPanelDelay);
}

// Stops any fade still running on the group before starting from zero, so a pending hide cannot
// pull the panel back down. Input is switched on again because HideSuccessUI turns it off. A panel
// without a CanvasGroup simply appears.
void SuccessUI::ShowPanel(engine::Object* panel) {
    if (!panel) return;
    panel->SetActive(true);
    if (engine::CanvasGroup* group = panel->GetComponent<engine::CanvasGroup>()) {
        engine::Tweens::KillTarget(group);
        group->alpha = 0;
        group->interactable = true;
        group->blocksRaycasts = true;
        engine::Tweens::Fade(*group, 1.0f, kFadeSeconds);
    }
}

void SuccessUI::FadeOutInGameUI() {
    engine::Object* ui = inGameUI.Get();
    if (!ui) return;
    if (engine::CanvasGroup* group = ui->GetComponent<engine::CanvasGroup>()) {
        engine::Tweens::KillTarget(group);
        engine::Tweens::Fade(*group, 0.0f, kFadeSeconds);
    } else {
        ui->SetActive(false);
    }
}

// Reached through Invoke by its name as a string, so a rename must also change that string and the
// METHODS list below.
void SuccessUI::ShowSuccessUICall() {
    InvokeEvent(EventName::SuccessUIShow, engine::Boxed());
    engine::Haptics::Play(engine::HapticPattern::Success);

    if (!*RemoteConfig::ReviewMode && *RemoteConfig::AdsEnabled && crossPromotionObj) {
        if (auto service = Core::GetService<Palvane::CrossPromoService>()) {
            std::shared_ptr<Palvane::EmbeddedSquare> ad;
            engine::World::Guard(this, "cross-promotion square", [&] { ad = service->GetAd<Palvane::EmbeddedSquare>(); });
            if (ad) {
                // Stored before Show so that a hide reported while Show is still running clears
                // it, instead of being overwritten afterwards.
                currentAd = ad;
                if (engine::Object* frame = FrameOf(crossPromotionObj.Get())) frame->SetActive(true);
                engine::World::Guard(this, "cross-promotion square", [&] {
                    ad->Show(renderTexture, &crossPromotionObj->gameObject(),
                             Palvane::EmbeddedSquare::HideHandler(this, [this](Palvane::EmbeddedSquare&) {
                                 currentAd = nullptr;
                                 if (engine::Object* frame = FrameOf(crossPromotionObj.Get())) frame->SetActive(false);
                             }));
                });
            }
        }
    }

    ShowPanel(successObj.Get());
    // GetMore leaves the button disabled after a press, so it is made usable again each time the
    // panel opens.
    if (engine::Button* button = getMoreBtn.Get()) {
        button->gameObject().SetActive(true);
        button->interactable = true;
    }
    SwingNeedle();
    FadeOutInGameUI();
    SetActive(settingsButton, false);
    SetActive(arcadeButton, false);
    // The coins from ShowSuccessUI are paid here, separately from any needle bonus.
    GameLoop::AddCoin(waitingCoins, false);
    CommonAudio::PlaySuccess();
}

void SuccessUI::ShowFailUI(const engine::Boxed&) {
    levelEnd = true;
    if (*GameLoop::PassWithoutUI) return;
    Invoke("ShowFailUICall", kPanelDelay);
}

void SuccessUI::ShowFailUICall() {
    engine::Haptics::Play(engine::HapticPattern::Failure);
    ShowPanel(failObj.Get());
    FadeOutInGameUI();
    SetActive(settingsButton, false);
    SetActive(arcadeButton, false);
    CommonAudio::PlayFail();
}

// The ad gets an empty callback: loading the next level does not depend on its result and starts
// at the coming frame end.
void SuccessUI::NextLevel() {
    Ads::ShowInterstitialAd("level_success", {});
    StartRoutine(LoadNext());
}

engine::Routine SuccessUI::LoadNext() {
    co_await engine::EndOfFrame();
    HideCrossPromotionAd();
    GameLoop::LoadLevel();
}

// Each start begins again at -30 degrees, not where the needle last stopped. The old tween is
// killed first because an endless loop would otherwise keep turning the same transform.
void SuccessUI::SwingNeedle() {
    engine::Transform* needle = tapTimingIndicator.Get();
    if (!needle) return;
    engine::Tweens::KillTarget(needle);
    needle->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, -kNeedleSwing));
    engine::Tweens::LocalRotate(*needle, glm::vec3(0.0f, 0.0f, kNeedleSwing), kNeedleHalfPeriod)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void SuccessUI::StopNeedle() {
    if (engine::Transform* needle = tapTimingIndicator.Get()) engine::Tweens::KillTarget(needle);
}

void SuccessUI::GetMore() {
    engine::Button* button = getMoreBtn.Get();
    if (button && !button->interactable) return;
    // The needle stops where the press found it; the label and the bonus keep to that band.
    StopNeedle();
    // Disabled before the ad is requested, because the ad callback and the check after the request
    // both work from this state.
    if (button) button->interactable = false;
    if (*RemoteConfig::ReviewMode) {
        GetRewarded(0.0f);
        return;
    }
    Ads::ShowRewardedAd("coin_multiply", Ads::AdCallback(this, [this](bool earned) {
                            if (earned) {
                                GetRewarded(0.0f);
                                return;
                            }
                            // An ad that was not completed pays nothing; the player gets another
                            // try with a fresh swing.
                            if (engine::Button* b = getMoreBtn.Get()) b->interactable = true;
                            SwingNeedle();
                        }));
    // No ad ready: the game was not frozen and nothing will call back, so the button stays usable.
    if (engine::Button* b = getMoreBtn.Get(); b && !b->interactable && engine::Time::timeScale != 0) {
        b->interactable = true;
        SwingNeedle();
    }
}

// Reads the angle from the needle's resting place, so GetMore must have stopped it first. With
// coinMultiplyForTiming at 2 and the needle at 15 degrees, the bonus is 2 * 200 = 400.
void SuccessUI::GetRewarded(float) {
    const float a = NeedleAngle();
    rewardedWaitingCoin = coinMultiplyForTiming * BonusBase(a);
    if (engine::Button* button = getMoreBtn.Get()) button->interactable = false;
    StopNeedle();
    if (engine::Transform* bar = tapTimingBar.Get()) {
        engine::Tweens::KillTarget(bar);
        // Killing a pulse midway can leave the bar enlarged, so its scale is reset before the new
        // out-and-back pulse.
        bar->localScale = glm::vec3(1.0f);
        engine::Tweens::Scale(*bar, 1.15f, 0.15f).SetLoops(2, engine::LoopType::Yoyo);
    }
    GameLoop::AddCoin(rewardedWaitingCoin, true);
}

void SuccessUI::Restart() {
    HideCrossPromotionAd();
    // The stage row's level: a fail-ending scene sets up no row, so it is the failed level's.
    GameLoop::LoadSpecificLevel(*StageUI::CurrentLevel);
}

// The level is reloaded only if the ad was earned. Energy and the rewind flag are set before the
// load, so the new scene finds both in place; its PanelRefresh clears the flag later.
void SuccessUI::Rewind() {
    HideCrossPromotionAd();
    Ads::ShowRewardedAd("rewind", Ads::AdCallback(this, [](bool earned) {
                            if (!earned) return;
                            GameLoop::AddEnergy(1, true);
                            GameLoop::Rewind = true;
                            GameLoop::LoadSpecificLevel(*CurrentLoadedLevel);
                        }));
}

void SuccessUI::AdResume() {
    Ads::ResumeGame();
    DeactivateAdSafety({});
}

void SuccessUI::CrossPromotionClick() {
    if (!currentAd) return;
    // The local copy keeps the ad alive through the click even if its hide handler clears
    // currentAd meanwhile.
    auto ad = currentAd;
    engine::World::Guard(this, "cross-promotion click", [&] { ad->Click(); });
}

void SuccessUI::HideSuccessUICustomCall() { HideSuccessUI(0.2f); }

// Input stops at once, while the fade waits waitTime first: with 0.2 the panel is fully clear
// after 0.45 seconds. It stays active at zero alpha unless it has no CanvasGroup.
void SuccessUI::HideSuccessUI(float waitTime) {
    HideCrossPromotionAd();
    engine::Object* panel = successObj.Get();
    if (!panel) return;
    if (engine::CanvasGroup* group = panel->GetComponent<engine::CanvasGroup>()) {
        group->interactable = false;
        group->blocksRaycasts = false;
        engine::Tweens::KillTarget(group);
        engine::Tweens::Fade(*group, 0.0f, kFadeSeconds).SetDelay(waitTime);
    } else {
        panel->SetActive(false);
    }
}

// Takes the ad out of currentAd before hiding it, so a nested or repeated call returns at the
// first line, while the local pointer keeps the ad alive until Hide is done.
void SuccessUI::HideCrossPromotionAd() {
    if (!currentAd) return;
    auto ad = std::move(currentAd);
    currentAd = nullptr;
    engine::World::Guard(this, "cross-promotion hide", [&] { ad->Hide(); });
    if (engine::Object* frame = FrameOf(crossPromotionObj.Get())) frame->SetActive(false);
}

void SuccessUI::ActivateAdSafety(const engine::Boxed&) {
    engine::Object* cover = adSafety.Get();
    if (!cover) return;
    cover->SetActive(true);
    // Last among its siblings, the cover is drawn over them.
    if (engine::Transform* parent = cover->transform().parent()) cover->transform().SetSiblingIndex(parent->childCount() - 1);
}

void SuccessUI::DeactivateAdSafety(const engine::Boxed&) { SetActive(adSafety, false); }

REFLECT(SuccessUI, BASE(QZGameBase::ScriptBase),
        FIELDS(successObj, failObj, inGameUI, settingsButton, arcadeButton, energyPanel, adSafety, multiplierText, getMoreBtn, getText,
               tapTimingIndicator, tapTimingBar, coinMultiplyForTiming, crossPromotionObj),
        OPTIONAL(inGameUI, settingsButton, arcadeButton, energyPanel, adSafety, multiplierText, getMoreBtn, getText, tapTimingIndicator,
                 tapTimingBar, crossPromotionObj),
        METHODS(ShowSuccessUICall, ShowFailUICall, NextLevel, GetMore, GetRewarded, Restart, Rewind, AdResume, CrossPromotionClick,
                HideSuccessUICustomCall, HideSuccessUI, HideCrossPromotionAd, ActivateAdSafety, DeactivateAdSafety))
