/*
 * Turns the light events into delayed animation steps for one runner. The random delays keep the
 * field from moving as one, and a random draw at red decides who is reported for shooting.
 * Crossing the finish, being doomed or running out of time each drop the listeners and set the
 * done flag, so the runner takes no further part in the lights.
 */
#include "game/modes/SquidHumanController.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/modes/SquidGame1.h"

using QZGameBase::EventName;

void SquidHumanController::OnEnable() {
    ScriptBase::OnEnable();
    // Without this, switching the object off and on would bring a finished or doomed runner back
    // into the game.
    if (done) return;
    AddEvent(EventName::SquidGreenLight, BUS_LISTENER(GreenLight));
    AddEvent(EventName::SquidRedLight, BUS_LISTENER(RedLight));
    AddEvent(EventName::SquidTimeEnd, BUS_LISTENER(TimeEnd));
}

void SquidHumanController::Start() {
    if (!animator) animator = gameObject().GetComponent<engine::Animator>();
    if (animator) animator->SetFloat("AnimSpeed", engine::Random::Range(0.85f, 1.0f));
    maxRunSpeed = engine::Random::Range(0.8f, 0.95f);
}

void SquidHumanController::Update() {
    if (!animator) return;
    if (rising) {
        // The step is scaled by frame time and capped, so the rise does not depend on frame rate:
        // gaining 0.9 at 2.5 per second takes 0.36 seconds.
        const float speed = std::min(maxRunSpeed, animator->GetFloat("Speed") + kSpeedRise * engine::Time::deltaTime);
        animator->SetFloat("Speed", speed);
        if (speed >= maxRunSpeed) rising = false;
    }
    // The listeners go at once, so a later red cannot doom a runner who is over the line. Clearing
    // isActive lets this branch run only once, while the roll follows up to half a second later.
    if (isActive && transform().position().z > *SquidGame1::FinishZ) {
        RemoveAllEvents();
        done = true;
        Invoke("CompleteRun", engine::Random::Range(0.0f, 0.5f));
        isActive = false;
    }
}

void SquidHumanController::GreenLight(const engine::Boxed&) {
    // Only the first green raises the speed from its start; later ones just trigger the move.
    if (!sawGreen) rising = true;
    sawGreen = true;
    StartRoutine(After(engine::Random::Range(0.1f, 0.6f), &SquidHumanController::StartMovement));
}

void SquidHumanController::RedLight(const engine::Boxed&) {
    // Draws 0 to 3: for 0, 1 and 2 the runner stops within 0.65 seconds, inside the game's 0.9
    // second grace, and 3 dooms it.
    if (engine::Random::Range(0, 4) < 3) {
        StartRoutine(After(engine::Random::Range(0.1f, 0.65f), &SquidHumanController::StopMovement));
        return;
    }
    // Doomed: it stops too late, is marked now and reacts to nothing more.
    StartRoutine(After(engine::Random::Range(0.7f, 1.4f), &SquidHumanController::StopMovement));
    // Reported at once, though the cycle shoots no sooner than 1.65 seconds after red (0.9 grace
    // and at least 0.75 pause). By then the late stop, at most 1.4 seconds, has come.
    Doom();
}

// Reaches only runners still listening; those who finished or were doomed have already left.
void SquidHumanController::TimeEnd(const engine::Boxed&) { Doom(); }

void SquidHumanController::Doom() {
    InvokeEvent(EventName::SquidKillHuman, engine::Boxed(animator));
    RemoveAllEvents();
    done = true;
}

// The step is a member function pointer, so one routine serves both the delayed start and the
// delayed stop.
engine::Routine SquidHumanController::After(float seconds, void (SquidHumanController::*step)()) {
    co_await engine::WaitSeconds(seconds);
    (this->*step)();
}

void SquidHumanController::StartMovement() {
    if (!animator) return;
    // The runner may have been shot during the delay. It must stay down, and clearing isActive
    // also keeps it from completing the run.
    if (animator->GetBool("Cry")) {
        isActive = false;
        return;
    }
    animator->SetTrigger("Move");
}

void SquidHumanController::StopMovement() {
    if (!animator) return;
    if (animator->GetBool("Cry")) {
        isActive = false;
        return;
    }
    // A trigger not yet consumed would pull the runner out of the pose again.
    animator->ResetTrigger("Move");
    // The upper bound is left out, so this picks poses 1 to 6.
    animator->CrossFade("Stop Pose " + std::to_string(engine::Random::Range(1, 7)), 0.2f);
}

void SquidHumanController::CompleteRun() {
    // Repeats what Update did, so the state also holds if this method is called by name.
    RemoveAllEvents();
    done = true;
    if (!animator) return;
    animator->SetFloat("TalkType", static_cast<float>(engine::Random::Range(1, 5)));
    animator->CrossFade(engine::Random::Range(0, 2) == 0 ? "Sprinting Forward Roll" : "Run To Rolling", 0.25f);
}

REFLECT(SquidHumanController, BASE(QZGameBase::ScriptBase), FIELDS(animator, maxRunSpeed, isActive),
        OPTIONAL(animator), METHODS(GreenLight, RedLight, TimeEnd, StartMovement, StopMovement, CompleteRun))
