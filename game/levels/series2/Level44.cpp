/*
 * Plays a lesson scene with four choice boxes, where each handler hides its box and starts the
 * routine that leads to the next one. Paired handlers share one helper and differ only in a flag
 * or a text key: Seat, Greeting, Answer and Ending. A wrong seat or a wrong answer runs its
 * routine on to FailHere, while the other path goes through the greeting, the teacher's lesson and
 * Frank's offer to LevelEnd. Bubbles and cameras are often left on by one routine and cleared by a
 * later one, so a change to one step can show up further on.
 */
#include "game/levels/series2/Level44.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/StageUI.h"

using LevelKit::HeadLook;
using LevelKit::Hide;
using LevelKit::HideBubble;
using LevelKit::Say;
using LevelKit::SetActive;
using LevelKit::Text;
using LevelKit::TransformOf;

namespace {
void Play(const engine::Ref<engine::ParticleSystem>& particles) {
    if (particles) particles->Play();
}

void Sit(const engine::Ref<Human>& who) {
    if (who) who->Sit(true);
}
}  // namespace

void Level44::Start() {
    SetStageUI();
    StageUI::BeginStage(true);
    StartRoutine(IntroPart());
}

engine::Routine Level44::IntroPart() {
    co_await engine::WaitSeconds(2);
    SetActive(frankCam, true);
    co_await engine::WaitSeconds(1.5f);
    SetActive(frankCam, false);
    Say(otherGirlBubble, Text("lv45_1"), 0.5f);
    LevelKit::Show(chat1, 2);
}

// ---- where to sit ----

void Level44::SitNearNewGuy() { Seat(true); }
void Level44::SitNearGenius() { Seat(false); }

// The stage is ended as soon as a seat is picked, and the branch is taken only in the fade
// callback, where the girls can be moved. The flag is captured by value because the callback needs
// it after this function has returned.
void Level44::Seat(bool nearFrank) {
    Hide(chat1);
    HideBubble(otherGirlBubble);
    StageUI::EndStage(true, false);
    LevelKit::BlackThen(canvasFade, 0, engine::Action(this, [this, nearFrank] {
                            if (canvasFade) canvasFade->FadeToClear(nullptr, 0.25f);
                            StartRoutine(nearFrank ? NewGuyP2() : GeniusGuyP2());
                        }));
}

// Only the friend sits down here. Mia stays on her feet until GreetingRoutine seats her after the
// exchange with Frank.
engine::Routine Level44::NewGuyP2() {
    HeadLook(myGirl, frank);
    LevelKit::PlaceAt(TransformOf(myGirl), newGuySitPos);
    LevelKit::PlaceAt(TransformOf(otherGirl), geniusGuySitPos);
    Sit(otherGirl);
    SetActive(sitCam1, true);
    co_await engine::WaitSeconds(1);
    StageUI::BeginStage(false);
    LevelKit::Show(chat2, 0);
}

// The seats are swapped compared with NewGuyP2: the friend gets the place by Frank and Mia the one
// by the genius. The failure comes after 1 + 0.5 + 2 + 2 + 0.5 + 1.5 = 7.5 seconds.
engine::Routine Level44::GeniusGuyP2() {
    LevelKit::PlaceAt(TransformOf(myGirl), geniusGuySitPos);
    LevelKit::PlaceAt(TransformOf(otherGirl), newGuySitPos);
    Sit(myGirl);
    Sit(otherGirl);
    SetActive(sitCam2, true);
    Play(heartGirl);
    Play(heartBoy);
    co_await engine::WaitSeconds(1);
    HeadLook(genius, frank);
    HeadLook(frank, otherGirl);
    Say(geniusBubble, Text("lv45_2"));
    co_await engine::WaitSeconds(0.5f);
    HeadLook(myGirl, frank);
    co_await engine::WaitSeconds(2);
    HideBubble(geniusBubble);
    SetActive(sitCam1, true);
    co_await engine::WaitSeconds(2);
    SetActive(sitCam1, false);
    SetActive(failCam, true);
    co_await engine::WaitSeconds(0.5f);
    HeadLook(myGirl, {});
    if (myGirl) myGirl->CryEffects();
    co_await engine::WaitSeconds(1.5f);
    LevelKit::FailHere();
}

// ---- the greeting and the lesson ----

void Level44::SayHi() { Greeting("lv45_3", "lv45_4"); }
void Level44::AskToSit() { Greeting("lv45_5", "lv45_6"); }

void Level44::Greeting(const char* miaKey, const char* frankKey) {
    Hide(chat2);
    StageUI::EndStage(true, false);
    StartRoutine(GreetingRoutine(miaKey, frankKey));
}

// The keys are taken as strings by value, so the coroutine keeps its own copies across the waits.
// Frank's key is first used 1.5 seconds after the caller has returned.
engine::Routine Level44::GreetingRoutine(std::string miaKey, std::string frankKey) {
    Say(miaChatBubble, Text(miaKey));
    HeadLook(frank, myGirl);
    co_await engine::WaitSeconds(1.5f);
    Say(frankBubble, Text(frankKey));
    co_await engine::WaitSeconds(1);
    Sit(myGirl);
    HideBubble(miaChatBubble);
    co_await engine::WaitSeconds(0.75f);
    HideBubble(frankBubble);
    StartRoutine(TeacherCome());
}

