/*
 * Lets the player try outfits until the done button is pressed. Start hides the lock markers of
 * outfits whose unlock is saved, and those markers then decide whether a pick needs a rewarded ad.
 * A pick, free or paid for, ends in SelectOutfitSuccess, which dresses her and brings up the done
 * button. SelectionDone sets done_, after which no pick changes her clothes, and starts the move
 * to the next level.
 */
#include "game/levels/series1/Level9.h"

#include "engine/camera/CameraRig.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/store/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "game/characters/Human.h"
#include "game/characters/VirtualCamera.h"
#include "game/levels/LevelKit.h"
#include "game/shell/Ads.h"
#include "game/shell/CommonAudio.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/OutfitSelector.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

void Level9::Start() {
    SetStageUI();
    SetUnlocks();
    StageUI::BeginStage(true);
}

void Level9::SetStageUI() { LevelKit::SetUpStageRow(level, stage, stageCount); }

void Level9::SetUnlocks() {
    // With the default indices this reads the saved values "Outfit1" and "Outfit2"; a value of 1
    // means unlocked, and a missing one reads as 0.
    const std::pair<int, const engine::Ref<engine::Object>*> locks[] = {{unlock1index, &unlock1}, {unlock2index, &unlock2}};
    for (const auto& [outfit, marker] : locks) {
        if (engine::Prefs::GetInt(UnlockKey(outfit), 0) != 1) continue;
        // Every marker is guarded alike: a scene without one only says so.
        if (*marker) (*marker)->SetActive(false);
        else engine::Log::Info("Level9: outfit " + std::to_string(outfit) + " is unlocked but has no lock marker");
    }
}

// The marker's active flag is the lock, not the saved value, so SetUnlocks has to run before the
// first pick. An index that matches neither lock, or whose marker is not set, counts as free.
bool Level9::IsLocked(int index) const {
    return (index == unlock1index && unlock1 && unlock1->activeSelf()) ||
           (index == unlock2index && unlock2 && unlock2->activeSelf());
}

void Level9::ShowDressSelection() {
    if (chat1) chat1->ShowChatBoxWithAnim(1.5f, 1);
    if (chatBubble) chatBubble->SimpleFadeTo1(kFadeSeconds);
}

void Level9::SelectOutfit(int index) {
    if (done_) return;
    if (*RemoteConfig::ReviewMode || !IsLocked(index)) {
        SelectOutfitSuccess(index);
        return;
    }
    // Picking locked outfit 2 asks for placement "outfit_2" and, once rewarded, saves "Outfit2" as
    // 1. Without a reward nothing changes and she keeps her current clothes.
    Ads::ShowRewardedAd(Placement(index), Ads::AdCallback(this, [this, index](bool rewarded) {
                            if (!rewarded) return;
                            // Paid for: the unlock stays even if she is already on her way.
                            engine::Prefs::SetInt(UnlockKey(index), 1);
                            // Switches the marker off, which is what IsLocked reads, so picking
                            // this outfit again needs no ad.
                            SetUnlocks();
                            if (!done_) SelectOutfitSuccess(index);
                        }));
}

// Can run many times before the done button is pressed; the latest pick wins.
void Level9::SelectOutfitSuccess(int index) {
    if (chatBubble) chatBubble->SimpleFadeTo0(kFadeSeconds);
    if (maGirl)
        if (auto* outfits = maGirl->gameObject().GetComponent<OutfitSelector>()) outfits->SetOutfit(index);
    if (doneButton) doneButton->SimpleFadeTo1(kFadeSeconds);
}

void Level9::SelectionDone() {
    // The button stops taking input at the press, not when its fade ends.
    if (done_) return;
    done_ = true;
    if (doneButton)
        if (engine::CanvasGroup* group = doneButton->Group()) {
            group->interactable = false;
            group->blocksRaycasts = false;
        }
    StageUI::EndStage(true, false);
    if (doneButton) doneButton->SimpleFadeTo0(kFadeSeconds);
    LevelKit::Hide(chat1);
    // The follow target is cleared before she starts walking, so the camera rig does not trail her
    // out of the scene.
    if (virtualCamera)
        if (auto* rig = virtualCamera->gameObject().GetComponent<engine::CameraRig>()) rig->follow = nullptr;
    if (maGirl && target2) maGirl->MoveTo(target2.Get(), 0.5f);
    LevelKit::NextLevelAfterBlack(*this, canvasFade, kBlackDelay);
    CommonAudio::PlaySuccess();
}

REFLECT(Level9,
        FIELDS(level, stage, stageCount, canvasFade, chat1, chatBubble, doneButton, maGirl, virtualCamera, target2,
               unlock1, unlock2, unlock1index, unlock2index),
        OPTIONAL(canvasFade, chat1, chatBubble, doneButton, maGirl, virtualCamera, target2, unlock1, unlock2),
        METHODS(ShowDressSelection, SelectOutfit, SelectionDone, SetStageUI))
