/*
 * Checks how the heroine's starting body is chosen, how one body replaces another and how the
 * timing of that choice is graded. Runway sets up a selector whose first child begins, a setter
 * holding the list of bodies and a camera that follows the current one. Heard listens on the event
 * bus and notes the frame of each call, which lets tests check reports that come some frames late.
 * The timing tests add a canvas with CharSetTiming to the same runway.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "framework/EventName.h"
#include "framework/Events.h"
#include "game/characters/CharSelector.h"
#include "game/characters/CharSetTiming.h"
#include "game/characters/CharacterSetter.h"

namespace {

using engine::Object;
using QZGameBase::EventName;
using QZGameBase::Events;

const std::string kPerson = std::string(MIA_SOURCE_DIR) + "/data/animators/Person.json";

// Frame numbers at which the bus heard each event.
struct Heard {
    std::vector<int> frames;
    EventName name;
    Events::Listener listener;
    // The listener holds this object's address, so a Heard must stay where it was built, and the
    // destructor has to take the listener off the bus before the frames list goes away. Copying is
    // deleted because a copy's listener would still write to the original.
    explicit Heard(EventName n)
        : name(n),
          listener(Events::Listener::FromFunction([this](const engine::Boxed&) { frames.push_back(engine::Time::frameCount); },
                                                  "heard")) {
        Events::AddEvent(name, listener);
    }
    ~Heard() { Events::RemoveEvent(name, listener); }
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;
};

// A selector with two bodies (the first one begins), a setter with a camera, on a fresh world.
struct Runway {
    engine::World world;
    Object* selector = Object::Create("Selector");
    Object* first = nullptr;
    Object* second = nullptr;
    CharacterSetter* setter = nullptr;
    engine::CameraRig* cam = Object::Create("Cam")->AddComponent<engine::CameraRig>();

    // Preferences live in memory and are opened anew for each runway, so a selection stored by one
    // test does not reach the next. The bus is initialized only if that has not been done yet.
    Runway() {
        if (!Events::IsInitialized()) Events::Initialize();
        engine::Prefs::OpenInMemory();
        first = Body("First");
        second = Body("Second");
        first->SetActive(false);
        second->SetActive(false);
        selector->AddComponent<CharSelector>();
        Object* host = Object::Create("Setter");
        // The host is kept off while the setter's list and camera are filled in, so they are in
        // place when it becomes active.
        host->SetActive(false);
        setter = host->AddComponent<CharacterSetter>();
        // Slot 0 is left null for the selector's first child, which takes it when the scene
        // begins; the second body is index 1.
        setter->characters = {nullptr, second};
        setter->vcam = cam;
        host->SetActive(true);
        world.Step();
    }
    Object* Body(const std::string& name) {
        Object* o = Object::Create(name, &selector->transform());
        o->AddComponent<engine::Animator>()->SetController(kPerson);
        return o;
    }
    engine::Animator* Anim(Object* o) { return o->GetComponent<engine::Animator>(); }
};

TEST(CharacterSelectTest, TheSceneBeginsWithTheSelectorsFirstChild) {
    Runway r;
    EXPECT_TRUE(CharSelector::BeginCharacter->Get() == r.first);
    EXPECT_TRUE(r.setter->GetCharacter(0) == r.first);
    EXPECT_TRUE(CharacterSetter::CurrentChar->Get() == r.first);
    EXPECT_TRUE(r.first->activeSelf());
    EXPECT_FALSE(r.second->activeSelf());
    EXPECT_TRUE(r.cam->follow == &r.first->transform());
    EXPECT_TRUE(CharacterSetter::Instance->Get() == r.setter);

    // The choice is kept in the preferences, so the getter and the stored value both give 1.
    CharSelector::SetSelectedCharacter(1);
    EXPECT_EQ(CharSelector::GetSelectedCharacter(), 1);
    EXPECT_EQ(engine::Prefs::GetInt("LastSelectedCharacter"), 1);
}

TEST(CharacterSelectTest, ASwappedBodyContinuesTheSameWalkAtTheSameSpot) {
    Runway r;
    engine::Animator* a = r.Anim(r.first);
    a->SetFloat("Speed", 0.5f);
    a->SetTrigger("Move");
    r.first->transform().SetEulerAngles({0, 30, 0});
    r.world.StepFrames(50);
    ASSERT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Movement");
    // Place and animation time are noted right before the swap and no frame is stepped until they
    // are compared, so the new body has to take over position, heading, state and time within
    // SetCharacter itself.
    glm::vec3 at = r.first->transform().position();
    float time = a->GetCurrentAnimatorStateInfo(0).normalizedTime;

    r.setter->SetCharacter(1);
    EXPECT_FALSE(r.first->activeSelf());
    EXPECT_TRUE(r.second->activeSelf());
    EXPECT_TRUE(CharacterSetter::CurrentChar->Get() == r.second);
    EXPECT_TRUE(*CharacterSetter::CharacterOptionClicked);
    EXPECT_NEAR(glm::distance(r.second->transform().position(), at), 0.0f, 1e-5f);
    EXPECT_NEAR(r.second->transform().eulerAngles().y, 30, 1e-3f);
    engine::AnimatorStateInfo now = r.Anim(r.second)->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(now.name, "Movement");
    EXPECT_NEAR(now.normalizedTime, time, 1e-4f);
    EXPECT_TRUE(r.cam->follow == &r.second->transform());

    // The active body again: off and on, in place.
    glm::vec3 place = r.second->transform().position();
    r.setter->SetCharacter(1);
    EXPECT_TRUE(r.second->activeSelf());
    EXPECT_NEAR(glm::distance(r.second->transform().position(), place), 0.0f, 1e-5f);

    // Past the end, or below it: nothing.
    r.setter->SetCharacter(2);
    r.setter->SetCharacter(-1);
    EXPECT_TRUE(CharacterSetter::CurrentChar->Get() == r.second);
}

TEST(CharacterSelectTest, ABodyWithoutAnimatorIsSetAndReported) {
    Runway r;
    Heard cant(EventName::CharacterCantSet);
    Object* plain = Object::Create("Plain");
    // Joins the list as index 2, after the null slot's body and the second one.
    r.setter->characters.push_back(plain);
    r.setter->SetCharacter(2);
    EXPECT_TRUE(CharacterSetter::CurrentChar->Get() == plain);
    EXPECT_TRUE(r.cam->follow == &r.first->transform()) << "cameras follow only a body with an animator";
    int frame = engine::Time::frameCount;
    // One frame more than the report needs, so a second report would show up in the count.
    r.world.StepFrames(3);
    ASSERT_EQ(cant.frames.size(), 1u);
    EXPECT_EQ(cant.frames[0], frame + 2) << "after two frame ends";

    Heard wrong(EventName::WrongSelection);
    frame = engine::Time::frameCount;
    // This report waits one frame end longer than the one above, and again one spare frame is
    // stepped.
    r.setter->FalseSelection();
    r.world.StepFrames(4);
    ASSERT_EQ(wrong.frames.size(), 1u);
    EXPECT_EQ(wrong.frames[0], frame + 3) << "after three frame ends";
}

TEST(CharacterSelectTest, ASceneWithoutASelectorKeepsItsOwnFirstBody) {
    engine::World world;
    engine::Prefs::OpenInMemory();
    // A body from an earlier scene, gone now.
    Object* old = Object::Create("Old");
    CharSelector::BeginCharacter = engine::Ref<Object>(old);
    Object::Destroy(old);
    // The old body is gone after this step while BeginCharacter was last set to it; the setter
    // must not put that dead reference in place of its own first body.
    world.Step();
    Object* own = Object::Create("Own");
    own->AddComponent<engine::Animator>()->SetController(kPerson);
    auto* setter = Object::Create("Setter")->AddComponent<CharacterSetter>();
    // The list has to be filled before the step below, in which the setter begins with its first
    // body.
    setter->characters = {own};
    world.Step();
    EXPECT_TRUE(CharacterSetter::CurrentChar->Get() == own);
}

TEST(CharacterSelectTest, TheTimingOfTheChoiceGradesTheMultiplier) {
    // The shares lie close to the grade limits: 0.3 still earns 3 while 0.35 earns 2, and the step
    // from 2 to 1 falls somewhere after 0.5 and no later than 0.8.
    struct Case {
        float walked;  // share of the stretch already walked when the body is picked
        int want;
    } cases[] = {{0.3f, 3}, {0.5f, 2}, {0.8f, 1}, {0.35f, 2}, {1.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.walked);
        Runway r;
        Object* end = Object::Create("End");
        end->transform().SetPosition({0, 0, 10});
        Object* canvas = Object::Create("Canvas");
        // Off until the target and the image are set, because the full distance is measured on
        // activation: from the body at the origin to z = 10.
        canvas->SetActive(false);
        auto* timing = canvas->AddComponent<CharSetTiming>();
        auto* fill = Object::Create("Fill", &canvas->transform())->AddComponent<engine::Image>();
        timing->target = &end->transform();
        timing->fillImg = fill;
        canvas->SetActive(true);
        EXPECT_FLOAT_EQ(timing->beginDistance, 10);
        // For a share of 0.3 the body stands at z = 3 with 7 of 10 left, so the image is filled to
        // 0.7.
        r.first->transform().SetPosition({0, 0, 10 * c.walked});
        r.world.Step();
        EXPECT_NEAR(fill->fillAmount, std::max(0.0f, 1 - c.walked), 1e-4f);
        // Picking a body is what fixes the grade, from the distance walked by then.
        Events::InvokeEvent(EventName::CharacterSetDC, engine::Boxed(r.Anim(r.first)));
        EXPECT_EQ(*CharSetTiming::SuccessMultiply, c.want);
        EXPECT_TRUE(timing->charSet);
    }
}

TEST(CharacterSelectTest, ABadWalkIsReportedOnlyWithoutAChoiceOnAnActiveCanvas) {
    struct Case {
        const char* name;
        bool canvasActive, chosen;
        size_t want;
    } cases[] = {{"no choice", true, false, 1}, {"chosen", true, true, 0}, {"inactive canvas", false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runway r;
        Heard wrong(EventName::WrongSelection);
        Object* canvas = Object::Create("Canvas");
        auto* timing = canvas->AddComponent<CharSetTiming>();
        // The component runs a frame on an active canvas first, so the inactive case covers a
        // canvas switched off later, right before the call.
        r.world.Step();
        if (c.chosen) timing->CharSetC();
        canvas->SetActive(c.canvasActive);
        // Either condition alone is enough to keep the report back: a choice already made, or a
        // canvas that is off.
        timing->InvokeIfBadWalking();
        r.world.StepFrames(2);
        EXPECT_EQ(wrong.frames.size(), c.want);
    }
}

}  // namespace
