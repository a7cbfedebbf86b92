/*
 * Drives one HumanDressCode body through framework events and direct calls, then reads the outcome
 * from its animator, its transform or its own fields. MakeBody sets up the object with the real
 * runway controller, and each test steps a World of its own so that transitions and layer fades
 * can run. The event tests depend on order: the body must be enabled before an event is sent, and
 * a listener that wants to hear the bodies announce themselves must be added before the next step.
 * FallRunway adds waypoints and a follower for the falls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "framework/Events.h"
#include "game/characters/HumanDressCode.h"
#include "game/characters/Waypoint.h"
#include "game/characters/WaypointFollower.h"
#include "game/shell/CommonAudio.h"

namespace {

using engine::Object;
using QZGameBase::EventName;
using QZGameBase::Events;
using QZGameBase::HumanDressCode;

// The tests load the controller from the data directory, so the state names, parameter names and
// layer numbers used below have to match that file.
const std::string kController = std::string(MIA_SOURCE_DIR) + "/data/animators/DressCode.json";

// Plain pointers that own nothing; they are used only while the world the body was made in still
// exists.
struct Body {
    Object* object;
    engine::Animator* animator;
    HumanDressCode* body;
};

// A body with the runway controller; `configure` runs before the driver is enabled.
Body MakeBody(const std::string& name, const std::function<void(HumanDressCode&)>& configure = {}) {
    Object* o = Object::Create(name);
    auto* a = o->AddComponent<engine::Animator>();
    EXPECT_TRUE(a->SetController(kController));
    // The object is switched off before the driver is added, so the driver is first enabled by
    // SetActive(true) below, with the settings from configure in place. Without this, a flag such
    // as beginIdle would be set only after enabling.
    o->SetActive(false);
    auto* d = o->AddComponent<HumanDressCode>();
    if (configure) configure(*d);
    o->SetActive(true);
    return {o, a, d};
}

TEST(DressCodeBodyTest, WrongSelectionSpoilsTheWalkOnlyBeforeWalkGood) {
    for (bool walkGoodFirst : {false, true}) {
        engine::World world;
        Body b = MakeBody("Body");
        world.Step();
        if (walkGoodFirst) b.body->WalkGood();
        Events::InvokeEvent(EventName::WrongSelection);
        EXPECT_EQ(b.animator->GetBool("BadWalking"), !walkGoodFirst);
        // A new enabling forgets the earlier WalkGood.
        b.object->SetActive(false);
        // The pass with walkGoodFirst set is the telling one: BadWalking was false before the
        // switch, and the same event now turns it on.
        b.object->SetActive(true);
        Events::InvokeEvent(EventName::WrongSelection);
        EXPECT_TRUE(b.animator->GetBool("BadWalking"));
    }
}

TEST(DressCodeBodyTest, IdleBodyStartsWalkingOnTheFirstTouchEndOnly) {
    engine::World world;
    Body b = MakeBody("Body", [](HumanDressCode& d) { d.beginIdle = true; });
    world.Step();
    EXPECT_TRUE(b.animator->GetCurrentAnimatorStateInfo(0).IsName("Bored"));
    // Counted once the body is listening. Comparing with before - 1 instead of 0 shows that one
    // listener left, whatever others the event has.
    size_t before = Events::GetEvent(EventName::TouchEnd)->Count();
    Events::InvokeEvent(EventName::TouchEnd);
    world.StepFrames(30);
    EXPECT_TRUE(b.animator->GetCurrentAnimatorStateInfo(0).IsName("Catwalk Walking"));
    EXPECT_EQ(Events::GetEvent(EventName::TouchEnd)->Count(), before - 1);
    // Puts the body back into its idle state by hand, so that a second TouchEnd would show if it
    // were still heard.
    b.animator->Play("Bored", 0);
    Events::InvokeEvent(EventName::TouchEnd);
    world.StepFrames(30);
    EXPECT_TRUE(b.animator->GetCurrentAnimatorStateInfo(0).IsName("Bored"));
}

TEST(DressCodeBodyTest, PerformancesPlayOnTheirLayer) {
    struct Case {
        std::function<void(HumanDressCode&)> call;
        const char* state;
    } cases[] = {{[](HumanDressCode& d) { d.CastSpell(true); }, "Spell2H"},
                 {[](HumanDressCode& d) { d.CastSpell(); }, "Spell1H"},
                 {[](HumanDressCode& d) { d.Cry(); }, "Crying"},
                 {[](HumanDressCode& d) { d.BlowAKiss(); }, "Blow Kiss"}};
    for (const Case& c : cases) {
        engine::World world;
        Body b = MakeBody("Body");
        world.Step();
        c.call(*b.body);
        world.StepFrames(2);
        // After two frames the blend into the performance may still be running, so the state
        // counts whether it is the current or the next one. For the same reason the layer weight
        // only has to be above 0.
        EXPECT_TRUE(b.animator->GetCurrentAnimatorStateInfo(3).IsName(c.state) ||
                    b.animator->GetNextAnimatorStateInfo(3).IsName(c.state))
            << c.state;
        EXPECT_GT(b.animator->GetLayerWeight(3), 0.0f) << c.state;
    }
}

TEST(DressCodeBodyTest, KissFadesInHoldsAndEndsAtExactlyZero) {
    engine::World world;
    Body b = MakeBody("Body");
    world.Step();
    b.body->BlowAKiss();
    // The rise takes 8 frames at 60 per second, so 12 are enough. The next check comes at frame
    // 72, 1.2 s after the call and still within the hold, which ends at about 1.33 s.
    world.StepFrames(12);  // past the 1/7.5 s rise
    EXPECT_FLOAT_EQ(b.animator->GetLayerWeight(3), 1.0f);
    world.StepFrames(60);  // the 1.2 s hold
    EXPECT_FLOAT_EQ(b.animator->GetLayerWeight(3), 1.0f);
    world.StepFrames(30);
    // EXPECT_FLOAT_EQ against 0 leaves practically no tolerance, so a fade that only creeps
    // towards zero would fail here.
    EXPECT_FLOAT_EQ(b.animator->GetLayerWeight(3), 0.0f);
}

TEST(DressCodeBodyTest, SingRaisesBothUpperLayersAndDontSingLowersThem) {
    engine::World world;
    Body b = MakeBody("Body");
    world.Step();
    b.body->Sing();
    world.StepFrames(20);
    EXPECT_GT(b.animator->GetLayerWeight(3), 0.85f);
    // The weights approach their targets gradually, so the checks leave a margin of 15 percent:
    // 0.85 of 1 on layer 3, and 0.2 give or take 0.03 on layer 2.
    EXPECT_NEAR(b.animator->GetLayerWeight(2), 0.2f, 0.03f);
    b.body->DontSing();
    world.StepFrames(20);
    EXPECT_LT(b.animator->GetLayerWeight(3), 0.15f);
    EXPECT_LT(b.animator->GetLayerWeight(2), 0.03f);
}

// A runway of two waypoints ahead of the body, which stands at the origin facing +z.
struct FallRunway {
    engine::World world;
    Body b;
    explicit FallRunway(glm::vec3 first) {
        Object* parent = Object::Create("Parent");
        parent->tag = "WaypointParent";
        parent->AddComponent<QZGameBase::WaypointParent>();
        Object::Create("w0", &parent->transform())->transform().SetPosition(first);
        // The second waypoint is the only one 2 units up, so the body's height alone tells that it
        // was used.
        Object::Create("w1", &parent->transform())->transform().SetPosition({0, 2, first.z + 10});
        b = MakeBody("Body");
        b.animator->applyRootMotion = false;  // the body stays where the test puts it
        // With the follower's own turning off, a change of heading in these tests comes from the
        // fall handling.
        b.object->AddComponent<QZGameBase::WaypointFollower>()->isLookAtEnabled = false;
        world.Step();
    }
};

TEST(DressCodeBodyTest, FallTurnsTowardsTheWaypointOnlyWhenFarFromIt) {
    struct Case {
        glm::vec3 first;
        // The far waypoint is about 10.4 units away at a heading with x = 3 / 10.44, about 0.29,
        // so x above 0.2 means most of the turn is done. The near one is about 0.7 units away, and
        // facing it would give x = 0.71, so an unchanged heading shows that no turn was made.
        bool turns;
    } cases[] = {{{3, 0, 10}, true}, {{0.5f, 0, 0.5f}, false}};
    for (const Case& c : cases) {
        FallRunway r(c.first);
        glm::vec3 before = r.b.object->transform().forward();
        Events::InvokeEvent(EventName::Fall);
        r.world.StepFrames(2);
        EXPECT_TRUE(r.b.animator->GetBool("Fall"));
        glm::vec3 after = r.b.object->transform().forward();
        if (c.turns) {
            EXPECT_GT(after.x, 0.2f) << c.first.x;
        } else {
            EXPECT_NEAR(glm::length(after - before), 0.0f, 1e-5f) << c.first.x;
        }
    }
}

TEST(DressCodeBodyTest, UnfallFacesTheNextWaypointAndIsSafeOnTheLast) {
    FallRunway r({3, 0, 10});
    Events::InvokeEvent(EventName::Fall);
    // Sent in the same frame as Fall, so the recovery has to cope with a fall that has not yet
    // played.
    Events::InvokeEvent(EventName::Unfall);
    r.world.StepFrames(40);
    EXPECT_FALSE(r.b.animator->GetBool("Fall"));
    EXPECT_NEAR(r.b.object->transform().position().y, 2.0f, 1e-3f);  // the next waypoint's height

    QZGameBase::WaypointFollower::PointIndex = 1;  // the last waypoint: there is no next one
    r.world.Step();
    glm::vec3 at = r.b.object->transform().position();
    Events::InvokeEvent(EventName::Unfall);
    r.world.StepFrames(40);
    EXPECT_EQ(r.b.object->transform().position(), at);
}

TEST(DressCodeBodyTest, BodiesEnabledTogetherBothAnnounceThemselves) {
    engine::World world;
    std::vector<engine::Entity*> heard;
    Events::AddEvent(EventName::CharacterSetDC,
                     Events::Listener::FromFunction([&](const engine::Boxed& p) { heard.push_back(p.AsEntity()); }, "log"));
    Body first = MakeBody("First");
    Body second = MakeBody("Second");
    EXPECT_TRUE(heard.empty());  // at the end of the frame
    world.Step();
    // The payload is the body's Animator, not its Object. Each body is heard once, in the order
    // they were enabled.
    EXPECT_EQ(heard, (std::vector<engine::Entity*>{first.animator, second.animator}));
}

TEST(DressCodeBodyTest, FootstepsAreSpacedAndNeedTheSoundBoard) {
    struct Case {
        bool board;
        bool mute;
        float secondAfter;
        int want;  // footsteps taken of the two
    } cases[] = {{true, false, 0.5f, 2}, {true, false, 0.2f, 1}, {true, true, 0.5f, 0}, {false, false, 0.5f, 0}};
    for (const Case& c : cases) {
        engine::World world;
        if (c.board) Object::Create("Sound")->AddComponent<CommonAudio>();
        Body b = MakeBody("Body", [&](HumanDressCode& d) { d.muteFootStep = c.mute; });
        b.animator->speed = 0;  // the walk's own footstep events stay out of this count
        world.StepFrames(60);
        int taken = 0;
        float last = b.body->footStepSafetyTime;
        // Whether a step was taken is read from footStepSafetyTime, which changes only when
        // FootStep accepts the call. A second step 0.5 s after the first counts, one after 0.2 s
        // does not.
        auto step = [&] {
            b.body->FootStep();
            if (b.body->footStepSafetyTime != last) ++taken;
            last = b.body->footStepSafetyTime;
        };
        step();
        world.StepFrames(static_cast<int>(c.secondAfter * 60));
        step();
        EXPECT_EQ(taken, c.want) << c.board << c.mute << c.secondAfter;
    }
}

}  // namespace
