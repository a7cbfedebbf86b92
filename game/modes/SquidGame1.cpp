/*
 * Drives the round from intro to final shooting. A tap after the intro starts the light cycle,
 * which sends the light events and sets MoveState; runners answer with kill reports that fill the
 * list. Kill passes empty that list one at a time, and each shot has its own delayed kill. The end
 * of time stops the cycle and starts one last pass.
 */
#include "game/modes/SquidGame1.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TransformTweens.h"
#include "game/modes/SquidChangeOutfitColor.h"
#include "game/modes/SquidFireController.h"
#include "game/ui/ChatBubble.h"
#include "services/Core/Core.h"

using QZGameBase::EventName;

void SquidGame1::OnEnable() {
    ScriptBase::OnEnable();
    AddEvent(EventName::SquidKillHuman, BUS_LISTENER(AddToKillList));
    AddEvent(EventName::SquidTimeEnd, BUS_LISTENER(StopGame));
}

void SquidGame1::Start() {
    // A process static outlives the scene, so a value left by an earlier round must be reset.
    MoveState = false;
    StartRoutine(StartSequence());
}

engine::Routine SquidGame1::StartSequence() {
    killList.clear();
    co_await engine::EndOfFrame();
    if (runCam) runCam->SetActive(false);
    co_await engine::WaitSeconds(1);
    if (miaBubble) miaBubble->Show(0);
    // Without a stored tutorial flag the first bubble stays up for 2.25 seconds and is hidden for
    // 0.25, so the tap is accepted 5.75 seconds after the frame ends instead of 3.25.
    if (engine::Prefs::GetInt(kTutorialKey, 0) == 0) {
        co_await engine::WaitSeconds(2.25f);
        if (miaBubble) miaBubble->Hide(0);
        co_await engine::WaitSeconds(0.25f);
    }
    if (miaBubble) {
        miaBubble->SetText(Core::Localization().GetString("lv_arcade_sq_6"));
        miaBubble->Show(0);
    }
    co_await engine::WaitSeconds(2.25f);
    // Subscribed only now, so touches during the intro start nothing.
    AddEvent(EventName::TouchEnd, BUS_LISTENER(GameStart));
    if (tapToBeginText) tapToBeginText->SetActive(true);
}

void SquidGame1::GameStart(const engine::Boxed&) {
    // One tap is enough; a second would start another light cycle beside the first.
    RemoveEvent(EventName::TouchEnd, BUS_LISTENER(GameStart));
    if (runCam) runCam->SetActive(true);
    if (miaBubble) miaBubble->Hide(1);
    auto begin = engine::Action(this, [this] {
        // StopGame may have run during the half-second turn; no cycle may begin after it.
        if (!stopped) lightCycle = StartRoutine(LightCycle());
    });
    if (mia) engine::Tweens::LocalRotate(*mia, glm::vec3(0), 0.5f).OnComplete(begin);
    else begin();
}

engine::Routine SquidGame1::LightCycle() {
    while (true) {
        MoveState = true;
        InvokeEvent(EventName::SquidGreenLight);
        co_await engine::WaitSeconds(engine::Random::Range(3.0f, 3.5f));
        InvokeEvent(EventName::SquidRedLight);
        co_await engine::WaitSeconds(kGraceSeconds);
        MoveState = false;
        co_await engine::WaitSeconds(engine::Random::Range(0.75f, 1.25f));
        // A pass at once and again every fifth frame, until the drawn shooting time is over.
        const float shooting = engine::Random::Range(1.5f, 2.5f);
        float elapsed = 0;
        while (elapsed < shooting) {
            // Repeating the call picks up runners reported since the last pass; while one is
            // running it does nothing.
            StartKillPass();
            for (int i = 0; i < 5; ++i) {
                co_await engine::NextFrame();
                elapsed += engine::Time::deltaTime;
            }
        }
    }
}

void SquidGame1::AddToKillList(const engine::Boxed& payload) {
    auto* runner = payload.As<engine::Animator>();
    if (!runner) return;
    engine::Ref<engine::Animator> ref(runner);
    // A runner already listed is not added twice, so one pass does not shoot it twice.
    if (std::find(killList.begin(), killList.end(), ref) == killList.end()) killList.push_back(ref);
}

void SquidGame1::StartKillPass() {
    // Two passes at once would walk the same list, and the first to finish would clear it under
    // the other.
    if (killCoRunning) return;
    killCoRunning = true;
    StartRoutine(KillThemAll());
}

engine::Routine SquidGame1::KillThemAll() {
    // By index: the list may grow while the pass waits between shots.
    for (size_t i = 0; i < killList.size(); ++i) {
        // A copy, not a reference: a report during the wait can make the vector move its storage.
        engine::Ref<engine::Animator> runner = killList[i];
        if (!runner || runner->transform().position().z > *FinishZ) continue;
        co_await engine::WaitSeconds(engine::Random::Range(0.02f, 0.3f));
        // Checked again because the runner may have been destroyed or have crossed the line during
        // the wait. At exactly the finish depth it still counts as short of it.
        if (!runner || runner->transform().position().z > *FinishZ) continue;
        // Runs beside the pass. Its 0.4 second delay equals the shot's flight time, so the runner
        // falls as the shot arrives.
        StartRoutine(DelayedKill(runner));
        if (fireController) {
            const auto bone = engine::Random::Range(0, 2) == 0 ? engine::HumanBodyBones::Chest : engine::HumanBodyBones::Head;
            engine::Transform* aim = runner->GetBoneTransform(bone);
            const glm::vec3 angles = fireController->FireTo(aim ? *aim : runner->transform());
            // Applied as world angles, so a runner under a turned parent still faces its shooter.
            engine::Tweens::Rotate(runner->transform(), angles, 0.05f);
        }
    }
    // Nothing is lost here: the loop reads the size anew each time and does not wait again after
    // its last check.
    killList.clear();
    killCoRunning = false;
}

engine::Routine SquidGame1::DelayedKill(engine::Ref<engine::Animator> runner) {
    co_await engine::WaitSeconds(kKillDelay);
    // One that made it over the line while the shot was on its way is spared.
    if (!runner || runner->transform().position().z > *FinishZ) co_return;
    runner->SetTrigger("Die");
    // SquidHumanController reads this flag and neither moves nor poses a runner that has it.
    runner->SetBool("Cry", true);
    if (auto* outfit = runner->gameObject().GetComponent<SquidChangeOutfitColor>()) outfit->SetOutfit();
}

void SquidGame1::StopGame(const engine::Boxed&) {
    if (stopped) return;
    stopped = true;
    // Ends the lights only; a kill pass under way is a separate routine and finishes its list.
    if (lightCycle) StopRoutine(lightCycle);
    MoveState = false;
    // The runners report on the same event, so the quarter second lets their reports arrive
    // whatever the order of listeners. If a pass is still running then, it takes them itself.
    StartRoutine(ShootAfter(0.25f));
}

engine::Routine SquidGame1::ShootAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    StartKillPass();
}

REFLECT(SquidGame1, BASE(QZGameBase::ScriptBase), FIELDS(fireController, miaBubble, runCam, tapToBeginText, mia),
        OPTIONAL(miaBubble, runCam, tapToBeginText, mia), METHODS(GameStart, AddToKillList, StopGame))
