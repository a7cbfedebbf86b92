/*
 * Checks how Human turns a reaction call into animator parameters, face shapes, tears, sounds and
 * a turn of the body. The fixture builds a person with these parts wired by hand and a second
 * object to react to. Parameters and faces are read straight after the call, while turns, fades
 * and clip events need the world to be stepped. Crying is the state that joins the parts: it is
 * entered by several reactions and has to be undone as a whole by those that clear the running
 * ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/SkinnedMesh.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/Human.h"
#include "game/shell/CommonAudio.h"
#include "game/shell/RemoteConfig.h"

namespace {

using engine::Object;

const std::string kPerson = std::string(MIA_SOURCE_DIR) + "/data/animators/Person.json";
// The bool parameters that stay on until cleared, as opposed to the triggers. The table test
// switches them on beforehand and then checks them one by one.
const std::vector<std::string> kLooping = {"Talk", "Yell", "Argue", "Cry", "Sit", "LookAround", "Sad", "Happy"};

// A person with face meshes (head: sad 0, happy 1; teeth: sad only; eyelash: one shape), tears,
// a head look-at, and a sound board with the two cries.
struct Person {
    engine::World world;
    Object* body = Object::Create("Person");
    engine::Animator* anim = body->AddComponent<engine::Animator>();
    Human* human = nullptr;
    engine::SkinnedMesh* head = Object::Create("HeadMesh", &body->transform())->AddComponent<engine::SkinnedMesh>();
    engine::SkinnedMesh* teeth = Object::Create("TeethMesh", &body->transform())->AddComponent<engine::SkinnedMesh>();
    engine::SkinnedMesh* eyelash = Object::Create("EyelashMesh", &body->transform())->AddComponent<engine::SkinnedMesh>();
    engine::ParticleSystem* tears = nullptr;
    HeadLookAt* look = nullptr;
    Object* other = Object::Create("Other");

    // Wires the person as a scene would, then steps once so the components have started before a
    // test calls them.
    Person() {
        anim->SetController(kPerson);
        head->blendShapes = {"sad", "happy"};
        teeth->blendShapes = {"sad"};
        eyelash->blendShapes = {"sad"};
        Object* t = Object::Create("Tears", &body->transform());
        tears = t->AddComponent<engine::ParticleSystem>();
        // Off, so that playing tears in a test can only come from a reaction.
        tears->playOnAwake = false;
        look = body->AddComponent<HeadLookAt>();
        human = body->AddComponent<Human>();
        human->head = head;
        human->teeth = teeth;
        human->eyelash = eyelash;
        // These two indices must match the order of the head's shapes above: 0 is sad, 1 is happy.
        human->blendshapeIndex = 0;
        human->happyBlendshapeIndex = 1;
        human->cryParticle = tears;
        Object* board = Object::Create("Sounds");
        board->AddComponent<engine::AudioSource>();
        // The girl's cry comes first and the boy's second; Human picks between them by isGirl.
        board->AddComponent<CommonAudio>()->crySound = {"cryGirl", "cryBoy"};
        // Straight along +X, while the person faces +Z, so a turn towards this object shows as a
        // forward x of 1.
        other->transform().SetPosition({5, 0, 0});
        world.Step();
    }
    float Sad() const { return head->GetBlendShapeWeight(0); }
    float HappyShape() const { return head->GetBlendShapeWeight(1); }
    static size_t Plays(const std::string& clip) {
        size_t n = 0;
        // Only OneShot records count as a play; other kinds of record for the same clip are
        // skipped.
        for (const engine::AudioRecord& r : engine::AudioLog::RecordsOf(clip)) n += r.kind == engine::AudioRecord::Kind::OneShot ? 1 : 0;
        return n;
    }
    size_t Cries() const { return Plays("cryGirl") + Plays("cryBoy"); }
    // Starts from everything on, so a reaction that clears first can be told from one that leaves
    // the others running.
    void SetAllLooping() {
        for (const std::string& b : kLooping) anim->SetBool(b, true);
    }
};

TEST(HumanReactionsTest, EachReactionSetsItsAnimatorParameters) {
    struct Case {
        const char* name;
        std::function<void(Human&, engine::Transform*)> call;
        std::vector<std::string> boolsOn;
        std::string trigger;  // empty: none
        bool clearsFirst;
        bool turns;
    };
    const std::vector<Case> cases = {
        {"TalkTo", [](Human& h, engine::Transform* t) { h.TalkTo(t); }, {"Talk"}, "", true, true},
        {"YellTo", [](Human& h, engine::Transform* t) { h.YellTo(t); }, {"Yell"}, "", true, true},
        {"Argue", [](Human& h, engine::Transform* t) { h.Argue(t); }, {"Argue"}, "", true, true},
        {"SayHi", [](Human& h, engine::Transform* t) { h.SayHi(t); }, {}, "Hi", true, true},
        {"SayNo", [](Human& h, engine::Transform* t) { h.SayNo(t); }, {}, "No", true, true},
        {"HandGesture", [](Human& h, engine::Transform* t) { h.HandGesture(t); }, {}, "Hand", true, true},
        {"Thankful", [](Human& h, engine::Transform* t) { h.Thankful(t); }, {}, "Thankful", true, true},
        {"Panic", [](Human& h, engine::Transform* t) { h.Panic(t); }, {}, "Panic", true, true},
        {"Punch", [](Human& h, engine::Transform* t) { h.Punch(t); }, {}, "Punch", true, false},
        {"Knockout", [](Human& h, engine::Transform*) { h.Knockout(); }, {}, "Knockout", true, false},
        {"Pull", [](Human& h, engine::Transform* t) { h.Pull(t); }, {}, "Pull", true, true},
        {"Pulled", [](Human& h, engine::Transform* t) { h.Pulled(t); }, {}, "Pulled", false, false},
        {"Cry", [](Human& h, engine::Transform*) { h.Cry(); }, {"Cry"}, "", true, false},
        {"Disappointed", [](Human& h, engine::Transform*) { h.Disappointed(); }, {"Sad"}, "", false, false},
        {"Happy", [](Human& h, engine::Transform*) { h.Happy(); }, {"Happy"}, "", false, false},
        {"Pick", [](Human& h, engine::Transform*) { h.Pick(); }, {}, "Pick", false, false},
        {"LookAround", [](Human& h, engine::Transform*) { h.LookAround(); }, {"LookAround"}, "", false, false},
        {"Sit", [](Human& h, engine::Transform*) { h.Sit(true); }, {"Sit"}, "", true, false},
        {"GetUp", [](Human& h, engine::Transform*) { h.GetUp(); }, {}, "GetUp", true, false},
        {"LookAt", [](Human& h, engine::Transform* t) { h.LookAt(t); }, {}, "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Person p;
        p.SetAllLooping();
        c.call(*p.human, &p.other->transform());
        for (const std::string& b : kLooping) {
            // After TalkTo, which clears first, only "Talk" may remain. Pulled does not clear, so
            // all eight stay on.
            bool wantOn = !c.clearsFirst || std::find(c.boolsOn.begin(), c.boolsOn.end(), b) != c.boolsOn.end();
            EXPECT_EQ(p.anim->GetBool(b), wantOn) << b;
        }
        if (!c.trigger.empty()) {
            // Read before the world steps, while the trigger is still pending; a transition that
            // uses it would reset it.
            EXPECT_TRUE(p.anim->GetBool(c.trigger)) << c.trigger;
        }
        p.world.StepFrames(18);  // a 0.25 s turn and a little
        glm::vec3 f = p.body->transform().forward();
        // Pulled falls under neither branch: it ends at an angle of its own, which a separate test
        // checks.
        if (c.turns) {
            EXPECT_NEAR(f.x, 1.0f, 1e-3f) << "turned to the other person";
        } else if (std::string(c.name) != "Pulled") {
            EXPECT_NEAR(f.z, 1.0f, 1e-3f) << "kept its facing";
        }
    }
}

// In these rows review mode blocks the punch and the real kick. Soft fight replaces the kick, even
// in review mode, and turns the look-at off. With the kick argument false neither kick state is
// set, and the look-at stays on.
TEST(HumanReactionsTest, ReviewModeAndSoftFightDecidePunchesAndKicks) {
    struct Case {
        bool review, softFight, kick;
        bool wantPunch, wantKick, wantSoftFight, lookAtOff;
    } cases[] = {
        {false, false, true, true, true, false, false},
        {true, false, true, false, false, false, false},
        {true, true, true, false, false, true, true},
        {false, true, true, true, false, true, true},
        {false, true, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "review " << c.review << " soft " << c.softFight << " kick " << c.kick);
        Person p;
        // Both flags are static, so each row assigns both and does not depend on what the previous
        // row left.
        RemoteConfig::ReviewMode = c.review;
        RemoteConfig::SoftFightEnabled = c.softFight;
        p.look->isActive = true;
        p.anim->SetBool("Talk", true);
        p.human->Punch();
        EXPECT_FALSE(p.anim->GetBool("Talk")) << "cleared even when nothing plays";
        EXPECT_EQ(p.anim->GetBool("Punch"), c.wantPunch);
        // Follows the punch with no frame between, so both outcomes are read from the same
        // untouched animator.
        p.human->Kick(c.kick);
        EXPECT_EQ(p.anim->GetBool("Kick"), c.wantKick);
        EXPECT_EQ(p.anim->GetBool("SoftFight"), c.wantSoftFight);
        EXPECT_EQ(p.look->isActive, !c.lookAtOff);
    }
}

TEST(HumanReactionsTest, CryingStartsOnceAndStopsWithTheRunningReactions) {
    Person p;
    p.look->isActive = true;
    p.human->Cry();
    // Repeated on purpose: a second call while crying must not start the tears or the sound again.
    p.human->Cry();
    EXPECT_TRUE(p.human->isCrying);
    EXPECT_TRUE(p.tears->isPlaying());
    EXPECT_EQ(p.Cries(), 1u) << "the tears and the cry start once";
    // isGirl has not been set yet, so this also fixes its default.
    EXPECT_EQ(Person::Plays("cryGirl"), 1u);
    EXPECT_FLOAT_EQ(p.Sad(), 100);
    EXPECT_FLOAT_EQ(p.teeth->GetBlendShapeWeight(0), 100);
    EXPECT_FLOAT_EQ(p.eyelash->GetBlendShapeWeight(0), 100);
    EXPECT_FALSE(p.look->isActive);

    // Has to undo each part of the cry: the flag, the animator bool, the face and the tears.
    p.human->StopRunningAnims();
    EXPECT_FALSE(p.human->isCrying);
    EXPECT_FALSE(p.anim->GetBool("Cry"));
    EXPECT_FLOAT_EQ(p.Sad(), 0);
    // Asks about emission, since particles already released may live on after the tears are
    // stopped.
    EXPECT_FALSE(p.tears->isEmitting());
    p.human->isGirl = false;
    p.human->Cry();
    // One cry from each voice: isGirl is read when the cry starts, so changing it between cries is
    // enough.
    EXPECT_EQ(p.Cries(), 2u);
    EXPECT_EQ(Person::Plays("cryBoy"), 1u);

    // Saying hi clears the face, then the reactions, which stops the tears.
    p.human->SayHi(nullptr);
    // The null target above is allowed; there is then nobody to turn to, but the clearing still
    // happens.
    EXPECT_FALSE(p.human->isCrying);
    EXPECT_FLOAT_EQ(p.Sad(), 0);

    // Sad and a hit show the crying effects without the "Cry" state.
    p.human->Sad();
    EXPECT_TRUE(p.human->isCrying);
    // The flag is on while the animator bool is off, so isCrying follows the effects and not the
    // animator state.
    EXPECT_FALSE(p.anim->GetBool("Cry"));
}

TEST(HumanReactionsTest, MissingFacePartsAreSkipped) {
    Person p;
    // Without tears: the sad face and the "Cry" state, but no cry sound.
    p.human->cryParticle = nullptr;
    // The head's index is past its shapes, so only the eyelash and teeth change.
    p.human->blendshapeIndex = 2;
    // Gives the teeth a third shape, so the index 2 that is out of range on the head is valid
    // here.
    p.teeth->blendShapes = {"a", "b", "sad"};
    p.human->Cry();
    EXPECT_TRUE(p.anim->GetBool("Cry"));
    // The cry sound starts together with the tears, so without a particle system there is none.
    EXPECT_EQ(p.Cries(), 0u);
    EXPECT_FLOAT_EQ(p.Sad(), 0);
    EXPECT_FLOAT_EQ(p.HappyShape(), 0);
    // The eyelash changes at shape 0 although blendshapeIndex is 2, so it does not follow that
    // index; the teeth do.
    EXPECT_FLOAT_EQ(p.eyelash->GetBlendShapeWeight(0), 100);
    EXPECT_FLOAT_EQ(p.teeth->GetBlendShapeWeight(2), 100);

    // No meshes at all, no animator: every reaction still runs without a crash.
    Object* bare = Object::Create("Bare");
    Human* h = bare->AddComponent<Human>();
    h->Cry();
    h->TalkTo(&p.other->transform());
    h->GetHit();
    h->Excited();
    h->LowerBodySit();
    // Runs whatever the calls above started over time, such as the turn from TalkTo, still without
    // an animator.
    p.world.StepFrames(30);
    // The flag is set even though there is nothing to show the crying with.
    EXPECT_TRUE(h->isCrying);
}

// The first six face calls alternate between sad and not sad, so each of those checks sees the
// weight change from the one before.
TEST(HumanReactionsTest, FacesAndOneOffStates) {
    Person p;
    p.human->SadFace();
    EXPECT_FLOAT_EQ(p.Sad(), 100);
    EXPECT_FLOAT_EQ(p.HappyShape(), 0);
    p.human->HappyFace();
    EXPECT_FLOAT_EQ(p.Sad(), 0);
    p.human->Panic();
    EXPECT_FLOAT_EQ(p.Sad(), 100);
    p.human->Happy();
    EXPECT_FLOAT_EQ(p.Sad(), 0);
    p.human->Disappointed();
    EXPECT_FLOAT_EQ(p.Sad(), 100);
    p.human->DefaultFace();
    EXPECT_FLOAT_EQ(p.Sad(), 0);

    p.human->Excited();
    EXPECT_FLOAT_EQ(p.Sad(), 0);
    // The transition begins only when the animator is stepped; until then there is no next state
    // to name.
    p.world.Step();
    EXPECT_EQ(p.anim->GetNextAnimatorStateInfo(0).name, "Excited");

    p.human->GetHit();
    EXPECT_FALSE(p.anim->applyRootMotion);
    // GetHit brings in layer 2 at full weight at once, with no fade, and shares the crying
    // effects.
    EXPECT_FLOAT_EQ(p.anim->GetLayerWeight(2), 1);
    EXPECT_TRUE(p.human->isCrying);
    // Reverses the hit: the layer drops out again and the crying stops.
    p.human->GetUp();
    EXPECT_FLOAT_EQ(p.anim->GetLayerWeight(2), 0);
    EXPECT_FALSE(p.human->isCrying);
}

TEST(HumanReactionsTest, PulledEndsFacingToTheSideOfThePuller) {
    Person p;
    p.other->transform().SetEulerAngles({0, 0, 0});  // the puller faces +Z
    p.human->Pulled(&p.other->transform());
    p.world.StepFrames(6);
    // Only 0.1 s in, so the yaw must not have arrived yet; this rules out a snap to the final
    // angle.
    EXPECT_GT(std::abs(p.body->transform().eulerAngles().y - 35), 1.0f) << "still turning";
    p.world.StepFrames(10);
    // After 16 frames, about 0.27 s, the turn is over. The puller's yaw is 0, so the expected yaw
    // is the 35 degree offset alone.
    EXPECT_NEAR(p.body->transform().eulerAngles().y, 35, 0.5f);
}

TEST(HumanReactionsTest, TalkTypeDriftsAndTheLegsSitAndStand) {
    Person p;
    p.anim->SetFloat("TalkType", 0);
    p.human->TalkTo(nullptr);
    p.world.StepFrames(70);
    float settled = p.anim->GetFloat("TalkType");
    // Where the drift ends is not fixed, so only its range is checked, followed by the fact that
    // the value stops changing.
    EXPECT_GE(settled, 0.0f);
    EXPECT_LE(settled, 1.0f);
    p.world.StepFrames(10);
    EXPECT_FLOAT_EQ(p.anim->GetFloat("TalkType"), settled) << "the drift ends at its target";

    p.human->LowerBodySit();
    // The legs' layer enters "Sit" at once, before a frame has run; only its weight fades in, over
    // one second.
    EXPECT_EQ(p.anim->GetCurrentAnimatorStateInfo(1).name, "Sit");
    p.world.StepFrames(30);
    EXPECT_NEAR(p.anim->GetLayerWeight(1), 0.5f, 0.05f);
    p.world.StepFrames(35);
    EXPECT_FLOAT_EQ(p.anim->GetLayerWeight(1), 1);
    // The argument is the fade time in seconds, so 15 frames, a quarter second, bring the weight
    // from 1 to 0.5.
    p.human->LowerBodySitDisable(0.5f);
    p.world.StepFrames(15);
    EXPECT_NEAR(p.anim->GetLayerWeight(1), 0.5f, 0.05f);
    p.world.StepFrames(20);
    EXPECT_FLOAT_EQ(p.anim->GetLayerWeight(1), 0);
}

TEST(HumanReactionsTest, AnimationEventHooksRaiseTheirSceneEvents) {
    Person p;
    int kicks = 0, throws = 0;
    p.human->onAnimKickEvent.AddListener(nullptr, [&] { ++kicks; });
    p.human->onThrowEvent.AddListener(nullptr, [&] { ++throws; });
    p.human->AnimKick();
    p.human->ThrowEvent();
    EXPECT_EQ(kicks, 1);
    EXPECT_EQ(throws, 1);
    // The kick state's clip calls AnimKick.
    RemoteConfig::SoftFightEnabled = false;
    // Soft fight is switched off first, since with it on Kick would set "SoftFight" instead of the
    // state whose clip carries the hook.
    p.human->Kick(true);
    p.world.StepFrames(120);
    // One kick came from the direct call above, so at least one more must have come from the clip
    // within the two seconds.
    EXPECT_GE(kicks, 2);
}

}  // namespace
