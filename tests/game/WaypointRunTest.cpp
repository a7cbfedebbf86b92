/*
 * Checks a character's run along a line of waypoints: the order in which the points are gathered,
 * when one counts as passed, what passing it raises, and how the body turns or slides toward it.
 * Most tests build a Runway: parents and points first, then the character, whose first world step
 * readies the follower. A test then moves the body, steps the world, and reads the fired names and
 * WaypointFollower::PointIndex. That index is static, so it belongs to the run and not to one
 * follower. The remaining tests drive a lone Waypoint, a path tween, and a whole scene loaded from
 * JSON.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "framework/Events.h"
#include "game/characters/HumanDressCode.h"
#include "game/characters/PhysicsBasedObjectFollow.h"
#include "tests/support/Sim.h"
#include "game/characters/TweenWaypoint.h"
#include "game/characters/Waypoint.h"
#include "game/characters/WaypointFollower.h"

namespace {

using engine::Object;
using QZGameBase::EventName;
using QZGameBase::Events;
using QZGameBase::Waypoint;
using QZGameBase::WaypointFollower;
using QZGameBase::WaypointParent;

// A runway along +z: parents with priorities, waypoints facing +z (passed once the character's
// z is beyond theirs), and a character at the origin.
struct Runway {
    engine::World world;
    // Names of the points whose pointEvent was raised, in order; a repeated name would show a
    // second firing.
    std::vector<std::string> fired;
    Object* character = nullptr;
    WaypointFollower* follower = nullptr;

    // Sets both the tag and the component, as the JSON scene in the last test does. Parents stay
    // at the origin, so a child's position reads the same along the runway whichever parent holds
    // it.
    Object* Parent(int priority) {
        Object* p = Object::Create("Parent" + std::to_string(priority));
        p->tag = "WaypointParent";
        p->AddComponent<WaypointParent>()->priority = priority;
        return p;
    }
    // Creates one point as the next child of the parent, so the order of calls is the order along
    // that parent. Without actions the object carries no Waypoint, is still part of the run, and
    // the result is nullptr.
    Waypoint* Point(Object* parent, const std::string& name, glm::vec3 at, bool withActions = true) {
        Object* o = Object::Create(name, &parent->transform());
        o->transform().SetPosition(at);
        if (!withActions) return nullptr;
        Waypoint* w = o->AddComponent<Waypoint>();
        // The name is captured by value because the listener runs long after this call returns;
        // fired is reached through the Runway, which must therefore stay in place.
        w->pointEvent.AddListener(nullptr, [this, name] { fired.push_back(name); });
        // The marker is child 0 of the point, which lets a test check that it is switched off once
        // the point has been passed.
        Object::Create(name + "Marker", &o->transform());
        return w;
    }
    // Call it after the parents and points exist, since the single step here is where the follower
    // readies itself. The override is set before that step so that it takes part in choosing the
    // first index.
    void AddCharacter(int overrideIndex = -1) {
        character = Object::Create("Heroine");
        follower = character->AddComponent<WaypointFollower>();
        follower->overridePointIndex = overrideIndex;
        world.Step();
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (auto& t : follower->wayPoints) names.push_back(t->gameObject().name);
        return names;
    }
    // Jumps to z in one frame, keeping x and putting y at 0. The step afterwards lets the follower
    // compare the new position with its current point.
    void WalkTo(float z) {
        character->transform().SetPosition({character->transform().position().x, 0, z});
        world.Step();
    }
};

// Priorities 2, 1, 2 give "a" and "b" from the parent with 1 first. The two parents with 2 tie and
// keep their creation order, so "c" comes before "d"; an unstable sort could swap them.
TEST(WaypointRunTest, ParentsAreReadByPriorityThenChildOrder) {
    Runway r;
    Object* late = r.Parent(2);
    Object* early = r.Parent(1);
    Object* tie = r.Parent(2);
    r.Point(late, "c", {0, 0, 30});
    r.Point(early, "a", {0, 0, 10});
    r.Point(early, "b", {0, 0, 20});
    r.Point(tie, "d", {0, 0, 40});
    r.AddCharacter();
    EXPECT_EQ(r.Order(), (std::vector<std::string>{"a", "b", "c", "d"}));
}

// Walks past points at z 5, 10 and 15 in small jumps. PointIndex goes 0, 1, 2, 3 while just two
// names are fired, because the middle point has no Waypoint on it.
TEST(WaypointRunTest, EachPointFiresOnceWhenPassedAndTheLastEndsTheRun) {
    Runway r;
    Object* p = r.Parent(0);
    Waypoint* a = r.Point(p, "a", {0, 0, 5});
    r.Point(p, "plain", {0, 0, 10}, /*withActions=*/false);
    Waypoint* c = r.Point(p, "c", {0, 0, 15});
    a->callEvent = EventName::Dive;
    a->eventParam = 7;
    // Starts at -1 so that neither the expected 7 nor a default of 0 can be mistaken for an
    // untouched value.
    int dives = 0, param = -1;
    Events::AddEvent(EventName::Dive, Events::Listener::FromFunction([&](const engine::Boxed& b) {
                         ++dives;
                         param = b.AsInt();
                     }, "dive"));
    r.AddCharacter();

    r.WalkTo(4);
    EXPECT_TRUE(r.fired.empty());
    EXPECT_EQ(WaypointFollower::PointIndex, 0);
    r.WalkTo(6);
    EXPECT_EQ(r.fired, (std::vector<std::string>{"a"}));
    EXPECT_EQ(dives, 1);
    EXPECT_EQ(param, 7);
    EXPECT_FALSE(a->transform().GetChild(0)->gameObject().activeSelf());
    r.WalkTo(7);
    EXPECT_EQ(r.fired.size(), 1u);  // no second firing
    r.WalkTo(11);                   // the point without actions
    // The point without actions still moves the index on, from 1 to 2. Index 2 is the last of the
    // three points, hence no next one.
    EXPECT_EQ(WaypointFollower::PointIndex, 2);
    EXPECT_EQ(r.follower->GetNextWayPoint(), nullptr);
    r.WalkTo(16);
    EXPECT_EQ(r.fired, (std::vector<std::string>{"a", "c"}));
    EXPECT_FALSE(c->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_EQ(r.follower->GetWayPoint(), nullptr);
    r.WalkTo(30);
    r.world.StepFrames(5);
    EXPECT_EQ(r.fired.size(), 2u);
    // The index rests at 3, one past the last point, and five more frames do not move it.
    EXPECT_EQ(WaypointFollower::PointIndex, 3);
}

