#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/Transform.h"

namespace coretest {
namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::Object;

// What animation events and the IK pass call on the animator's object.
class AnimProbe : public engine::Component {
public:
    std::vector<std::string> calls;
    std::vector<int> ikLayers;
    void FootStep() { calls.push_back("FootStep"); }
    void Mark(std::string side) { calls.push_back("Mark " + side); }
    void Point(Object* o) { calls.push_back("Point " + (o ? o->name : std::string("null"))); }
    void OnAnimatorIK(int layer) override {
        ikLayers.push_back(layer);
        auto* a = GetComponent<Animator>();
        a->SetLookAtWeight(0.75f);
        a->SetLookAtPosition({1, 2, 3});
        a->SetIKPosition(engine::AvatarIKGoal::RightHand, {4, 5, 6});
        a->SetIKPositionWeight(engine::AvatarIKGoal::RightHand, 2);  // kept within 0..1
    }
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};
REFLECT(AnimProbe, METHODS(FootStep, Mark, Point))

// Records what a state's behaviour hears. The record outlives the test body: the world's
// teardown still stops the state machine.
using Heard = std::shared_ptr<std::vector<std::string>>;
class RecordingBehaviour : public engine::StateMachineBehaviour {
public:
    RecordingBehaviour(Heard log, std::string name) : log_(std::move(log)), name_(std::move(name)) {}
    void OnStateEnter(engine::Component*, int, int layer) override { log_->push_back("enter " + name_ + " " + std::to_string(layer)); }
    void OnStateExit(engine::Component*, int, int layer) override { log_->push_back("exit " + name_ + " " + std::to_string(layer)); }
    void OnStateMachineExit(engine::Component*, int, int layer) override {
        log_->push_back("machine exit " + name_ + " " + std::to_string(layer));
    }

private:
    Heard log_;
    std::string name_;
};

const std::string kWalker = std::string(MIA_FIXTURES_DIR) + "/animators/Walker.json";

class AnimatorTest : public CoreTest {
protected:
    // A body facing +Z with a hand and a nested head, running the walker controller.
    Animator* Body(const std::string& name = "body") {
        Object* o = Object::Create(name);
        Object::Create("Hand", &o->transform());
        Object* spine = Object::Create("Spine", &o->transform());
        Object::Create("Head", &spine->transform());
        probe = o->AddComponent<AnimProbe>();
        Animator* a = o->AddComponent<Animator>();
        EXPECT_TRUE(a->SetController(kWalker)) << log.All();
        return a;
    }
    std::string State(Animator* a, int layer = 0) { return a->GetCurrentAnimatorStateInfo(layer).name; }
    void Frames(int n) { world().StepFrames(n); }

    AnimProbe* probe = nullptr;
};

TEST_F(AnimatorTest, TriggerMakesOneTransitionAndIsConsumedByIt) {
    Animator* a = Body();
    Frames(1);
    EXPECT_EQ(State(a), "Idle");

    a->SetTrigger("Move");
    a->SetTrigger("Move");  // twice before the pass: still one trigger
    Frames(1);
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, "Walk");
    EXPECT_FALSE(a->GetBool("Move")) << "the transition takes its trigger";
    Frames(20);  // 0.25 of the 1 s walk: done after 15 frames
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(State(a), "Walk");

    // A trigger no transition of the current state uses stays set until one does.
    a->SetTrigger("Move");
    Frames(3);
    EXPECT_EQ(State(a), "Walk");
    EXPECT_TRUE(a->GetBool("Move"));
    a->SetFloat("Speed", 0);  // back to idle, where the waiting trigger walks again at once
    Frames(1);
    EXPECT_EQ(State(a), "Idle");
    a->SetFloat("Speed", 1);
    Frames(1);
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, "Walk");
    EXPECT_FALSE(a->GetBool("Move"));

    // ResetTrigger withdraws a trigger before it is used.
    Frames(20);
    a->SetFloat("Speed", 0);
    Frames(1);
    a->SetFloat("Speed", 1);
    a->SetTrigger("Move");
    a->ResetTrigger("Move");
    Frames(5);
    EXPECT_EQ(State(a), "Idle");
    EXPECT_FALSE(a->IsInTransition(0));
}