engine::Routine Level44::TeacherCome() {
    HeadLook(myGirl, teacher);
    HeadLook(frank, teacher);
    SetActive(teacherCam, true);
    // The teacher is inactive until now, so he is switched on before his first line.
    if (teacher) teacher->gameObject().SetActive(true);
    co_await engine::WaitSeconds(1.5f);
    Say(teacherBubble, Text("lv45_7"));
    co_await engine::WaitSeconds(2);
    SetActive(closerCam, true);
    co_await engine::WaitSeconds(1);
    // Mia gets up while the microscope is shown and is seated again once it is switched off.
    if (myGirl) myGirl->Sit(false);
    SetActive(microscope, true);
    HideBubble(teacherBubble);
    co_await engine::WaitSeconds(2.5f);
    SetActive(microscope, false);
    SetActive(closerCam, false);
    Sit(myGirl);
    co_await engine::WaitSeconds(0.5f);
    if (teacher) teacher->TalkTo(nullptr);
    Say(teacherBubble, Text("lv45_8"));
    LevelKit::Show(chat3, 1);
}

void Level44::EggCells() { Answer(false); }
void Level44::SpermCells() { Answer(true); }

void Level44::Answer(bool right) {
    Hide(chat3);
    HideBubble(teacherBubble);
    // Only the right answer ends the stage; the wrong one leaves it open and ends in FailHere.
    if (right) StageUI::EndStage(true, false);
    if (teacher) teacher->TalkTo(nullptr);
    Say(teacherBubble, Text(right ? "lv45_11" : "lv45_9"));
    StartRoutine(AnswerRoutine(right));
}

engine::Routine Level44::AnswerRoutine(bool right) {
    co_await engine::WaitSeconds(2);
    SetActive(closerCam, true);
    // TeacherCome used this camera at the height set in the scene. Here only y changes, so (x, y,
    // z) becomes (x, 4.5, z), and the camera stays there for the rest of the level.
    if (closerCam) {
        engine::Transform& cam = closerCam->transform();
        glm::vec3 p = cam.position();
        cam.SetPosition({p.x, kCloserCamHeight, p.z});
    }
    HeadLook(frank, myGirl);
    co_await engine::WaitSeconds(0.5f);
    Say(frankBubble, Text(right ? "lv45_12" : "lv45_10"));
    if (right) {
        // Opens the stage for Frank's offer before chat4 appears; Ending closes it.
        StageUI::BeginStage(false);
        HeadLook(myGirl, frank);
    } else if (myGirl) {
        myGirl->Cry();
    }
    co_await engine::WaitSeconds(1.5f);
    if (right) {
        LevelKit::Show(chat4, 0);
    } else {
        LevelKit::FailHere();
    }
}

// ---- Frank's offer ----

void Level44::TakeMeToDinner() {
    // The dinner ending does not run straight away but is handed over as a callback. Refusing has
    // no such step and goes directly to Ending.
    LevelKit::RewardedOrReview(*this, kDinnerPlacement, chat4, engine::Action(this, [this] { TakeMeToDinnerReward(); }));
}

void Level44::TakeMeToDinnerReward() { Ending("lv45_13"); }
void Level44::NoNeedAnything() { Ending("lv45_15"); }

void Level44::Ending(const char* frankKey) {
    // AnswerRoutine leaves Frank's line up while the player chooses, so it is cleared here before
    // his reply.
    HideBubble(frankBubble);
    Hide(chat4);
    StageUI::EndStage(true, false);
    StartRoutine(EndingRoutine(frankKey));
}

// Takes the key by value for the same reason as GreetingRoutine. The level ends after 1 + 2.5 + 2
// = 5.5 seconds.
engine::Routine Level44::EndingRoutine(std::string frankKey) {
    co_await engine::WaitSeconds(1);
    Say(frankBubble, Text(frankKey));
    // The teacher's last line is still up from Answer. He and his bubble are switched off while
    // closerCam is on, before the view changes.
    if (teacherBubble) teacherBubble->gameObject().SetActive(false);
    if (teacher) teacher->gameObject().SetActive(false);
    co_await engine::WaitSeconds(2.5f);
    SetActive(closerCam, false);
    SetActive(teacherCam, false);
    if (miaChatBubble) miaChatBubble->SetOffset({0.4f, 3.5f, 0.3f});
    HideBubble(frankBubble);
    Say(miaChatBubble, Text("lv45_14"));
    Play(heartMyGirl);
    Play(heartBoy);
    co_await engine::WaitSeconds(2);
    HideBubble(miaChatBubble);
    GameLoop::LevelEnd();
}

// TakeMeToDinnerReward is listed too, so the scene can reach it by name as well as through the
// callback.
REFLECT(Level44, BASE(LevelBase),
        FIELDS(otherGirl, frank, genius, teacher, miaChatBubble, otherGirlBubble, frankBubble, geniusBubble,
               teacherBubble, chat1, chat2, chat3, chat4, frankCam, sitCam1, sitCam2, failCam, teacherCam, closerCam,
               newGuySitPos, geniusGuySitPos, microscope, heartMyGirl, heartGirl, heartBoy),
        METHODS(SitNearNewGuy, SitNearGenius, SayHi, AskToSit, EggCells, SpermCells, TakeMeToDinner, NoNeedAnything,
                TakeMeToDinnerReward))
