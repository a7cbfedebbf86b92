/*
 * Checks how the game's time scale, physics step and mixer pitches move when changes are requested
 * through TimeControl's static calls. Rig sets up a world with a controller and a probe, and the
 * probe records the scale and both pitches at the end of each frame, so the tests judge whole
 * histories and not only end values. Scale changes advance in game time, which means their steps
 * shrink as the game slows, while the music pitch moves in real time. The world has to exist
 * before a controller is created, and the controller needs a frame before it is used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/TimeControl.h"

namespace {

using engine::Time;
using QZGameBase::TimeControl;
using QZGameBase::TimeController;
using Type = QZGameBase::TimeControl::ControlType;

// Starts from -1, a pitch no test expects, so a read that leaves the variable untouched cannot
// pass for a silent 0.
float Pitch(const char* group) {
    float v = -1;
    engine::AudioMixer::Group(group).GetFloat("Pitch", v);
    return v;
}

// Reads the frame after its routines have run, and checks the physics step on every frame.
class ScaleProbe : public engine::Component {
public:
    // Each frame adds one entry to all three lists, so the same index means the same frame and
    // whole lists can be compared with each other.
    std::vector<float> scales, soundPitches, musicPitches;
    int fixedSteps = 0;
    void FixedUpdate() override { ++fixedSteps; }
    void LateUpdate() override {
        scales.push_back(Time::timeScale);
        soundPitches.push_back(Pitch("SFX"));
        musicPitches.push_back(Pitch("Music"));
        EXPECT_EQ(Time::fixedDeltaTime, Time::timeScale * 0.02f) << "frame " << Time::frameCount;
    }
    // Leaves fixedSteps alone; a test that counts physics steps has to zero it itself.
    void Clear() {
        scales.clear();
        soundPitches.clear();
        musicPitches.clear();
    }
};

// A scene with a time controller whose groups are "SFX" and "Music", after its first frame.
struct Rig {
    engine::World world;
    TimeController* controller = nullptr;
    ScaleProbe* probe = nullptr;
    // The group names are filled in before the first step, since the controller applies the
    // current scale to its sound effects when it starts. Clearing the probe afterwards makes entry
    // 0 the first frame after the test's own calls.
    Rig() {
        controller = engine::Object::Create("time")->AddComponent<TimeController>();
        controller->soundEffectMixerGroup.name = "SFX";
        controller->musicMixerGroup.name = "Music";
        probe = engine::Object::Create("probe")->AddComponent<ScaleProbe>();
        world.Step();
        probe->Clear();
    }
};

// Compares exactly, which works because a finished change lands on its target value and does not
// stop just beside it.
long CountOf(const std::vector<float>& v, float x) { return std::count(v.begin(), v.end(), x); }

TEST(TimeControl, ARequestWhileAChangeRunsFollowsItsType) {
    struct Case {
        Type type;
        float final;
        bool holdsAtTheFirstTarget;
    };
    const Case cases[] = {
        {Type::StartIfNotWorking, 0.5f, true},
        {Type::AddToQueue, 0.2f, true},
        {Type::Immediate, 0.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Rig rig;
        TimeControl::SmoothChangeTimeScale(0.5f, 1.0f, Type::Immediate, true, 0.0f);
        rig.world.StepFrames(10);
        ASSERT_TRUE(rig.controller->IsWorking());
        const float before = Time::timeScale;
        const float dt = Time::deltaTime;

        TimeControl::SmoothChangeTimeScale(0.2f, 2.0f, c.type, true, 0.0f);
        // An immediate request takes its first step inside the call, using the current frame's
        // delta time. The other two types leave the scale alone until the running change has had
        // its turn.
        if (c.type == Type::Immediate) EXPECT_FLOAT_EQ(Time::timeScale, before - dt * 2.0f) << "not from where it was";
        else EXPECT_EQ(Time::timeScale, before);

        rig.probe->Clear();
        rig.world.StepFrames(600);
        const auto& s = rig.probe->scales;
        EXPECT_EQ(s.back(), c.final);
        EXPECT_FALSE(rig.controller->IsWorking());
        EXPECT_EQ(rig.probe->soundPitches, s) << "the sound effects follow the scale";
        // Read backwards the list must rise, which means that read forwards it never goes up.
        // Equal neighbours are allowed, so holding a target is fine.
        EXPECT_TRUE(std::is_sorted(s.rbegin(), s.rend())) << "the scale only goes down";
        EXPECT_EQ(CountOf(s, 0.5f) > 0, c.holdsAtTheFirstTarget);

        // As an example, a scale of 0.6 loses 0.6 / 60 × 2 = 0.02 and becomes 0.58. If the
        // replaced change were still running too, the drop would be larger. The loop ends before
        // the step that reaches 0.2, because that one is cut short at the target.
        if (c.type == Type::Immediate) {
            // Only the new change moves the scale: each frame takes 2 × that frame's game time.
            for (size_t i = 0; i + 1 < s.size() && s[i + 1] > 0.2f; ++i)
                ASSERT_NEAR(s[i + 1], s[i] - s[i] / 60.0f * 2.0f, 1e-6f) << "frame " << i;
        }
    }
}

TEST(TimeControl, SmoothChangeThenNormalizeGoesThereAndComesBack) {
    struct Case {
        const char* name;
        std::function<void()> call;
        float low;
        long framesAtLow;
    };
    const Case cases[] = {
        {"one speed", [] { TimeControl::SmoothChangeThenNormalize(0.3f, 1.0f, Type::StartIfNotWorking, false); }, 0.3f, 1},
        {"two speeds",
         [] { TimeControl::SmoothChangeThenNormalize(0.3f, 2.0f, 0.5f, Type::AddToQueue, false); }, 0.3f, 1},
        // Holds 0.5 × 2 s of game time: 1 s, which at half speed is 120 frames.
        {"two speeds and a hold",
         [] { TimeControl::SmoothChangeThenNormalize(0.5f, 2.0f, 2.0f, 2.0f, Type::Immediate, false); }, 0.5f, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        c.call();
        rig.world.StepFrames(600);
        const auto& s = rig.probe->scales;
        // The exact match on the lowest value also rules out overshooting before the scale turns
        // back.
        EXPECT_EQ(*std::min_element(s.begin(), s.end()), c.low);
        EXPECT_NEAR(CountOf(s, c.low), c.framesAtLow, 1);
        EXPECT_EQ(s.back(), 1.0f);
        EXPECT_FALSE(rig.controller->IsWorking());
        EXPECT_EQ(CountOf(rig.probe->soundPitches, 1.0f), static_cast<long>(s.size())) << "mixers left alone";
    }
}

TEST(TimeControl, ADelayIsGameTime) {
    Rig rig;
    TimeControl::SetImmediately(0.5f, false);
    TimeControl::SmoothChangeTimeScale(1.0f, 1.0f, Type::Immediate, false, 1.0f);
    // Leaves ample room: 120 frames of delay, then about 42 to climb from 0.5 to 1, as each frame
    // adds a sixtieth of the current scale.
    rig.world.StepFrames(300);
    const auto& s = rig.probe->scales;
    // One second of game time at half speed is 120 frames.
    auto firstChange = std::find_if(s.begin(), s.end(), [](float x) { return x != 0.5f; }) - s.begin();
    EXPECT_NEAR(firstChange, 120, 1);
    EXPECT_EQ(s.back(), 1.0f);
}

TEST(TimeControl, SetImmediatelyStopsTheChangesAndAScaleOfZeroStopsTheFixedSteps) {
    Rig rig;
    TimeControl::SmoothChangeTimeScale(0.5f, 1.0f, Type::Immediate, true, 0.0f);
    rig.world.StepFrames(5);

    TimeControl::SetImmediately(0.0f, true);
    EXPECT_FALSE(rig.controller->IsWorking());
    EXPECT_EQ(Time::fixedDeltaTime, 0.0f);
    EXPECT_EQ(Pitch("SFX"), 0.0f);
    // The frames before the stop ran physics steps of their own, and those must not count here.
    rig.probe->fixedSteps = 0;
    rig.world.StepFrames(30);
    EXPECT_EQ(rig.probe->fixedSteps, 0);
    EXPECT_EQ(Time::timeScale, 0.0f) << "the stopped change ran on";

    // Passing false brings back the scale but not the pitch, so the sound effects stay at 0 until
    // the mixers are reset.
    TimeControl::SetImmediately(1.0f, false);
    rig.world.StepFrames(30);
    EXPECT_NEAR(rig.probe->fixedSteps, 25, 1);  // 0.5 s in steps of 0.02 s
    EXPECT_EQ(Pitch("SFX"), 0.0f);
    TimeControl::ResetMixers();
    EXPECT_EQ(Pitch("SFX"), 1.0f);
}

TEST(TimeControl, TheMusicPitchMovesInRealTime) {
    Rig rig;
    // At a tenth of normal speed a move in game time would need 300 frames for the same distance,
    // far more than the 40 stepped below.
    TimeControl::SetImmediately(0.1f, false);

    // From normal pitch down to 0.5 at 1 per real second: 30 frames, however slow the game runs.
    TimeControl::SetMusicMixerPitchToScale(1.0f, false, 0.5f);
    // The target is recorded by the call itself, before the pitch has moved there.
    EXPECT_EQ(TimeControl::GetLastMusicMixerScale(), 0.5f);
    rig.world.StepFrames(40);
    const auto& m = rig.probe->musicPitches;
    auto reached = std::find(m.begin(), m.end(), 0.5f) - m.begin();
    EXPECT_NEAR(reached, 29, 1);
    EXPECT_EQ(m.back(), 0.5f);

    // To the current scale: the last explicit target stays.
    TimeControl::SetMusicMixerPitchToScale(1.0f, true, 3.0f);
    rig.world.StepFrames(40);
    EXPECT_EQ(Pitch("Music"), 0.1f);
    EXPECT_EQ(TimeControl::GetLastMusicMixerScale(), 0.5f);

    // A new move replaces the one running: nothing pulls the pitch up any more.
    TimeControl::SetMusicMixerPitchToScale(1.0f, false, 2.0f);
    TimeControl::SetMusicMixerPitchToScale(1.0f, false, 0.0f);
    rig.world.StepFrames(30);
    // Going from 0.1 to 0 takes 6 frames. Had the move towards 2 survived, it would be pushing
    // against this one and the pitch could not rest at exactly 0.
    EXPECT_EQ(Pitch("Music"), 0.0f);
    EXPECT_EQ(TimeControl::GetLastMusicMixerScale(), 0.0f);
}

TEST(TimeControl, ALaterControllerReplacesTheEarlierOne) {
    Rig rig;
    TimeControl::SetImmediately(0.75f, false);
    auto* second = engine::Object::Create("time2")->AddComponent<TimeController>();
    second->soundEffectMixerGroup.name = "SFX2";
    // The replacement has happened by the end of this frame: the old component is gone from its
    // object, though the object stays. The rig's controller pointer must not be used after this.
    rig.world.Step();

    EXPECT_EQ(TimeControl::Instance(), second);
    EXPECT_EQ(engine::Object::Find("time")->GetComponent<TimeController>(), nullptr);
    EXPECT_EQ(Pitch("SFX2"), 0.75f) << "a controller starts the sound effects at the current scale";
    TimeControl::SmoothChangeTimeScale(0.5f, 1.0f, Type::StartIfNotWorking, false, 0.0f);
    EXPECT_TRUE(second->IsWorking());
}

TEST(TimeControl, WithoutAControllerOnlySetImmediatelyActs) {
    engine::World world;
    std::vector<std::string> lines;
    int sink = engine::Log::AddSink([&](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    TimeControl::SmoothChangeTimeScale(0.5f, 1.0f, Type::Immediate, true, 0.0f);
    TimeControl::SmoothChangeThenNormalize(0.5f, 1.0f, Type::Immediate, true);
    TimeControl::SetMusicMixerPitchToScale(1.0f, false, 0.5f);
    TimeControl::ResetMixers();
    world.StepFrames(10);
    EXPECT_EQ(Time::timeScale, 1.0f);
    // Each of the four refused requests logs one line, and none of them leaves a trace in the
    // scale or in the stored music target.
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_EQ(TimeControl::GetLastMusicMixerScale(), 1.0f);

    TimeControl::SetImmediately(0.25f, true);
    EXPECT_EQ(Time::timeScale, 0.25f);
    EXPECT_EQ(Time::fixedDeltaTime, 0.25f * 0.02f);
    // The sink writes to a local vector, so it has to be removed before that vector goes out of
    // scope.
    engine::Log::RemoveSink(sink);
}

TEST(TimeControl, ARequestThatCouldNotEndIsRefused) {
    const std::pair<float, float> requests[] = {
        {-1.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f}, {0.5f, 0.0f}, {0.5f, -2.0f}};
    // A target of NaN equals nothing, so it could never be reached, and a speed of zero or less
    // brings no target closer. Each request must log one error at the call and leave the
    // controller idle.
    for (auto [scale, speed] : requests) {
        SCOPED_TRACE(std::to_string(scale) + " at " + std::to_string(speed));
        Rig rig;
        std::vector<std::string> lines;
        int sink = engine::Log::AddSink([&](engine::LogLevel level, const std::string& l) {
            if (level == engine::LogLevel::Error) lines.push_back(l);
        });
        TimeControl::SmoothChangeTimeScale(scale, speed, Type::Immediate, true, 0.0f);
        engine::Log::RemoveSink(sink);
        EXPECT_EQ(lines.size(), 1u);
        EXPECT_FALSE(rig.controller->IsWorking());
        EXPECT_EQ(Time::timeScale, 1.0f);
    }
}

// Field reading the scene loader does, without a file.
struct NoReferences : engine::LoadContext {
    // Must not return, so it throws, and that lets the test see a rejected field value as an
    // exception.
    [[noreturn]] void Fail(const std::string& pointer, const std::string& message) override {
        throw std::runtime_error(pointer + ": " + message);
    }
    void Reference(const engine::Json&, const std::string&, const engine::RefTarget&, std::function<void(engine::Entity*)>) override {}
    void ReadBinding(const engine::Json&, const std::string&, engine::Binding&, engine::Boxed::Kind) override {}
    std::string Prefab(const engine::Json&, const std::string&) override { return {}; }
};

TEST(TimeController, TheSceneNamesItsMixerGroups) {
    engine::World world;
    const engine::TypeInfo* type = engine::reflect::Find("TimeController");
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(type->add);
    engine::Object* o = engine::Object::Create("time");
    o->SetActive(false);  // as a loader fills fields before anything wakes
    auto* c = static_cast<TimeController*>(o->AddComponent(*type));
    NoReferences ctx;
    // A string names the group, null leaves it unset, and a number is rejected. The last read is
    // aimed at the unset group, which must still be unset after the failure.
    type->FindField("soundEffectMixerGroup")->read(c, engine::Json("Effects"), "/sfx", ctx);
    type->FindField("musicMixerGroup")->read(c, engine::Json(nullptr), "/music", ctx);
    EXPECT_THROW(type->FindField("musicMixerGroup")->read(c, engine::Json(3), "/music", ctx), std::runtime_error);
    EXPECT_EQ(c->soundEffectMixerGroup.name, "Effects");
    EXPECT_EQ(c->musicMixerGroup.Get(), nullptr);

    // Set while the object is still inactive, so the pitch of 0.5 seen below can only come from
    // the controller's start.
    TimeControl::SetImmediately(0.5f, false);
    o->SetActive(true);
    world.Step();
    EXPECT_EQ(Pitch("Effects"), 0.5f);
    // An unset music group is skipped: the target is kept, no other group moves.
    TimeControl::SetMusicMixerPitchToScale(1.0f, false, 0.2f);
    world.StepFrames(5);
    EXPECT_EQ(TimeControl::GetLastMusicMixerScale(), 0.2f);
    EXPECT_EQ(Pitch("Effects"), 0.5f);
}

// A change down to 0 ends (its steps shrink with the scale), a change up from 0 moves, and the
// requests after them are still taken.
TEST(TimeControl, ChangesToAndFromZeroEnd) {
    struct Case {
        float from, to, speed;
        int withinFrames;
    };
    for (const Case& c : {Case{1.0f, 0.0f, 2.0f, 400}, Case{0.0f, 1.0f, 2.0f, 200}, Case{0.0f, 0.3f, 1.0f, 300},
                          Case{0.5f, 0.0f, 5.0f, 200}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        Rig rig;
        TimeControl::SetImmediately(c.from, false);
        TimeControl::SmoothChangeTimeScale(c.to, c.speed, Type::StartIfNotWorking, false, 0.0f);
        // Shrinking steps alone would never arrive: from 1 at speed 2 about a millionth would
        // remain after 400 frames. Starting from 0 they would not move at all. The exact
        // comparison below therefore needs the change to make real progress and to finish on its
        // target.
        rig.world.StepFrames(c.withinFrames);
        EXPECT_FALSE(rig.controller->IsWorking());
        EXPECT_EQ(Time::timeScale, c.to);
        EXPECT_EQ(Time::fixedDeltaTime, c.to * 0.02f);

        // This type is dropped while a change is running, so being accepted proves that the
        // previous one has ended.
        TimeControl::SmoothChangeTimeScale(0.5f, 4.0f, Type::StartIfNotWorking, false, 0.0f);
        EXPECT_TRUE(rig.controller->IsWorking());
        rig.world.StepFrames(200);
        EXPECT_EQ(Time::timeScale, 0.5f);
    }
}

}  // namespace