TEST_F(AnimatorTest, ConditionsOfEachKindOpenTheirTransition) {
    // One controller per comparison: the transition to "B" opens when the condition holds.
    struct Case {
        std::string parameter;  // parameter declaration
        std::string condition;
        std::function<void(Animator&)> set;
        bool opens;
    };
    const std::vector<Case> cases = {
        {R"({"name": "N", "type": "int"})", R"({"int": "N", "equals": 2})", [](Animator& a) { a.SetInteger("N", 2); }, true},
        {R"({"name": "N", "type": "int"})", R"({"int": "N", "equals": 2})", [](Animator& a) { a.SetInteger("N", 3); }, false},
        {R"({"name": "N", "type": "int"})", R"({"int": "N", "notEqual": 0})", [](Animator& a) { a.SetInteger("N", 1); }, true},
        {R"({"name": "N", "type": "int"})", R"({"int": "N", "notEqual": 0})", [](Animator&) {}, false},
        {R"({"name": "N", "type": "int"})", R"({"int": "N", "greater": 1})", [](Animator& a) { a.SetInteger("N", 2); }, true},
        {R"({"name": "N", "type": "int"})", R"({"int": "N", "greater": 1})", [](Animator& a) { a.SetInteger("N", 1); }, false},
        {R"({"name": "N", "type": "int"})", R"({"int": "N", "less": 0})", [](Animator& a) { a.SetInteger("N", -1); }, true},
        {R"({"name": "F", "type": "float"})", R"({"float": "F", "greater": 0.5})", [](Animator& a) { a.SetFloat("F", 0.6f); }, true},
        {R"({"name": "F", "type": "float"})", R"({"float": "F", "greater": 0.5})", [](Animator& a) { a.SetFloat("F", 0.5f); }, false},
        {R"({"name": "F", "type": "float", "default": 1})", R"({"float": "F", "less": 0.5})", [](Animator& a) { a.SetFloat("F", 0.4f); }, true},
        {R"({"name": "B", "type": "bool"})", R"({"bool": "B", "equals": true})", [](Animator& a) { a.SetBool("B", true); }, true},
        {R"({"name": "B", "type": "bool", "default": true})", R"({"bool": "B", "equals": false})", [](Animator& a) { a.SetBool("B", false); }, true},
        {R"({"name": "B", "type": "bool", "default": true})", R"({"bool": "B", "equals": false})", [](Animator&) {}, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        Restart();
        const std::string text = R"({"parameters": [)" + c.parameter + R"(], "layers": [{"name": "L", "states": [
            {"name": "A", "length": 1, "loop": true}, {"name": "B", "length": 1}],
            "transitions": [{"from": "A", "to": "B", "conditions": [)" + c.condition + "]}]}]}";
        Animator* a = Object::Create("body")->AddComponent<Animator>();
        a->SetController(AnimatorController::Parse(text, "case.json"));
        world().StepFrames(2);
        ASSERT_EQ(State(a), "A") << "case " << i;
        c.set(*a);
        world().StepFrames(1);
        EXPECT_EQ(State(a), c.opens ? "B" : "A") << "case " << i << ": " << c.condition;
    }
}

TEST_F(AnimatorTest, ExitTimesWaitForTheirPointOfTheState) {
    Animator* a = Body();
    // A one-shot of 2 s leaves at its end.
    a->Play("Wave");
    Frames(119);
    EXPECT_EQ(State(a), "Wave");
    Frames(1);
    EXPECT_EQ(State(a), "Idle");

    // On a looping state the exit time comes round every loop: Idle (2 s) leaves at 0.5 of a
    // loop once "Bored" holds, not at the moment it starts holding.
    a->Play("Idle", 0, 0.6f);
    Frames(1);
    a->SetBool("Bored", true);
    Frames(100);  // 0.61 + 100 / 120 = 1.44: short of the next loop's 0.5
    EXPECT_EQ(State(a), "Idle");
    Frames(10);  // 1.52
    EXPECT_EQ(State(a), "Fidget");
}

