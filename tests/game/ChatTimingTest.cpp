/*
 * Steps a simulated scene frame by frame and checks when chat bubbles and boxes fade, play their
 * sound, take input and switch off. ChatTest supplies the running game, the sound board and
 * helpers that step to a moment on either the real or the game clock. BubbleTest and BoxTest build
 * one widget on top of it, left inactive until a test shows it. The time scale is changed in some
 * tests to tell the two clocks apart, so the start time must be read from the clock that the step
 * helper uses.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/Events.h"
#include "game/shell/CommonAudio.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "tests/support/Sim.h"

namespace chat_test {

using QZGameBase::EventName;

// Both flags have to be on; a group with just one of them counts as closed to input.
bool TakesInput(const engine::CanvasGroup& g) { return g.interactable && g.blocksRaycasts; }

// A scene with the sound board; the bubble and box sounds are "bubble" and "box".
class ChatTest : public ::testing::Test {
protected:
    ChatTest() {
        engine::Object* holder = engine::Object::Create("Audio");
        engine::Object* board = engine::Object::Create("Board", &holder->transform());
        // The board is off while its components are added, so the sound names are in place before
        // CommonAudio first becomes active.
        board->SetActive(false);
        board->AddComponent<engine::AudioSource>();
        auto* audio = board->AddComponent<CommonAudio>();
        audio->chatBubbleSound = "bubble";
        audio->chatBoxSound = "box";
        board->SetActive(true);
        game.Step();
    }

    // Sets both input flags to the same value, so a group starts either fully open or fully
    // closed. The object owns the returned component.
    static engine::CanvasGroup* Group(engine::Object* o, float alpha, bool input) {
        auto* g = o->AddComponent<engine::CanvasGroup>();
        g->alpha = alpha;
        g->interactable = g->blocksRaycasts = input;
        return g;
    }

    // Unscaled times at which `clip` was played, from `since`.
    static std::vector<double> Played(const std::string& clip, double since) {
        // The log also holds sounds from earlier rounds of a test, so the start time filters them
        // out and the results count from it. The 1e-9 slack keeps a sound played exactly at the
        // start.
        std::vector<double> out;
        for (const auto& r : engine::AudioLog::RecordsOf(clip))
            if (r.kind == engine::AudioRecord::Kind::OneShot && r.time >= since - 1e-9) out.push_back(r.time - since);
        return out;
    }

    // Steps until the real clock has moved `seconds` past `from`.
    void StepToReal(double from, double seconds) {
        while (engine::Time::unscaledTimeExact < from + seconds - 1e-9) game.Step();
    }
    // The same on the game clock, which runs at the time scale: at 0.5, 0.2 game seconds take 0.4
    // real ones. The scale must be above zero or the loop does not end. The slack avoids an extra
    // frame from rounding.
    void StepToGame(double from, double seconds) {
        while (engine::Time::timeExact < from + seconds - 1e-9) game.Step();
    }

    // A base member exists before the constructor bodies of the fixtures run and outlives the
    // members of derived fixtures, so objects can be created in those constructors.
    sim::Sim game;
};

class BubbleTest : public ChatTest {
protected:
    // Leaves the bubble inactive, because Show is expected to activate it. The odd alpha of 0.2
    // lets a test see whether the old value survives the delay.
    BubbleTest() {
        engine::Object* o = engine::Object::Create("Bubble");
        o->SetActive(false);
        group = Group(o, 0.2f, false);
        o->AddComponent<SimpleCanvasGroupFade>();
        bubble = o->AddComponent<ChatBubble>();
        engine::Object* text = engine::Object::Create("Main", &o->transform());
        text->AddComponent<engine::Text>();
        bubble->mainText = text;
    }
    ChatBubble* bubble = nullptr;
    engine::CanvasGroup* group = nullptr;
};

TEST_F(BubbleTest, ShowWaitsOnRealTimeAndSoundsOnGameTime) {
    struct Case {
        float timeScale;
        double soundAt;  // real seconds after the call
    };
    // The fade waits 1.5 real seconds in both cases. The sound waits 1.5 game seconds, which at a
    // time scale of 3 is 0.5 real seconds.
    for (const Case c : {Case{1.0f, 1.5}, Case{3.0f, 0.5}}) {
        SCOPED_TRACE(c.timeScale);
        // Undoes the previous round. The tween is killed before the alpha is reset, since one
        // still running could overwrite it.
        bubble->gameObject().SetActive(false);
        engine::Tweens::KillTarget(group);
        group->alpha = 0.2f;
        engine::Time::timeScale = c.timeScale;
        const double t0 = engine::Time::unscaledTimeExact;
        bubble->Show(1.5f);
        EXPECT_TRUE(bubble->gameObject().activeSelf()) << "activated at once";
        StepToReal(t0, 1.47);
        EXPECT_FLOAT_EQ(group->alpha, 0.2f) << "the previous alpha until the delay is over";
        // Half of the 0.25 s fade plus one frame, so the alpha must be somewhere between its ends.
        StepToReal(t0, 1.5 + 0.125 + 1.0 / 60);
        EXPECT_GT(group->alpha, 0.3f);
        EXPECT_LT(group->alpha, 1.0f);
        // The fade ends at 1.75 s; by now the alpha must be full and the group open to input.
        StepToReal(t0, 1.8);
        EXPECT_FLOAT_EQ(group->alpha, 1.0f);
        EXPECT_TRUE(TakesInput(*group));
        const auto sounds = Played("bubble", t0);
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_NEAR(sounds[0], c.soundAt, 1.5 / 60);
    }
}

TEST_F(BubbleTest, HideSwitchesTheBubbleOffAfterItsFade) {
    // Half a second is twice the length of the fade, so the bubble is fully shown before it is
    // hidden.
    bubble->Show(0);
    game.StepSeconds(0.5);
    const double t0 = engine::Time::unscaledTimeExact;
    bubble->Hide(0.0f);
    StepToReal(t0, 0.2);
    EXPECT_TRUE(bubble->gameObject().activeSelf());
    // The fade lasts 0.25 s, and two more frames are allowed for the object to switch off.
    StepToReal(t0, 0.25 + 2.0 / 60);
    EXPECT_FALSE(bubble->gameObject().activeSelf());
    EXPECT_FALSE(TakesInput(*group));
}

TEST_F(BubbleTest, ALevelFailureFadesTheBubbleOutButLeavesItActive) {
    bubble->Show(0);
    game.StepSeconds(0.5);
    engine::Time::timeScale = 0.5f;  // the failure's fade runs on game time
    const double t0 = engine::Time::timeExact;
    QZGameBase::Events::InvokeEvent(EventName::LevelFail);
    StepToGame(t0, 0.2);
    // At half speed, 0.2 game seconds are 0.4 real ones. A fade on real time would have finished
    // by now, so a visible bubble shows which clock is used.
    EXPECT_GT(group->alpha, 0.0f);
    StepToGame(t0, 0.25 + 1.0 / 60);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_TRUE(bubble->gameObject().activeSelf());

    engine::Time::timeScale = 1.0f;
    bubble->Show(0);
    // Two frames are about 0.033 s, roughly an eighth of the 0.25 s fade, so the alpha must still
    // be low.
    game.Step(2);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 0.3f) << "fades in again from 0";
    game.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(BubbleTest, ABubbleFollowsItsTargetAndFacesTheCamera) {
    engine::Object* cam = engine::Object::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    cam->transform().SetEulerAngles({10, 30, 0});
    bubble->gameObject().SetActive(true);
    bubble->transform().SetPosition({5, 5, 5});
    bubble->transform().SetEulerAngles({0, 0, 15});
    game.Step();
    EXPECT_EQ(bubble->transform().position(), glm::vec3(5, 5, 5)) << "no target: it stays";

    engine::Object* head = engine::Object::Create("Head");
    head->transform().SetPosition({1, 2, 3});
    bubble->target = &head->transform();
    bubble->SetOffset({0, 1, 0});
    game.Step();
    const glm::vec3 p = bubble->transform().position();
    EXPECT_NEAR(glm::distance(p, glm::vec3(1, 3, 3)), 0.0f, 1e-5f);
    // The pitch is the camera's negated, the yaw is the camera's plus 180 (30 + 180 = 210), and
    // the roll of 15 is the bubble's own.
    const glm::quat expected = engine::EulerToQuat({-10, 210, 15});
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(bubble->transform().rotation(), expected)), 1.0f, 1e-4f);
}

TEST_F(BubbleTest, TextsSwitchBetweenTheVariants) {
    engine::Object* alt = engine::Object::Create("Alt", &bubble->transform());
    alt->AddComponent<engine::Text>();
    bubble->alternativeText = alt;
    bubble->SetText("Hello");
    // Fills the alternative text while it is not the one shown; the texts can be set before the
    // switch.
    bubble->SetSecondText("Bye");
    bubble->SetAlternativeText();
    EXPECT_EQ(bubble->mainText->GetComponent<engine::Text>()->text, "Hello");
    EXPECT_EQ(alt->GetComponent<engine::Text>()->text, "Bye");
    EXPECT_FALSE(bubble->mainText->activeSelf());
    EXPECT_TRUE(alt->activeSelf());
    bubble->SetSecondAlternativeText();  // absent: the others go off
    EXPECT_FALSE(alt->activeSelf());
    bubble->SetDefaultText();
    EXPECT_TRUE(bubble->mainText->activeSelf());
}

class BoxTest : public ChatTest {
protected:
    // The box's own group starts visible and open, while the panel and options start at alpha 0
    // and closed. Without a third option, option3 stays empty. Each call replaces box and own, so
    // a test that builds several must destroy the old one itself.
    ChatBox* MakeBox(bool threeOptions) {
        engine::Object* o = engine::Object::Create("Box");
        o->SetActive(false);
        own = Group(o, 1.0f, true);
        o->AddComponent<SimpleCanvasGroupFade>();
        box = o->AddComponent<ChatBox>();
        box->basePanel = Group(engine::Object::Create("Panel", &o->transform()), 0, false);
        box->option1 = Group(engine::Object::Create("Option1", &o->transform()), 0, false);
        box->option2 = Group(engine::Object::Create("Option2", &o->transform()), 0, false);
        if (threeOptions) box->option3 = Group(engine::Object::Create("Option3", &o->transform()), 0, false);
        return box;
    }
    // Requires MakeBox to have run first. An empty option3 is left out, so the checks cover just
    // the options that exist.
    std::vector<engine::CanvasGroup*> Options() const {
        std::vector<engine::CanvasGroup*> out{box->option1.Get(), box->option2.Get()};
        if (box->option3) out.push_back(box->option3.Get());
        return out;
    }
    ChatBox* box = nullptr;
    engine::CanvasGroup* own = nullptr;
};

TEST_F(BoxTest, PanelThenOptionsFadeInOnGameTimeWithOneSound) {
    struct Case {
        bool threeOptions;
        float timeScale;
    };
    // With a delay of 1 s the panel fades from 1.0 to 1.25 s and the options from 1.5 to 1.75 s,
    // in game time. At scale 2 a frame covers 1/30 s, so the checkpoints keep more than that from
    // the next change: 1.7 can overshoot to at most about 1.733.
    for (const Case c : {Case{false, 1.0f}, Case{true, 1.0f}, Case{true, 2.0f}}) {
        SCOPED_TRACE(std::to_string(c.threeOptions) + " at time scale " + std::to_string(c.timeScale));
        MakeBox(c.threeOptions);
        engine::Time::timeScale = c.timeScale;
        const double t0 = engine::Time::timeExact;
        const double real0 = engine::Time::unscaledTimeExact;
        box->ShowChatBoxWithAnim(1.0f);
        EXPECT_TRUE(box->gameObject().activeSelf());
        EXPECT_TRUE(TakesInput(*own));

        StepToGame(t0, 0.95);
        EXPECT_EQ(box->basePanel->alpha, 0.0f);
        StepToGame(t0, 1.15);
        EXPECT_GT(box->basePanel->alpha, 0.0f);
        EXPECT_FALSE(TakesInput(*box->basePanel));
        StepToGame(t0, 1.27);
        EXPECT_EQ(box->basePanel->alpha, 1.0f);
        EXPECT_TRUE(TakesInput(*box->basePanel));
        StepToGame(t0, 1.45);
        for (auto* g : Options()) EXPECT_EQ(g->alpha, 0.0f);
        EXPECT_TRUE(Played("box", real0).empty());
        StepToGame(t0, 1.7);
        for (auto* g : Options()) {
            EXPECT_GT(g->alpha, 0.0f);
            EXPECT_FALSE(TakesInput(*g)) << "no option takes input before its own fade completed";
        }
        StepToGame(t0, 1.77);
        for (auto* g : Options()) EXPECT_TRUE(TakesInput(*g));
        const auto sounds = Played("box", real0);
        ASSERT_EQ(sounds.size(), 1u) << "one sound however many options";
        // The sound comes with the options at 1.5 game seconds, which at scale 2 is 0.75 real
        // seconds.
        EXPECT_NEAR(sounds[0], 1.5 / c.timeScale, 1.5 / 60);
        engine::Object::Destroy(&box->gameObject());
        // The step lets the destruction take effect before the next round builds another box.
        game.Step();
    }
}

TEST_F(BoxTest, ABoxShownAgainIsVisibleAgain) {
    MakeBox(false);
    box->ShowChatBoxWithAnim(0.0f);
    game.StepSeconds(1.0);
    box->HideChatBoxWithAnim();
    EXPECT_FALSE(TakesInput(*own)) << "nothing can be pressed during the fade";
    game.StepSeconds(0.3);
    EXPECT_FALSE(box->gameObject().activeSelf());
    EXPECT_EQ(own->alpha, 0.0f);
    EXPECT_EQ(box->basePanel->alpha, 1.0f) << "the parts keep what the show gave them";

    box->ShowChatBoxWithAnim(0.0f);
    EXPECT_TRUE(box->gameObject().activeSelf());
    EXPECT_EQ(own->alpha, 1.0f);
    EXPECT_TRUE(TakesInput(*own));
    // No step has run since the second show. The hide faded just the box's own group, so the
    // options are still open from the first show.
    for (auto* g : Options()) EXPECT_TRUE(TakesInput(*g));
}

TEST_F(BoxTest, AShowRightAfterAHideKeepsTheBox) {
    MakeBox(false);
    box->ShowChatBoxWithAnim(0.0f);
    game.StepSeconds(1.0);
    box->HideChatBoxWithAnim();
    game.StepSeconds(0.1);
    box->ShowChatBoxWithAnim(0.0f);
    // The interrupted hide would have ended 0.15 s after the second show; half a second goes well
    // past that.
    game.StepSeconds(0.5);
    EXPECT_TRUE(box->gameObject().activeSelf()) << "the hide's end must not switch off the box shown again";
    EXPECT_EQ(own->alpha, 1.0f);
}

}  // namespace chat_test
