/*
 * Checks which rig counts as live and how a rig places itself from its follow and lookAt targets.
 * CameraRig::Live answers from the current state, so priority changes, disabling and destruction
 * count without a step. Placement happens during a world step instead: the tracked point is the
 * target plus its offset, and the rig stands cameraDistance back along its own forward direction,
 * shifted by followOffset. Tests therefore change a rig or target, step the world and then compare
 * positions.
 */
#include "engine/camera/CameraRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"

namespace coretest {
namespace {

using engine::CameraRig;
using engine::Object;
using glm::vec3;

class CameraRigTest : public CoreTest {
public:  // the table's steps reach these through the fixture
    // The component is enabled before its priority is set, so enable order is the order of calls
    // here. The map keeps one pointer per name; a second rig with the same name would replace the
    // first.
    CameraRig* Rig(const std::string& name, int priority = 10) {
        auto* rig = Object::Create(name)->AddComponent<CameraRig>();
        rig->priority = priority;
        rigs[name] = rig;
        return rig;
    }
    engine::Transform* Target(const vec3& position) {
        Object* o = Object::Create("target");
        o->transform().SetPosition(position);
        return &o->transform();
    }
    // Turns a null live rig into the word none so that it fits the table; a rig in these tests
    // must not carry that name.
    static std::string LiveName() {
        CameraRig* live = CameraRig::Live();
        return live ? live->gameObject().name : "none";
    }
    std::map<std::string, CameraRig*> rigs;
};

// The live rig is the enabled one with the highest priority; among equals the one enabled last.
TEST_F(CameraRigTest, LiveRigIsTheHighestPriorityThenTheMostRecentlyEnabled) {
    struct Case {
        const char* what;
        std::function<void(CameraRigTest&)> run;
        std::string live;
    };
    const std::vector<Case> cases = {
        {"no rig", [](CameraRigTest&) {}, "none"},
        {"one rig", [](CameraRigTest& t) { t.Rig("a"); }, "a"},
        {"higher priority wins although enabled first",
         [](CameraRigTest& t) {
             // The two rules point to different rigs: recency alone would pick low, while priority
             // 20 against 10 picks high.
             t.Rig("high", 20);
             t.Rig("low", 10);
         },
         "high"},
        {"equal priorities: the last enabled wins",
         [](CameraRigTest& t) {
             t.Rig("a");
             t.Rig("b");
             t.Rig("c");
         },
         "c"},
        {"enabling an older rig again makes it the most recent",
         [](CameraRigTest& t) {
             t.Rig("a");
             t.Rig("b");
             t.rigs["a"]->gameObject().SetActive(false);
             t.rigs["a"]->gameObject().SetActive(true);
         },
         "a"},
        {"disabling the live rig falls back to the one enabled before it",
         [](CameraRigTest& t) {
             t.Rig("a");
             t.Rig("b");
             t.Rig("c");
             t.rigs["c"]->SetEnabled(false);
         },
         "b"},
        {"deactivating the live rig's object falls back past a lower priority",
         [](CameraRigTest& t) {
             // Enabled in the order a, low, b: without b the most recent is low, yet 10 beats 5
             // and a wins.
             t.Rig("a", 10);
             t.Rig("low", 5);
             t.Rig("b", 10);
             t.rigs["b"]->gameObject().SetActive(false);
         },
         "a"},
        {"a rig under an inactive parent is not live",
         [](CameraRigTest& t) {
             t.Rig("a");
             Object* parent = Object::Create("set");
             parent->SetActive(false);
             // The parent is inactive before the component is added, so this rig does not become
             // live, though it is the newest.
             Object::Create("child", &parent->transform())->AddComponent<CameraRig>();
         },
         "a"},
        {"raising a priority at run time takes effect at once",
         [](CameraRigTest& t) {
             t.Rig("a");
             t.Rig("b");
             t.rigs["a"]->priority = 11;
         },
         "a"},
        {"a destroyed live rig is skipped at once",
         [](CameraRigTest& t) {
             t.Rig("a");
             t.Rig("b");
             // The object is not fully gone until the step, so the lookup itself must pass over
             // it.
             Object::Destroy(&t.rigs["b"]->gameObject());
         },
         "a"},
        {"all disabled", [](CameraRigTest& t) { t.Rig("a")->SetEnabled(false); }, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // The stored pointers belong to the previous case's rigs and must not be looked up in the
        // next one.
        rigs.clear();
        c.run(*this);
        EXPECT_EQ(LiveName(), c.live);
        world().Step();
        // Asked again after a step, since completing a destroy or running the rigs must not change
        // the answer.
        EXPECT_EQ(LiveName(), c.live);
        if (c.live != "none") {
            // count guards the lookup: operator[] alone would insert a null pointer for a missing
            // name, and IsLive would be called on it.
            EXPECT_TRUE(rigs.count(c.live) && rigs[c.live]->IsLive());
        }
    }
}

TEST_F(CameraRigTest, LastInFirstOutEnablingRestoresEachEarlierRig) {
    Rig("base");
    for (const char* name : {"one", "two", "three"}) Rig(name);
    EXPECT_EQ(LiveName(), "three");
    for (const char* expected : {"two", "one", "base"}) {
        CameraRig* live = CameraRig::Live();
        live->gameObject().SetActive(false);
        EXPECT_EQ(LiveName(), expected);
    }
}

TEST_F(CameraRigTest, FollowPlacesTheRigBehindTheTrackedPointAndStopsWhenCleared) {
    engine::Transform* target = Target({0, 0, 5});
    CameraRig* rig = Rig("rig");
    rig->follow = target;
    rig->cameraDistance = 10;
    // The rig faces +Z by default, so it stands at z = 5 - 10 = -5.
    world().Step();
    EXPECT_TRUE(Near(rig->transform().position(), {0, 0, -5}));

    // The tracked-object offset is in the target's frame: turned right by 90, its +X is world -Z.
    target->SetEulerAngles({0, 90, 0});
    rig->trackedObjectOffset = {1, 0, 0};
    rig->followOffset = {0, 2, 0};
    world().Step();
    // followOffset is not part of the tracked point. The offset turns into (0, 0, -1), giving z =
    // 4; adding (0, 2, 0) and going 10 back along +Z gives (0, 2, -6).
    EXPECT_TRUE(Near(rig->TrackedPoint(), {0, 0, 4}));
    EXPECT_TRUE(Near(rig->transform().position(), {0, 2, -6}));

    // The rig's own rotation chooses the side it frames from.
    rig->transform().SetEulerAngles({0, 90, 0});
    // The rig faces +X now, so 3 back from (0, 2, 4) is (-3, 2, 4).
    rig->cameraDistance = 3;
    world().Step();
    EXPECT_TRUE(Near(rig->transform().position(), {-3, 2, 4}));

    // Cleared: the camera stays where it is however the target moves.
    rig->follow = nullptr;
    target->SetPosition({50, 0, 50});
    world().StepFrames(3);
    EXPECT_TRUE(Near(rig->transform().position(), {-3, 2, 4}));

    // Its own transform still moves it (scripts and tweens move rigs without targets).
    rig->transform().SetPosition({1, 1, 1});
    world().Step();
    EXPECT_TRUE(Near(rig->transform().position(), {1, 1, 1}));
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(CameraRigTest, AGoneTargetOrFramingOffLeavesTheRigWhereItIs) {
    struct Case {
        const char* what;
        std::function<void(CameraRig&, engine::Transform&)> cut;
    };
    const std::vector<Case> cases = {
        {"target destroyed", [](CameraRig&, engine::Transform& t) { Object::Destroy(&t.gameObject()); }},
        {"framing switched off", [](CameraRig& r, engine::Transform& t) {
             r.framing = false;
             // The target moves as well, since a rig that still followed it would then be seen to
             // move.
             t.SetPosition({9, 9, 9});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        engine::Transform* target = Target({0, 0, 5});
        CameraRig* rig = Rig("rig");
        rig->follow = target;
        rig->lookAt = target;
        rig->cameraDistance = 4;
        world().Step();
        // The rig stands at (0, 0, 1), 4 short of the target at z = 5; both cases must keep it
        // there.
        vec3 before = rig->transform().position();
        c.cut(*rig, *target);
        world().StepFrames(2);
        EXPECT_TRUE(Near(rig->transform().position(), before));
        EXPECT_EQ(log.Errors(), 0) << log.All();
    }
}

TEST_F(CameraRigTest, LookAtTurnsTheRigAndClearingItKeepsTheLastRotation) {
    engine::Transform* target = Target({10, 0, 0});
    CameraRig* rig = Rig("rig");
    rig->lookAt = target;
    world().Step();
    EXPECT_TRUE(Near(rig->transform().forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(rig->transform().position(), {0, 0, 0}));  // no follow target: it only turns

    rig->lookAt = nullptr;
    target->SetPosition({0, 10, 10});
    world().StepFrames(2);
    EXPECT_TRUE(Near(rig->transform().forward(), {1, 0, 0}));
}

// Following and looking at one person: the main camera sees them straight ahead at the distance.
TEST_F(CameraRigTest, FollowAndLookAtTheSameTargetCentresItInTheMainCamera) {
    Object* camObject = Object::Create("Main Camera");
    camObject->tag = "MainCamera";
    auto* camera = camObject->AddComponent<engine::Camera>();
    camObject->AddComponent<engine::CameraBrain>();
    engine::Transform* target = Target({3, 1, 8});
    CameraRig* rig = Rig("rig");
    rig->transform().SetPosition({0, 4, 0});
    rig->follow = target;
    rig->lookAt = target;
    rig->cameraDistance = 6;
    rig->fieldOfView = 35;
    // One step is enough for the rig to place and aim itself and for the brain to take over that
    // pose, so the camera does not lag a frame behind; depth 6 is cameraDistance.
    world().Step();
    ASSERT_EQ(engine::Camera::main(), camera);
    EXPECT_TRUE(Near(camera->WorldToViewportPoint(target->position()), {0.5f, 0.5f, 6}));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 35);

    target->SetPosition({-2, 0, 3});
    world().Step();
    EXPECT_TRUE(Near(camera->WorldToViewportPoint(target->position()), {0.5f, 0.5f, 6}));
}

}  // namespace
}  // namespace coretest