TEST_F(AnimatorTest, CrossFadeLastsAFractionOfTheTargetsLength) {
    struct Case {
        const char* target;
        float normalized;
        int frames;  // at 60 frames a second
    };
    // Wave is 2 s long, Walk 1 s, Idle 2 s.
    for (const Case& c : {Case{"Wave", 0.25f, 30}, Case{"Walk", 0.5f, 30}, Case{"Idle", 0.05f, 6}, Case{"Wave", 0.1f, 12}}) {
        Restart();
        Animator* a = Body();
        a->Play(c.target == std::string("Idle") ? "Walk" : "Idle");
        Frames(1);
        a->CrossFade(c.target, c.normalized);
        EXPECT_TRUE(a->IsInTransition(0));
        Frames(c.frames - 1);
        EXPECT_TRUE(a->IsInTransition(0)) << c.target << " " << c.normalized;
        EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, c.target);
        Frames(1);
        EXPECT_FALSE(a->IsInTransition(0)) << c.target << " " << c.normalized;
        EXPECT_EQ(State(a), c.target);
    }

    // The offset is where the target starts; the target runs during the blend.
    Restart();
    Animator* a = Body();
    a->CrossFade("Wave", 0.25f, 0, 0.5f);
    EXPECT_FLOAT_EQ(a->GetNextAnimatorStateInfo(0).normalizedTime, 0.5f);
    Frames(30);
    EXPECT_EQ(State(a), "Wave");
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-4);

    // A duration of 0 switches at once.
    a->CrossFade("Walk", 0);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(State(a), "Walk");
}

TEST_F(AnimatorTest, RootMotionMovesAlongTheBodysForwardBySpeedAndTime) {
    struct Case {
        const char* what;
        float speedParam;  // scales the walk's 2 units per second
        float animSpeed;   // the state's speed parameter
        float animatorSpeed;
        bool apply;
        float yaw;
        glm::vec3 after1s;
    };
    const std::vector<Case> cases = {
        {"plain", 1, 1, 1, true, 0, {0, 0, 2}},
        {"half by parameter", 0.5f, 1, 1, true, 0, {0, 0, 1}},
        {"animator speed 2", 1, 1, 2, true, 0, {0, 0, 4}},
        {"state speed 0 freezes", 1, 0, 1, true, 0, {0, 0, 0}},
        {"backwards", 1, -1, 1, true, 0, {0, 0, -2}},
        {"facing +X", 1, 1, 1, true, 90, {2, 0, 0}},
        {"not applied", 1, 1, 1, false, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Restart();
        Animator* a = Body();
        a->transform().SetEulerAngles({0, c.yaw, 0});
        a->applyRootMotion = c.apply;
        a->speed = c.animatorSpeed;
        a->SetFloat("Speed", c.speedParam);
        a->SetFloat("AnimSpeed", c.animSpeed);
        a->Play("Walk");
        Frames(60);
        glm::vec3 p = a->transform().position();
        EXPECT_NEAR(p.x, c.after1s.x, 1e-3) << c.what;
        EXPECT_NEAR(p.y, c.after1s.y, 1e-3) << c.what;
        EXPECT_NEAR(p.z, c.after1s.z, 1e-3) << c.what;
    }

    // The blend of a cross-fade blends the motion too: half way into a 0.5 s fade from Idle
    // (still) to Walk the body moves at about half speed.
    Restart();
    Animator* a = Body();
    a->CrossFade("Walk", 0.5f);
    Frames(30);
    EXPECT_NEAR(a->transform().position().z, 0.5f, 0.05f) << "a linear ramp from 0 to 2 over 0.5 s covers 0.5";
}

TEST_F(AnimatorTest, EventsFireOncePerPassIncludingAcrossLoops) {
    Animator* a = Body();
    a->Play("Walk");  // 1 s loop: Mark at 0, FootStep at 0.5
    Frames(1);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Mark left"})) << "the start of a state is part of its first pass";
    Frames(139);  // to 2.33 s
    EXPECT_EQ(probe->Count("FootStep"), 2);
    EXPECT_EQ(probe->Count("Mark left"), 3);  // 0, 1, 2

    // A long frame passes several points; each still fires once, in the order passed.
    Restart();
    a = Body();
    a->Play("Walk");
    world().Step(1.2);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Mark left", "FootStep", "Mark left"}));

    // An object argument names an object below the animator's.
    a->Play("Wave");
    Frames(13);
    EXPECT_EQ(probe->Count("Point Hand"), 1);

    // A layer of weight 0 is not heard; given weight it is.
    probe->calls.clear();
    a->Play("Idle");
    a->Play("Nod", 1);
    Frames(60);
    EXPECT_EQ(probe->Count("FootStep"), 0);
    a->SetLayerWeight(1, 1);
    Frames(60);
    EXPECT_EQ(probe->Count("FootStep"), 1);
}

TEST_F(AnimatorTest, NegativeSpeedRunsNormalizedTimeBackwards) {
    Animator* a = Body();
    a->Play("Walk", 0, 0.75f);
    Frames(1);
    probe->calls.clear();
    a->speed = -1;
    Frames(30);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f + 1 / 60.0f - 30 / 60.0f, 1e-4);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"FootStep"})) << "passing 0.5 backwards fires it once";
    Frames(30);  // past 0 into the previous loop
    EXPECT_LT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"FootStep", "Mark left"}));
    EXPECT_LT(a->transform().position().z, 0) << "root motion runs backwards too";

    // A negative state speed through its parameter does the same.
    Restart();
    a = Body();
    a->Play("Walk", 0, 0.5f);
    a->SetFloat("AnimSpeed", -1);
    Frames(30);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1e-4);
}

