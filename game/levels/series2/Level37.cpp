/*
 * Plays the invitation scene as timed routines around one choice box. The opening shows the
 * heroine's bubble, switches to a second camera and back, then has the first friend ask. Each
 * answer clears that question through the same helper and starts its own closing routine: one
 * passes the stage and loads a level behind a fade, the other fails it. The heroine and her
 * friends are checked before each use, so the timing runs on without them.
 */
#include "game/levels/series2/Level37.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

using LevelKit::HideBubble;
using LevelKit::ShowBubble;

// An index past the end and an empty entry both give null, so callers need one check and may ask
// for a friend the scene does not have.
Human* Level37::Friend(size_t i) const { return i < humans.size() ? humans[i].Get() : nullptr; }

void Level37::Part1Begin() { StartRoutine(Opening()); }

engine::Routine Level37::Opening() {
    ShowBubble(miaBubble, 0);
    if (myGirl) myGirl->TalkTo(nullptr);
    for (size_t i = 0; i < 3; ++i) {
        // The loop asks for three friends whatever the list holds; with two, index 2 gives null
        // and is skipped.
        Human* f = Friend(i);
        if (!f || !myGirl) continue;
        if (auto* look = f->gameObject().GetComponent<HeadLookAt>()) look->LookAtTo(myGirl->animator.Get());
    }
    co_await engine::WaitSeconds(2.5f);
    if (myGirl) myGirl->StopRunningAnims();
    HideBubble(miaBubble);
    LevelKit::SetActive(hallowCam, true);
    co_await engine::WaitSeconds(2.5f);
    LevelKit::SetActive(hallowCam, false);
    co_await engine::WaitSeconds(0.5f);
    if (Human* speaker = Friend(0)) speaker->TalkTo(nullptr);
    ShowBubble(boyBubble, 0);
    // The choice comes 5.5 seconds in (2.5 + 2.5 + 0.5), after the camera has been switched back.
    LevelKit::Show(chat1, 1);
}

void Level37::Answered() {
    HideBubble(boyBubble);
    LevelKit::Hide(chat1);
    if (Human* speaker = Friend(0)) speaker->StopRunningAnims();
}

// Each friend walks to the target after the heroine's; a friend without one stays.
void Level37::FriendsWalkOff() {
    if (targets.size() < humans.size() + 1)
        engine::Log::Warning("Level37: " + std::to_string(humans.size()) + " friends but " + std::to_string(targets.size()) +
                             " targets, so some stay where they are");
    // Three friends need four targets, as friend 2 takes targets[3]. With only three targets that
    // index is out of range, so friend 2 stays while the other two walk.
    for (size_t i = 0; i < humans.size(); ++i) {
        Human* f = Friend(i);
        engine::Transform* to = i + 1 < targets.size() ? targets[i + 1].Get() : nullptr;
        if (f && to) f->MoveTo(to, 0.5f, false, 0, nullptr, 1);
    }
}

void Level37::GoDress() {
    Answered();
    StartRoutine(Dress());
}

engine::Routine Level37::Dress() {
    co_await engine::WaitSeconds(0.25f);
    StageUI::EndStage(true, false);
    LevelKit::Say(boyBubble, letGoDressText);
    if (Human* speaker = Friend(0)) speaker->TalkTo(nullptr);
    co_await engine::WaitSeconds(1);
    if (myGirl) myGirl->HandGesture(nullptr);
    co_await engine::WaitSeconds(1);
    if (myGirl && !targets.empty() && targets[0]) myGirl->MoveTo(targets[0].Get(), 0.5f, false, 0, nullptr, 1);
    FriendsWalkOff();
    // LevelEnd runs before LoadLevel, and both wait for the fade's callback, which leaves the
    // walks started above time to be seen.
    LevelKit::BlackThen(canvasFade, 1.5f, engine::Action(this, [] {
                            GameLoop::LevelEnd();
                            GameLoop::LoadLevel();
                        }));
}

void Level37::GoRest() {
    Answered();
    StartRoutine(Rest());
}

engine::Routine Level37::Rest() {
    co_await engine::WaitSeconds(0.25f);
    LevelKit::Say(boyBubble, youreBoringText);
    if (Human* speaker = Friend(0)) speaker->YellTo(nullptr);
    co_await engine::WaitSeconds(1);
    if (myGirl) myGirl->Cry();
    co_await engine::WaitSeconds(1);
    // The heroine gets no target here and stays behind. The failure comes 4.25 seconds after the
    // answer (0.25 + 1 + 1 + 2).
    FriendsWalkOff();
    co_await engine::WaitSeconds(2);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

REFLECT(Level37, BASE(LevelBase),
        FIELDS(humans, miaBubble, boyBubble, chat1, hallowCam, targets, letGoDressText, youreBoringText),
        METHODS(Part1Begin, GoDress, GoRest, SetLetGoDressText, SetYoureBoringText))
