/*
 * Runs a short conversation between two girls and then one of two endings. Start hands over to
 * Talk, which steps through cameras and bubbles on fixed waits and opens chat1. SellIt and
 * FindTreasure both run Answer, whose flag picks the spoken line and the way out.
 */
#include "game/levels/series2/Level27a.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/Human.h"
#include "game/characters/VirtualCamera.h"
#include "game/levels/LevelKit.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

using LevelKit::HideBubble;
using LevelKit::ShowBubble;

void Level27a::Start() {
    LevelBase::Start();
    StartRoutine(Talk());
}

// The cuts fall at 1.25, 3.25 and 5.75 seconds. Her bubble is hidden in the same step that shows
// her friend's, so the lines do not overlap.
engine::Routine Level27a::Talk() {
    co_await engine::WaitSeconds(1.25f);
    LevelKit::SetActive(outerCam, true);
    co_await engine::WaitSeconds(2);
    ShowBubble(myGirlBubble, 0);
    LevelKit::SetActive(myGirlCam, true);
    co_await engine::WaitSeconds(2.5f);
    HideBubble(myGirlBubble);
    ShowBubble(friendGirlBubble, 0);
    LevelKit::SetActive(friendCam, true);
    LevelKit::Show(chat1, 1);
}

void Level27a::SellIt() { StartRoutine(Answer(true)); }
void Level27a::FindTreasure() { StartRoutine(Answer(false)); }

engine::Routine Level27a::Answer(bool sell) {
    LevelKit::Hide(chat1);
    HideBubble(friendGirlBubble);
    LevelKit::SetActive(treasureItems, false);
    LevelKit::SetActive(friendCam, false);
    if (myGirlCam) {
        engine::Transform& cam = myGirlCam->transform();
        // The current angles are read first and y alone is replaced, so the camera keeps its pitch
        // and roll. The turn takes 2 seconds, the same as the wait below, so it ends about when
        // her line does.
        glm::vec3 euler = cam.eulerAngles();
        euler.y = kCamYaw;
        engine::Tweens::Rotate(cam, euler, kCamTurn);
        if (auto* vcam = myGirlCam->GetComponent<VirtualCamera>()) vcam->SetFOV(kWideFov);
    }
    // The line is picked before the bubble is shown again, otherwise her opening text would appear
    // first.
    if (ChatBubble* line = LevelKit::BubbleOf(myGirlBubble)) {
        if (sell) line->SetAlternativeText();
        else line->SetSecondAlternativeText();
    }
    ShowBubble(myGirlBubble, 0);

    co_await engine::WaitSeconds(2);
    HideBubble(myGirlBubble);
    // Both girls stand up before they walk, and both head for the same point.
    for (const engine::Ref<Human>& girl : {myGirl, friendGirl}) {
        if (!girl) continue;
        girl->Sit(false);
        if (myGirlMovePos) girl->MoveTo(myGirlMovePos.Get(), 0.5f);
    }
    // Selling leaves for another scene without ending the stage. The other answer ends the stage
    // first and loads the next level from the callback of the fade.
    if (sell) {
        LevelKit::LoadAfterBlack(*this, canvasFade, 1, kFailScene);
    } else {
        StageUI::EndStage(true, false);
        LevelKit::BlackThen(canvasFade, 1, {this, [] { LevelKit::EndAndLoadNext(); }});
    }
}

REFLECT(Level27a, BASE(LevelBase),
        FIELDS(friendGirl, myGirlBubble, friendGirlBubble, chat1, outerCam, myGirlCam, friendCam, myGirlMovePos,
               treasureItems),
        OPTIONAL(friendGirl, myGirlBubble, friendGirlBubble, chat1, outerCam, myGirlCam, friendCam, myGirlMovePos,
                 treasureItems),
        METHODS(SellIt, FindTreasure))
