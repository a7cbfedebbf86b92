/*
 * Runs the final confrontation as a dialogue of three chat boxes, with coroutines speaking the
 * lines between them. Handlers first call `Answered` to clear the box and Frank's bubble, then
 * start the routine for that choice. Both refusals meet in `FrankCriesAndLeaves`, and both replies
 * to `chat2` meet in `Accusation`, so a change there touches two paths. The winning path ends a
 * stage in `TheTalk`, `Accusation` and `FrankLeaves` before `GameLoop::LevelEnd`. Talking
 * animations are stopped by hand, so a `Talk` needs a matching `StopAnims`.
 */
#include "game/levels/series2/Level48.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/StageUI.h"

using LevelKit::HeadLook;
using LevelKit::Hide;
using LevelKit::HideBubble;
using LevelKit::SetActive;
using LevelKit::Text;

namespace {
// A line of this level, shown at once.
void Say(const engine::Ref<ChatBubble>& bubble, const char* key) { LevelKit::Say(bubble, Text(key)); }

void StopAnims(const engine::Ref<Human>& who) {
    if (who) who->StopRunningAnims();
}

void Talk(const engine::Ref<Human>& who) {
    if (who) who->TalkTo(nullptr);
}
}  // namespace

void Level48::Start() {
    SetStageUI();
    StageUI::BeginStage(true);
    StartRoutine(Intro());
}

engine::Routine Level48::Intro() {
    co_await engine::WaitSeconds(0.5f);
    Talk(myGirl);
    Say(miaBubble, "lv48_1");
    co_await engine::WaitSeconds(2.5f);
    HideBubble(miaBubble);
    StopAnims(myGirl);
    Talk(victimGirl);
    Say(victimBubble, "lv48_2");
    co_await engine::WaitSeconds(2.5f);
    HideBubble(victimBubble);
    SetActive(talkCam1, true);
    HeadLook(myGirl, frank);
    HeadLook(otherGirl, frank);
    // The victim keeps her talking animation until Frank arrives, and `chat1` is opened only from
    // this callback, so the player cannot answer before he has spoken.
    if (frank)
        frank->MoveTo(frankLocation.Get(), engine::Action(this, [this] {
                          StopAnims(victimGirl);
                          Say(frankBubble, "lv48_3");
                          LevelKit::Show(chat1, 2);
                      }));
}

// `frankStops` tells whether Frank was left in his talking animation. It is false for `chat1`,
// where he only had a bubble, and true for `chat2` and `chat3`, which both open after a
// `Talk(frank)`.
void Level48::Answered(const engine::Ref<ChatBox>& box, bool frankStops) {
    Hide(box);
    HideBubble(frankBubble);
    if (frankStops) StopAnims(frank);
}

// `key` is read after a wait and is not copied, so it must outlive the coroutine; the callers pass
// string literals, which do. With `miaYells` the failure comes after 0.5 + 2.5 + 2 + 1 = 6
// seconds, without it after 3.5.
engine::Routine Level48::FrankCriesAndLeaves(const char* key, bool miaYells) {
    co_await engine::WaitSeconds(0.5f);
    if (miaYells) {
        Say(miaBubble, "lv48_4");
        if (myGirl) myGirl->YellTo(nullptr);
        co_await engine::WaitSeconds(2.5f);
    }
    StopAnims(myGirl);
    HideBubble(miaBubble);
    Say(frankBubble, key);
    if (frank) frank->Cry();
    co_await engine::WaitSeconds(2);
    if (frank) frank->MoveTo(leaveTarget.Get(), 1.0f);
    HideBubble(frankBubble, 0.5f);
    co_await engine::WaitSeconds(1);
    LevelKit::FailHere();
}

void Level48::NoTalk() {
    Answered(chat1, false);
    StartRoutine(FrankCriesAndLeaves("lv48_5", true));
}