TEST_F(AnimatorTest, UnknownNamesAreHarmlessAndLoggedOnce) {
    Animator* a = Body();
    for (int i = 0; i < 3; ++i) {
        a->SetTrigger("Nope");
        a->ResetTrigger("Nope");
        a->SetBool("Nope", true);
        a->SetFloat("Nope", 1);
        a->SetInteger("Nope", 1);
        EXPECT_FALSE(a->GetBool("Nope"));
        EXPECT_EQ(a->GetFloat("Nope"), 0);
        EXPECT_EQ(a->GetInteger("Nope"), 0);
        a->SetFloat("Sit", 1);  // a bool: another type
        a->Play("No Such State");
        a->CrossFade("No Such State", 0.1f);
        a->SetLayerWeight(7, 1);
        EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(7).valid);
    }
    Frames(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, {"Nope"}), 1) << log.All();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, {"Sit"}), 1) << log.All();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, {"No Such State"}), 1) << log.All();
    EXPECT_FALSE(a->GetBool("Sit"));
    EXPECT_EQ(State(a), "Idle");

    // Without a controller (the file is missing) the animator is still, and says so once.
    Animator* empty = Object::Create("empty")->AddComponent<Animator>();
    EXPECT_FALSE(empty->SetController("NoSuchController"));
    Animator* twin = Object::Create("twin")->AddComponent<Animator>();
    twin->SetController("NoSuchController");
    empty->SetTrigger("Move");
    empty->Play("Walk");
    empty->CopyStateFrom(*a);
    EXPECT_FALSE(empty->GetCurrentAnimatorStateInfo(0).valid);
    EXPECT_EQ(empty->layerCount(), 0);
    Frames(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"NoSuchController.json"}), 1) << log.All();
}

