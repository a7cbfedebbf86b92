/*
 * Plays a short opening, then waits for one of two picks, and both picks join in SetPart2Pos. From
 * there two things run side by side: a fade whose callback moves the pair to their second
 * positions, and a timed coroutine that opens the door and leaves the level. The part2Started_
 * flag is shared by both picks, so only the first to get through counts.
 */
#include "game/levels/series1/Level16.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/SimpleTween.h"
#include "game/ui/StageUI.h"

namespace {

// Once `walker` arrives it turns its head to `other`.
engine::Action LookAtOnArrival(engine::Component& owner, const engine::Ref<Human>& walker, const engine::Ref<Human>& other) {
    // The refs are captured by copy because the walk ends long after this function has returned;
    // they are tested again on arrival.
    return engine::Action(&owner, [walker, other] {
        if (!walker || !other) return;
        if (auto* look = walker->gameObject().GetComponent<HeadLookAt>()) look->LookAtTo(other->animator.Get());
    });
}

}  // namespace

void Level16::Start() { StartRoutine(Opening()); }

engine::Routine Level16::Opening() {
    LevelKit::BeginStages(level, stage, stageCount);
    if (maGirl && maGirlBeginTarget)
        maGirl->MoveTo(maGirlBeginTarget.Get(), 0.48f, false, 0, LookAtOnArrival(*this, maGirl, maFriend), 0.65f);
    if (maFriend && maFriendBeginTarget)
        maFriend->MoveTo(maFriendBeginTarget.Get(), 0.49f, false, 0, LookAtOnArrival(*this, maFriend, maGirl), 0.71f);
    co_await engine::WaitSeconds(kAskDelay);
    if (maFriendChatBubble) maFriendChatBubble->SimpleFadeTo1(0.25f);
    LevelKit::Show(chat1, 0.75f);
}

void Level16::TimeMachine() {
    if (part2Started_) return;
    engine::Prefs::SetInt(kPickKey, 1);
    SetPart2Pos();
}

void Level16::Clone() {
    if (part2Started_) return;
    // The flag is not set here, so TimeMachine can still be pressed until the callback comes.
    // CloneRew therefore tests it again: if the time machine was picked meanwhile, a late callback
    // returns before it can overwrite the stored 1 with 0.
    LevelKit::RewardedOrReview(*this, kClonePlacement, chat1, engine::Action(this, [this] { CloneRew(); }));
}

void Level16::CloneRew() {
    if (part2Started_) return;
    engine::Prefs::SetInt(kPickKey, 0);
    SetPart2Pos();
}

void Level16::SetPart2Pos() {
    part2Started_ = true;
    LevelKit::Hide(chat1);
    LevelKit::HideBubble(maFriendChatBubble, 0);
    if (canvasFade) canvasFade->FadeToBlack(engine::Action(this, [this] { OnPart2Black(); }), 0, kCutSeconds);
    else OnPart2Black();
    // Runs beside the fade without waiting for it. The cut to black takes 0.25 s and the door
    // opens at 0.75 s, so kDoorDelay has to stay longer than kCutSeconds for the door to open
    // after the switch of positions.
    StartRoutine(OpenDoorAndLeave());
}

void Level16::OnPart2Black() {
    if (canvasFade) canvasFade->FadeToClear(nullptr, 0, kCutSeconds);
    for (auto [who, begin, move] : {std::tuple{maGirl, maGirlPart2Begin, maGirlPart2Move},
                                    std::tuple{maFriend, maFriendPart2Begin, maFriendPart2Move}}) {
        if (!who) continue;
        // The walk begun in Opening may still be going on, so it is stopped before the jump to the
        // new place.
        who->StopMoving();
        if (begin) who->transform().SetPosition(begin->position());
        if (move) who->MoveTo(move.Get(), 0.5f);
    }
    if (doorCamera) {
        doorCamera->SetActive(true);
        engine::Transform& t = doorCamera->transform();
        // Keeps the x and z angles and turns only y, to -60.
        const glm::vec3 e = t.localEulerAngles();
        engine::Tweens::LocalRotate(t, {e.x, -60.0f, e.z}, kDoorCamSeconds);
    }
    StageUI::EndStage(true, false);
}

engine::Routine Level16::OpenDoorAndLeave() {
    co_await engine::WaitSeconds(kDoorDelay);
    if (doorTween) doorTween->SetEnabled(true);
    LevelKit::NextLevelAfterBlack(*this, canvasFade, kEndBlackDelay);
}

REFLECT(Level16,
        FIELDS(level, stage, stageCount, canvasFade, maGirl, maFriend, maGirlBeginTarget, maFriendBeginTarget,
               maGirlPart2Begin, maFriendPart2Begin, maGirlPart2Move, maFriendPart2Move, maFriendChatBubble, chat1,
               doorTween, doorCamera),
        OPTIONAL(canvasFade, maGirl, maFriend, maGirlBeginTarget, maFriendBeginTarget, maGirlPart2Begin,
                 maFriendPart2Begin, maGirlPart2Move, maFriendPart2Move, maFriendChatBubble, chat1, doorTween,
                 doorCamera),
        METHODS(TimeMachine, Clone, CloneRew))
