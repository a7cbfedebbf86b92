/*
 * Turns three scene-bound calls into timed sequences: the bully's threat, the fail after giving
 * in, and the win by inviting. Each call does its immediate part and leaves the later steps to a
 * routine. The two outcomes share text1 and the chat bubble: GaveIn replaces text1 with text3,
 * Invitation replaces it with text2, and the bubble is moved to suit the new poses.
 */
#include "game/levels/series1/Level6.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

namespace {
// These places are fixed coordinates for this scene's layout, so they have to follow if the
// characters are moved there.
const glm::vec3 kScuffleAt{-14.04f, 0.014f, -25.28f};
const glm::vec3 kPushAt{-16.71f, 0.15f, -27.24f};
const glm::vec3 kStandAt{-13.79f, 0.15f, -25};
const glm::vec3 kStandTurn{0, 200, 0};
}  // namespace

void Level6::Start() {
    LevelKit::BeginStages(level, stage, stageCount);
    StartRoutine(Opening());
}

engine::Routine Level6::Opening() {
    co_await engine::WaitSeconds(kStartDelay);
    startEvent.Invoke();
}

// The offset itself is not set at once: BullyThreat gets to it about 2.5 s later, after the kick.
void Level6::SetBubbleOffset() { StartRoutine(BullyThreat()); }

engine::Routine Level6::BullyThreat() {
    co_await engine::WaitSeconds(2);
    if (bullyHuman) bullyHuman->Kick(true);
    co_await engine::EndOfFrame();
    if (bullyHuman) {
        // The kick is switched on just until the end of the frame and then off, a short pulse.
        // GiveMoney, in contrast, leaves it on.
        bullyHuman->Kick(false);
        if (auto* head = bullyHuman->gameObject().GetComponent<HeadLookAt>()) head->SetActive(true);
    }
    co_await engine::WaitSeconds(0.5f);
    if (chatBubble) chatBubble->SetOffset({-1, 4.7f, 0});
}

void Level6::GiveMoney() {
    if (bullyHuman) bullyHuman->Kick(true);
    // The flag picks who is moved: in the soft fight she goes to kScuffleAt and bullyCam is turned
    // off, otherwise the bully goes to kPushAt and bullyCam is turned on. Both ways end in GaveIn.
    if (*RemoteConfig::SoftFightEnabled) {
        if (activeHuman) {
            if (bullyHuman) activeHuman->LookAt(&bullyHuman->transform(), 0.25f);
            activeHuman->Kick(true);
            // The state is addressed by name, so it must match one in her animator.
            if (activeHuman->animator) activeHuman->animator->CrossFade("GirlFight", 0.05f);
            engine::Tweens::Move(activeHuman->transform(), kScuffleAt, 0.1f);
        }
        LevelKit::SetActive(bullyCam, false);
    } else {
        if (bullyHuman) engine::Tweens::Move(bullyHuman->transform(), kPushAt, 0.25f);
        LevelKit::SetActive(bullyCam, true);
    }
    if (chatBubble) chatBubble->SetOffset({-2, 4, -0.1f});
    StartRoutine(GaveIn());
}

// The text swaps 0.5 s after she gives in and the fail follows at 2.5 s.
engine::Routine Level6::GaveIn() {
    co_await engine::WaitSeconds(0.5f);
    LevelKit::SetActive(text1, false);
    LevelKit::SetActive(text3, true);
    co_await engine::WaitSeconds(2);
    LevelKit::FailHere();
}

void Level6::Scene6InviteParty() {
    StageUI::EndStage(true, false);
    if (activeHuman) {
        engine::Transform& her = activeHuman->transform();
        // GetUp below starts at once, while the move and turn wait 1 s and finish at 1.5 s, so she
        // is in place before Invitation shows its text at 2 s.
        engine::Tweens::Move(her, kStandAt, 0.5f).SetDelay(1);
        engine::Tweens::Rotate(her, kStandTurn, 0.5f).SetDelay(1);
        activeHuman->GetUp();
    }
    StartRoutine(Invitation());
}

engine::Routine Level6::Invitation() {
    co_await engine::WaitSeconds(2);
    LevelKit::SetActive(text1, false);
    LevelKit::SetActive(text2, true);
    if (chatBubble) {
        // Placed before the fade shows it, so the bubble does not appear at its old spot and jump.
        chatBubble->SetOffset({0, 4.2f, 0});
        if (auto* fade = chatBubble->gameObject().GetComponent<SimpleCanvasGroupFade>()) fade->SimpleFadeTo1Fixed(0);
    }
    LevelKit::NextLevelAfterBlack(*this, canvasFade, 2);
}

REFLECT(Level6,
        FIELDS(level, stage, stageCount, activeHuman, bullyHuman, bullyCam, canvasFade, chatBubble, text1, text2, text3,
               startEvent),
        OPTIONAL(activeHuman, bullyHuman, bullyCam, canvasFade, chatBubble, text1, text2, text3),
        METHODS(SetBubbleOffset, GiveMoney, Scene6InviteParty))