TEST_F(AnimatorTest, StateQueriesAndCopyingOneBodyToAnother) {
    Animator* a = Body("a");
    a->Play("Walk", 0, 0.25f);
    Frames(6);
    engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Walk"));
    EXPECT_TRUE(info.IsName("Base.Walk"));
    EXPECT_FALSE(info.IsName("Idle"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base.Walk"));
    EXPECT_EQ(info.nameHash, Animator::StringToHash("Walk"));
    EXPECT_FLOAT_EQ(info.length, 1);
    EXPECT_TRUE(info.loop);
    EXPECT_NEAR(info.normalizedTime, 0.35f, 1e-4);

    // The way a new body takes over the pose of the active one: by hash and time...
    Animator* b = Body("b");
    b->Play(info.fullPathHash, 0, info.normalizedTime);
    EXPECT_EQ(State(b), "Walk");
    EXPECT_FLOAT_EQ(b->GetCurrentAnimatorStateInfo(0).normalizedTime, info.normalizedTime);

    // ...or everything at once, a transition in progress included.
    a->CrossFade("Wave", 0.25f);
    Frames(3);
    Animator* c = Body("c");
    c->CopyStateFrom(*a);
    EXPECT_TRUE(c->IsInTransition(0));
    EXPECT_EQ(c->GetNextAnimatorStateInfo(0).name, "Wave");
    EXPECT_FLOAT_EQ(c->GetNextAnimatorStateInfo(0).normalizedTime, a->GetNextAnimatorStateInfo(0).normalizedTime);
    Frames(30);
    EXPECT_EQ(State(c), "Wave");

    // Play without a time keeps a state that already plays where it is.
    float before = c->GetCurrentAnimatorStateInfo(0).normalizedTime;
    c->Play("Wave");
    EXPECT_FLOAT_EQ(c->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
}

TEST_F(AnimatorTest, BehavioursHearEnterExitAndTheMachineStopping) {
    Animator* a = Body();
    Heard record = std::make_shared<std::vector<std::string>>();
    const std::vector<std::string>& heard = *record;
    EXPECT_TRUE(a->AddBehaviour("Idle", std::make_shared<RecordingBehaviour>(record, "Idle")));
    EXPECT_TRUE(a->AddBehaviour("Walk", std::make_shared<RecordingBehaviour>(record, "Walk")));
    EXPECT_FALSE(a->AddBehaviour("Nowhere", std::make_shared<RecordingBehaviour>(record, "x")));
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter Idle 0"})) << "the default state's enter comes with the first pass";

    a->SetTrigger("Move");
    Frames(1);
    EXPECT_EQ(heard.back(), "enter Walk 0");
    Frames(20);
    EXPECT_EQ(heard.back(), "exit Idle 0") << "the state left is exited when the blend ends";

    a->SetEnabled(false);
    EXPECT_EQ(heard.back(), "machine exit Walk 0");
    a->SetEnabled(true);  // starts again from the default state
    Frames(1);
    EXPECT_EQ(State(a), "Idle");
    EXPECT_EQ(heard.back(), "enter Idle 0");
}

TEST_F(AnimatorTest, IKPassLayersBonesAndUpdateMode) {
    Animator* a = Body();
    Frames(2);
    // Only the upper layer asks for an IK pass; its callback's values are recorded.
    EXPECT_EQ(probe->ikLayers, (std::vector<int>{1, 1}));
    EXPECT_FLOAT_EQ(a->lookAtWeight(), 0.75f);
    EXPECT_EQ(a->lookAtPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(a->GetIKPosition(engine::AvatarIKGoal::RightHand), glm::vec3(4, 5, 6));
    EXPECT_FLOAT_EQ(a->GetIKPositionWeight(engine::AvatarIKGoal::RightHand), 1);
    EXPECT_FLOAT_EQ(a->GetIKPositionWeight(engine::AvatarIKGoal::LeftHand), 0);

    EXPECT_EQ(a->layerCount(), 2);
    EXPECT_EQ(a->GetLayerIndex("Upper"), 1);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(0), 1);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0) << "later layers start at weight 0 unless the file says";
    a->SetLayerWeight(1, 0.4f);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.4f);

    ASSERT_NE(a->GetBoneTransform(engine::HumanBodyBones::Head), nullptr);
    EXPECT_EQ(a->GetBoneTransform(engine::HumanBodyBones::Head)->gameObject().name, "Head");
    EXPECT_EQ(a->GetBoneTransform(engine::HumanBodyBones::Spine)->gameObject().name, "Spine");
    EXPECT_EQ(a->GetBoneTransform(engine::HumanBodyBones::Chest), nullptr);

    // At time scale 0 a normal animator stands still and an unscaled one goes on.
    Animator* frozen = Body("frozen");
    Animator* unscaled = Body("unscaled");
    unscaled->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    frozen->Play("Walk");
    unscaled->Play("Walk");
    engine::Time::timeScale = 0;
    Frames(30);
    engine::Time::timeScale = 1;
    EXPECT_FLOAT_EQ(frozen->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4);
    EXPECT_NEAR(unscaled->transform().position().z, 1.0f, 1e-3);
}

}  // namespace
}  // namespace coretest
