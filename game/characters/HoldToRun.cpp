/*
 * Runs the player's side of the game from bus events: touches drive the animator, and KillCheck
 * compares each of them with the shared SquidGame1::MoveState. Two endings wait in routines, the
 * shot in WatchForShot and the win in EndAfter, and both report through RaiseResult. Control
 * starts at the first green light unless canRun is already set.
 */
#include "game/characters/HoldToRun.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/modes/SquidGame1.h"

using QZGameBase::EventName;

void HoldToRun::OnEnable() {
    ScriptBase::OnEnable();
    // Once she has finished, enabling the object again must not bring the touch listeners back.
    if (finished) return;
    if (!canRun) AddEvent(EventName::SquidGreenLight, BUS_LISTENER(SetFirstMove));
    AddEvent(EventName::TouchBegin, BUS_LISTENER(TouchBegin));
    AddEvent(EventName::TouchHold, BUS_LISTENER(TouchHold));
    AddEvent(EventName::TouchEnd, BUS_LISTENER(TouchEnd));
    AddEvent(EventName::SquidTimeEnd, BUS_LISTENER(AddToKillList));
}

void HoldToRun::Start() { animator = gameObject().GetComponent<engine::Animator>(); }

void HoldToRun::SetFirstMove(const engine::Boxed&) {
    RemoveEvent(EventName::SquidGreenLight, BUS_LISTENER(SetFirstMove));
    canRun = true;
}

// A crying runner has been shot, so touches no longer move her.
bool HoldToRun::Controllable() const { return canRun && animator && !animator->GetBool("Cry"); }

void HoldToRun::TouchBegin(const engine::Boxed&) {
    if (!Controllable()) return;
    animator->SetTrigger("Move");
    KillCheck();
}

void HoldToRun::TouchHold(const engine::Boxed&) {
    if (!Controllable()) return;
    // From standing, 0.9 is reached in 0.36 s.
    currentRunSpeed = std::min(kMaxSpeed, currentRunSpeed + kSpeedRise * engine::Time::deltaTime);
    animator->SetFloat("Speed", currentRunSpeed);
    KillCheck();
    if (transform().position().z > *SquidGame1::FinishZ) {
        // Past the line, neither touches nor the end of the time may reach her any more. The
        // random wait of up to half a second comes before the win delay.
        RemoveAllEvents();
        finished = true;
        Invoke("CompleteRun", engine::Random::Range(0.0f, 0.5f));
        canRun = false;
    }
}

void HoldToRun::TouchEnd(const engine::Boxed&) {
    if (!Controllable()) return;
    animator->ResetTrigger("Move");
    animator->CrossFade("Stop Pose " + std::to_string(engine::Random::Range(1, 7)), 0.2f);
    KillCheck();
}

void HoldToRun::AddToKillList(const engine::Boxed&) {
    // Closing the shared move state makes the check below report her even if she stands still.
    SquidGame1::MoveState = false;
    KillCheck();
}

void HoldToRun::KillCheck() {
    // She is reported once; waitingToKill is not cleared again here.
    if (waitingToKill || *SquidGame1::MoveState) return;
    waitingToKill = true;
    InvokeEvent(EventName::SquidKillHuman, engine::Boxed(animator));
    StartRoutine(WatchForShot());
}

engine::Routine HoldToRun::WatchForShot() {
    // There is no time limit: the routine waits until something sets "Cry" on her animator, as
    // Human::Cry does, and only then starts the fail delay.
    while (true) {
        co_await engine::EndOfFrame();
        if (animator && animator->GetBool("Cry")) break;
    }
    co_await engine::WaitSeconds(kFailDelay);
    RaiseResult(EventName::ArcadeFail, engine::Boxed());
}

void HoldToRun::CompleteRun() {
    engine::Prefs::SetInt(SquidGame1::kTutorialKey, 1);
    // The method can be called by name through REFLECT, so it drops the listeners itself instead
    // of relying on TouchHold.
    RemoveAllEvents();
    finished = true;
    if (animator) {
        animator->SetFloat("TalkType", static_cast<float>(engine::Random::Range(1, 5)));
        animator->CrossFade(engine::Random::Range(0, 2) == 0 ? "Sprinting Forward Roll" : "Run To Rolling", 0.25f);
    }
    StartRoutine(EndAfter(kWinDelay));
}

engine::Routine HoldToRun::EndAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    RaiseResult(EventName::ArcadeEnd, engine::Boxed(5));
}

// The game ends once, whichever result comes first.
void HoldToRun::RaiseResult(QZGameBase::EventName result, const engine::Boxed& payload) {
    if (resultRaised) return;
    resultRaised = true;
    InvokeEvent(result, payload);
}

REFLECT(HoldToRun, BASE(QZGameBase::ScriptBase), FIELDS(canRun, currentRunSpeed, waitingToKill),
        METHODS(SetFirstMove, TouchBegin, TouchHold, TouchEnd, AddToKillList, CompleteRun))
