/*
 * Plays the swindle at the bazaar as one timed coroutine that always ends in failure. `Start` only
 * sees to the event system; the scene itself waits for `BeginConversation`. From there
 * `Conversation` runs straight through, with `HandOver` passing the two props to the seller.
 * Missing characters or props are skipped, so the failure is still reported.
 */
#include "game/levels/series2/LevelBazaar.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

using LevelKit::HideBubble;
using LevelKit::ShowBubble;

void LevelBazaar::Start() { StartRoutine(CheckInput()); }

engine::Routine LevelBazaar::CheckInput() {
    co_await engine::EndOfFrame();
    LevelKit::EnsureEventSystem(eventSystem);
}

void LevelBazaar::BeginConversation() { StartRoutine(Conversation()); }

// Counted from the call, the seller speaks at 2.25 seconds, the props change hands at 5.25, his
// second line comes at 6.25, he runs at 8.25, and the failure is reported at 9.25.
engine::Routine LevelBazaar::Conversation() {
    co_await engine::WaitSeconds(0.25f);
    ShowBubble(myGirlBubble, 0);
    if (myGirl) myGirl->TalkTo(sellerMan ? &sellerMan->transform() : nullptr);

    co_await engine::WaitSeconds(2);
    LevelKit::SetActive(sellerCam, true);
    if (myGirl) myGirl->StopRunningAnims();
    HideBubble(myGirlBubble);
    if (sellerMan) sellerMan->TalkTo(myGirl ? &myGirl->transform() : nullptr);
    ShowBubble(sellerManBubble, 0);

    co_await engine::WaitSeconds(2);
    HideBubble(sellerManBubble);
    LevelKit::CrossFade(sellerMan, "Picking Up Object", 0.05f);
    LevelKit::CrossFade(myGirl, "Button Pushing", 0.05f);

    co_await engine::WaitSeconds(1);
    engine::Animator* hands = sellerMan ? sellerMan->GetAnimator() : nullptr;
    // The props move one second into the two hand animations. Without a seller or an animator the
    // hand is null, and `HandOver` leaves the prop where it is.
    HandOver(map, hands ? hands->GetBoneTransform(engine::HumanBodyBones::RightHand) : nullptr);
    HandOver(bottle, hands ? hands->GetBoneTransform(engine::HumanBodyBones::LeftHand) : nullptr);

    co_await engine::WaitSeconds(1);
    // The text is swapped while the bubble is hidden, so the same bubble can carry his second
    // line.
    if (ChatBubble* line = LevelKit::BubbleOf(sellerManBubble)) line->SetAlternativeText();
    ShowBubble(sellerManBubble, 0);

    co_await engine::WaitSeconds(2);
    if (sellerMan && sellerEscapePos) sellerMan->MoveTo(sellerEscapePos.Get(), kSellerRunSpeed);

    co_await engine::WaitSeconds(0.5f);
    HideBubble(sellerManBubble);
    if (myGirl) myGirl->Cry();

    co_await engine::WaitSeconds(0.5f);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

// The prop keeps its local position value under the hand, so it flies there from where it was.
void LevelBazaar::HandOver(const engine::Ref<engine::Transform>& prop, engine::Transform* hand) {
    if (!prop || !hand) return;
    // The local position must be read before `SetParent`, which keeps the prop in place in the
    // world and so rewrites it. A prop at (0.1, 0, 0) under her hand thus ends at (0.1, 0, 0)
    // under his. Only the position is tweened, not the rotation.
    const glm::vec3 local = prop->localPosition;
    prop->SetParent(hand, true);
    engine::Tweens::LocalMove(*prop, local, kPropFlight);
}

REFLECT(LevelBazaar, BASE(LevelBase),
        FIELDS(myGirlBubble, sellerManBubble, sellerMan, sellerCam, map, bottle, sellerEscapePos, eventSystem),
        OPTIONAL(myGirlBubble, sellerManBubble, sellerMan, sellerCam, map, bottle, sellerEscapePos, eventSystem),
        METHODS(BeginConversation))