// Turned by 180 degrees, the point at z 10 faces -z. The character at the origin lies 10 units
// along that direction, so it is already beyond the point without having moved. The point at z 20
// faces +z, and the character is still 20 units short of it.
TEST(WaypointRunTest, PointFacingTheApproachingCharacterCountsAsPassed) {
    Runway r;
    Object* p = r.Parent(0);
    Waypoint* back = r.Point(p, "back", {0, 0, 10});
    back->transform().SetEulerAngles({0, 180, 0});
    r.Point(p, "next", {0, 0, 20});
    r.AddCharacter();
    r.world.Step();
    EXPECT_EQ(r.fired, (std::vector<std::string>{"back"}));
    EXPECT_EQ(WaypointFollower::PointIndex, 1);
}

// Shows that an override of 0 behaves like -1: both leave the shared index at 1, and 3 replaces
// it. An override therefore cannot ask for the first point.
TEST(WaypointRunTest, OverrideIndexAboveZeroReplacesTheSharedIndex) {
    struct Case {
        int overrideIndex;
        int want;
    } cases[] = {{3, 3}, {0, 1}, {-1, 1}};
    for (const Case& c : cases) {
        Runway r;
        Object* p = r.Parent(0);
        for (int i = 0; i < 5; ++i) r.Point(p, "p" + std::to_string(i), {0, 0, 10.0f * (i + 1)});
        // Set after the Runway is built and before the follower's first step, so the follower
        // finds 1 as the index already reached.
        WaypointFollower::PointIndex = 1;
        r.AddCharacter(c.overrideIndex);
        EXPECT_EQ(WaypointFollower::PointIndex, c.want) << c.overrideIndex;
        EXPECT_EQ(r.follower->GetWayPoint()->gameObject().name, "p" + std::to_string(c.want));
    }
}

// The point at (10, 0, 10) lies at 45 degrees, so the unit direction has x and z of 10 / sqrt(200)
// = 0.7071. With the turn switched off the body keeps facing +z.
TEST(WaypointRunTest, FacingTurnsOnlyWhenLookAtIsEnabled) {
    for (bool lookAt : {true, false}) {
        Runway r;
        Object* p = r.Parent(0);
        r.Point(p, "side", {10, 0, 10});
        // Built by hand instead of through AddCharacter, which would step the world before
        // isLookAtEnabled could be set.
        r.character = Object::Create("Heroine");
        r.follower = r.character->AddComponent<WaypointFollower>();
        r.follower->isLookAtEnabled = lookAt;
        r.world.StepFrames(40);  // past the 0.35 s turn
        glm::vec3 f = r.character->transform().forward();
        if (lookAt) {
            EXPECT_NEAR(f.x, 0.7071f, 1e-3f);
            EXPECT_NEAR(f.z, 0.7071f, 1e-3f);
        } else {
            EXPECT_NEAR(f.z, 1.0f, 1e-5f);
        }
    }
}