void Level48::LetsTalk() {
    Answered(chat1, false);
    if (victimGirl) victimGirl->MoveTo(leaveTarget.Get());
    if (otherGirl) otherGirl->MoveTo(leaveTarget.Get());
    // Both girls get an empty look target as they leave; for `otherGirl` this ends the look at
    // Frank set in `Intro`.
    HeadLook(victimGirl, {});
    HeadLook(otherGirl, {});
    if (frank) frank->MoveTo(frankCloser.Get());
    SetActive(talkCamCloser, true);
    StartRoutine(TheTalk());
}

engine::Routine Level48::TheTalk() {
    co_await engine::WaitSeconds(0.5f);
    Say(miaBubble, "lv48_6");
    Talk(myGirl);
    StageUI::EndStage(true, false);
    co_await engine::WaitSeconds(2.5f);
    StopAnims(myGirl);
    HideBubble(miaBubble);
    // Resizes and raises Frank's bubble for the closer talk, before his next line is shown. No
    // later step here sets it back, so the rest of his lines keep this size and offset.
    if (frankBubble) {
        frankBubble->transform().localScale = glm::vec3(0.005f);
        frankBubble->SetOffset({0, 4.7f, 0});
    }
    Say(frankBubble, "lv48_7");
    Talk(frank);
    co_await engine::WaitSeconds(2);
    LevelKit::Show(chat2, 0);
}

void Level48::YouMurderer() {
    Answered(chat2, true);
    StartRoutine(Accusation(true));
}

void Level48::LikeWhat() {
    Answered(chat2, true);
    StartRoutine(Accusation(false));
}

// Both replies share everything from "lv48_9" on; the murderer reply only puts "lv48_8" in front.
// That line therefore comes at 0.5 + 2 + 0.5 = 3 seconds for the murderer reply and at 0.5 for the
// other.
engine::Routine Level48::Accusation(bool murderer) {
    if (murderer) {
        co_await engine::WaitSeconds(0.5f);
        Say(frankBubble, "lv48_8");
        Talk(frank);
        co_await engine::WaitSeconds(2);
        HideBubble(frankBubble);
    }
    co_await engine::WaitSeconds(0.5f);
    Say(frankBubble, "lv48_9");
    // On the murderer path Frank is already talking since "lv48_8" and was not stopped, so the
    // animation is started only on the other path.
    if (!murderer) Talk(frank);
    co_await engine::WaitSeconds(3);
    HideBubble(frankBubble);
    StopAnims(frank);
    Say(miaBubble, "lv48_10");
    if (myGirl) myGirl->YellTo(nullptr);
    StageUI::EndStage(true, false);
    co_await engine::WaitSeconds(2.5f);
    HideBubble(miaBubble);
    StopAnims(myGirl);
    Say(frankBubble, "lv48_11");
    Talk(frank);
    LevelKit::Show(chat3, 2.5f);
}

void Level48::ICantComeToPlace() {
    Answered(chat3, true);
    StartRoutine(FrankCriesAndLeaves("lv48_15", false));
}

void Level48::OkICome() {
    Answered(chat3, true);
    StartRoutine(FrankLeaves());
}

// Frank's last line stands for two seconds before he walks off, and the level ends 1.5 seconds
// after that, without waiting for him to reach `leaveTarget`.
engine::Routine Level48::FrankLeaves() {
    co_await engine::WaitSeconds(0.5f);
    Talk(frank);
    Say(frankBubble, "lv48_16");
    StageUI::EndStage(true, false);
    co_await engine::WaitSeconds(2);
    if (frank) frank->MoveTo(leaveTarget.Get());
    HideBubble(frankBubble, 0.5f);
    co_await engine::WaitSeconds(1.5f);
    GameLoop::LevelEnd();
}

REFLECT(Level48, BASE(LevelBase),
        FIELDS(otherGirl, victimGirl, frank, miaBubble, victimBubble, frankBubble, chat1, chat2, chat3, talkCam1,
               talkCamCloser, frankLocation, frankCloser, leaveTarget),
        METHODS(NoTalk, LetsTalk, YouMurderer, LikeWhat, ICantComeToPlace, OkICome))
