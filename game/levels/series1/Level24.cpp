/*
 * Plays one seated scene with a single choice at its end. Her arrival at the seat starts
 * CompassCheck, which times the bubbles, cameras, compass lid and box. Both answers meet in
 * Choose, and the flag it hands to WalkOff picks her line and which scene follows the fade to
 * black.
 */
#include "game/levels/series1/Level24.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/Human.h"
#include "game/characters/VirtualCamera.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

using LevelKit::Line;
using LevelKit::HideBubble;
using LevelKit::SetActive;
using LevelKit::ShowBubble;

void Level24::Start() {
    LevelKit::BeginStages(level, stage, stageCount);
    LevelKit::Walk(maGirl, maGirlSitPos, engine::Action(this, [this] { OnSitPos(); }));
}

// The short tweens bring her onto the seat's exact position and angles while she sits down, so the
// pose lines up wherever the walk left her.
void Level24::OnSitPos() {
    if (maGirl && maGirlSitPos) {
        engine::Tweens::Move(maGirl->transform(), maGirlSitPos->position(), 0.1f);
        engine::Tweens::Rotate(maGirl->transform(), maGirlSitPos->eulerAngles(), 0.1f);
    }
    if (maGirl) maGirl->Sit(true);
    StartRoutine(CompassCheck());
}

// The lid starts to open 2.5 seconds after she sits, the second bubble follows at 3 and the box at
// 4, so the choice comes after the compass has been seen.
engine::Routine Level24::CompassCheck() {
    ShowBubble(maGirlBubble, 0);
    co_await engine::WaitSeconds(2);
    HideBubble(maGirlBubble);
    SetActive(compassCam, true);
    co_await engine::WaitSeconds(0.5f);
    if (compassCover) engine::Tweens::LocalRotate(*compassCover, compassCoverTarget, 0.25f);
    co_await engine::WaitSeconds(0.5f);
    ShowBubble(maGirlBubble2, 0);
    co_await engine::WaitSeconds(1);
    LevelKit::Show(chat1, 0);
    co_await engine::WaitSeconds(0.5f);
    SetActive(evenCloserCam, true);
}

void Level24::GoToGraveyard() { Choose(true); }
void Level24::GoToChurch() { Choose(false); }

// Clears what CompassCheck put up, the same way for both answers; only the flag differs from here
// on.
void Level24::Choose(bool graveyard) {
    HideBubble(maGirlBubble2);
    LevelKit::Hide(chat1);
    if (entryCam) entryCam->SetTrackOffsetZ(0.4f);
    SetActive(compassCam, false);
    SetActive(evenCloserCam, false);
    StartRoutine(WalkOff(graveyard));
}

// She speaks 0.2 seconds after the choice and stands up a second later. Both answers walk her to
// the same maGirlMovePos, so only her line and the ending tell them apart.
engine::Routine Level24::WalkOff(bool graveyard) {
    co_await engine::WaitSeconds(0.2f);
    LevelKit::ShowLine(maGirlBubble, graveyard ? Line::Alternative : Line::SecondAlternative);
    LevelKit::SetOffset(maGirlBubble, {0, 0.95f, 0.3f});
    ShowBubble(maGirlBubble, 0.5f);
    co_await engine::WaitSeconds(1);
    if (maGirl) maGirl->Sit(false);
    LevelKit::Walk(maGirl, maGirlMovePos);
    if (graveyard) {
        StageUI::EndStage(true, false);
        // No success screen here: the next level opens as soon as the screen is black.
        LevelKit::BlackThen(canvasFade, 1, engine::Action(this, [] {
                                GameLoop::LevelEnd();
                                GameLoop::LoadLevel();
                            }));
    } else {
        // The failure is the fail-ending scene's to report.
        LevelKit::LoadAfterBlack(*this, canvasFade, 1, kFailScene);
    }
}

// compassCoverTarget is a plain value, so like the three numbers it is missing from OPTIONAL,
// which holds the references the scene may leave empty.
REFLECT(Level24,
        FIELDS(level, stage, stageCount, canvasFade, maGirl, maGirlSitPos, maGirlMovePos, compassCover,
               compassCoverTarget, maGirlBubble, maGirlBubble2, chat1, compassCam, evenCloserCam, entryCam),
        OPTIONAL(canvasFade, maGirl, maGirlSitPos, maGirlMovePos, compassCover, maGirlBubble, maGirlBubble2, chat1,
                 compassCam, evenCloserCam, entryCam),
        METHODS(GoToGraveyard, GoToChurch))