// The line from the origin to (4, 0, 20) is sqrt(416), about 20.4 long. At (2, 0, 10) half of it
// is covered, the easing maps 0.5 to 0.5, and x becomes 4 * 0.5 = 2.
TEST(WaypointRunTest, MoveByScriptSlidesXWithTheDistanceCovered) {
    Runway r;
    Object* p = r.Parent(0);
    r.Point(p, "a", {4, 0, 20});
    r.character = Object::Create("Heroine");
    r.follower = r.character->AddComponent<WaypointFollower>();
    r.follower->moveByScript = true;
    r.follower->isLookAtEnabled = false;
    r.world.Step();
    // Read after the first step, while the body still stands at the origin, so it holds the full
    // length of the leg.
    float start = r.follower->distance;
    // Half the distance covered (straight along the line to the point): in-out sine of 0.5 = 0.5.
    glm::vec3 halfWay = glm::vec3(4, 0, 20) * 0.5f;
    r.character->transform().SetPosition(halfWay);
    r.world.Step();
    EXPECT_NEAR(start, glm::length(glm::vec3(4, 0, 20)), 1e-4f);
    EXPECT_NEAR(r.character->transform().position().x, 2.0f, 1e-3f);
    // z stays where the test put it: the script slides x, and the forward movement is left to
    // whatever else moves the body.
    EXPECT_NEAR(r.character->transform().position().z, 10.0f, 1e-5f);
}

// Two frames are stepped, yet exactly one error is expected: the follower disables itself, so the
// message is not repeated in each frame.
TEST(WaypointRunTest, NoParentsLogsAndDisablesTheFollower) {
    engine::World world;
    std::vector<std::string> errors;
    int sink = engine::Log::AddSink([&](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Error) errors.push_back(text);
    });
    Object* o = Object::Create("Heroine");
    auto* follower = o->AddComponent<WaypointFollower>();
    world.StepFrames(2);
    // The sink writes into a local vector, so it has to go before that vector does.
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(errors, (std::vector<std::string>{"Waypoints not found!"}));
    EXPECT_FALSE(follower->enabled());
    EXPECT_EQ(follower->GetWayPoint(), nullptr);
    EXPECT_EQ(follower->GetNextWayPoint(), nullptr);
}

// Two bodies share PointIndex. The first passes "a" and moves it to 1, so the second, arriving at
// z 11, is measured against "b" at 10. With an index of its own it would start at "a" and fire
// that again.
TEST(WaypointRunTest, AReselectedBodyDoesNotReplayAnOldPoint) {
    Runway r;
    Object* p = r.Parent(0);
    r.Point(p, "a", {0, 0, 5});
    r.Point(p, "b", {0, 0, 10});
    r.Point(p, "c", {0, 0, 15});
    Object* first = Object::Create("First");
    first->AddComponent<WaypointFollower>()->isLookAtEnabled = false;
    Object* second = Object::Create("Second");
    second->AddComponent<WaypointFollower>()->isLookAtEnabled = false;
    r.world.Step();
    second->SetActive(false);
    first->transform().SetPosition({0, 0, 6});
    r.world.Step();  // the first body passes "a"
    first->SetActive(false);
    second->SetActive(true);
    second->transform().SetPosition({0, 0, 11});
    r.world.Step();  // the second passes "b"; "a" is not fired again
    EXPECT_EQ(r.fired, (std::vector<std::string>{"a", "b"}));
}

// The expected order is callEvent, then the point's own listeners, then HideSelectionSet. The two
// bar flags are on with nothing to act on, and must neither stop the other actions nor crash.
TEST(WaypointRunTest, CallEventRunsTheActionsInOrderAndSkipsMissingBars) {
    engine::World world;
    std::vector<std::string> heard;
    // The listener copies e, since the loop variable is gone by the time an event is raised.
    // Undefined gets no listener.
    for (EventName e : {EventName::Undefined, EventName::Resurrect, EventName::HideSelectionSet})
        if (e != EventName::Undefined)
            Events::AddEvent(e, Events::Listener::FromFunction(
                                    [&heard, e](const engine::Boxed&) { heard.push_back(QZGameBase::EventNameToString(e)); },
                                    "log"));
    Object* o = Object::Create("Point");
    auto* w = o->AddComponent<Waypoint>();
    w->pointEvent.AddListener(nullptr, [&] { heard.push_back("point"); });
    w->callEvent = EventName::Resurrect;
    w->hideSelectionSet = true;
    w->activateCustomBar = true;  // no setter on the object and no bar in the scene: skipped
    w->stopCustomBar = true;
    w->CallEvent();
    EXPECT_EQ(heard, (std::vector<std::string>{"Resurrect", "point", "HideSelectionSet"}));

    heard.clear();
    w->callEvent = EventName::Undefined;
    w->hideSelectionSet = false;
    w->CallEvent();
    EXPECT_EQ(heard, (std::vector<std::string>{"point"}));
}

// The path runs from the mover's start at the origin through (0, 0, 5) to (5, 0, 5), 10 units in
// all. With a delay of 0.5 and a duration of 1, frame 60 is one second in, half way along, at the
// first child.
TEST(WaypointRunTest, PathTweenRunsThroughTheChildrenInOrder) {
    engine::World world;
    Object* path = Object::Create("Path");
    Object::Create("p0", &path->transform())->transform().SetPosition({0, 0, 5});
    Object::Create("p1", &path->transform())->transform().SetPosition({5, 0, 5});
    Object* mover = Object::Create("Boat");
    auto* tw = mover->AddComponent<QZGameBase::TweenWaypoint>();
    tw->waypointParent = &path->transform();
    tw->duration = 1;
    tw->delay = 0.5f;
    world.StepFrames(20);
    EXPECT_EQ(mover->transform().position(), glm::vec3(0.0f));  // still waiting out the delay
    world.StepFrames(40);
    glm::vec3 mid = mover->transform().position();
    EXPECT_NEAR(mid.x, 0.0f, 0.3f);
    EXPECT_NEAR(mid.z, 5.0f, 0.3f);  // half the path: at the first point
    EXPECT_GT(mover->transform().forward().z, 0.5f);  // facing along the path
    world.StepFrames(40);
    // After 100 frames the 1.5 seconds of delay and movement are over, and the mover rests on the
    // last child.
    EXPECT_NEAR(glm::length(mover->transform().position() - glm::vec3(5, 0, 5)), 0.0f, 1e-3f);
}

// The runway as a scene file: a body walking by its animation past two waypoints, and a
// thrown ball set up in the scene.
TEST(WaypointRunTest, RunwaySceneLoadsAndTheBodyWalksPastItsWaypoints) {
    const char* scene = R"({
      "objects": [
        { "id": "runway", "tag": "WaypointParent", "components": [ { "type": "WaypointParent", "priority": 0 } ],
          "children": [
            { "id": "w0", "transform": { "position": [0, 0, 3] },
              "components": [ { "type": "Waypoint", "callEvent": "Dive" } ] },
            { "id": "w1", "transform": { "position": [0, 0, 6] },
              "components": [ { "type": "Waypoint", "callEvent": "MultiplierSet", "eventParam": 3, "hideSelectionSet": true } ] }
          ] },
        { "id": "body", "components": [
            { "type": "Animator", "controller": "DressCode" },
            { "type": "HumanDressCode", "humanIndex": 1 },
            { "type": "WaypointFollower", "isLookAtEnabled": false } ] },
        { "id": "ball", "transform": { "position": [0, 1, -2] }, "components": [
            { "type": "Rigidbody" },
            { "type": "PhysicsBasedObjectFollow", "target": "body", "timeRemaining": 1, "easing": 1, "lifeTime": 5 } ] }
      ]
    })";
    // The process id keeps test processes running side by side from writing the same file.
    auto file = std::filesystem::temp_directory_path() / ("runway_" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the load reads it.
    std::ofstream(file) << scene;
    sim::Sim game;
    std::string error;
    ASSERT_TRUE(game.LoadSceneNow(file.string(), &error)) << error;
    std::filesystem::remove(file);
    game.StepSeconds(6);
    ASSERT_TRUE(game.SawEvent("Dive"));
    // HideSelectionSet comes from the second point, which raises its callEvent first. Seeing it
    // means MultiplierSet was raised too, so its time can be read below.
    ASSERT_TRUE(game.SawEvent("HideSelectionSet"));
    EXPECT_LT(*game.FirstEventTime("Dive"), *game.FirstEventTime("MultiplierSet"));
    // Both points, at z 3 and z 6, have been passed, which puts the index one past the last.
    EXPECT_EQ(WaypointFollower::PointIndex, 2);
    auto* ball = Object::Find("ball");
    // The ball is still there after 6 seconds although its lifeTime is 5, as nothing has started
    // its flight.
    ASSERT_NE(ball, nullptr);
    EXPECT_FALSE(ball->GetComponent<QZGameBase::PhysicsBasedObjectFollow>()->isSimulated);  // not started
}

}  // namespace
