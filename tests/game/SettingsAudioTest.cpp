/*
 * Checks the settings panel, the shared sound board, the delayed and event-driven audio player and
 * the choice button's click, using objects built by hand instead of a loaded scene. Each test owns
 * a simulated game, wires its components, then alternates direct calls with stepped frames and
 * reads the result from shared state such as the time scale, the listener volume, the stored
 * settings and the audio log. How far the game is stepped between two checks is part of what is
 * tested: a check right after a call demands an immediate effect, while one after a step allows a
 * fade or delay to finish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "framework/Events.h"
#include "game/shell/AudioController.h"
#include "game/shell/ButtonClick.h"
#include "game/shell/CommonAudio.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "game/shell/SettingsController.h"
#include "tests/support/Sim.h"

namespace {

using QZGameBase::EventName;

// Builds a closed settings panel with its two toggles and their off marks, wired by hand. The
// pointers refer to objects created inside the simulated game.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel = engine::Object::Create("panel");
        group = panel->AddComponent<engine::CanvasGroup>();
        // The closed state: transparent, deaf to input and inactive. A test's first
        // ShowHideSettings call therefore opens the panel and its second closes it.
        group->alpha = 0;
        group->interactable = group->blocksRaycasts = false;
        panel->SetActive(false);
        soundOff = engine::Object::Create("soundOff");
        hapticOff = engine::Object::Create("hapticOff");
        settings = engine::Object::Create("settings")->AddComponent<SettingsController>();
        settings->settingsObj = panel;
        settings->soundToggle = engine::Object::Create("sound")->AddComponent<engine::Toggle>();
        settings->hapticToggle = engine::Object::Create("haptic")->AddComponent<engine::Toggle>();
        settings->soundOffObj = soundOff;
        settings->hapticOffObj = hapticOff;
        // As the panel's scene binds them; the marks start hidden, so showing one is the binding's doing.
        soundOff->SetActive(false);
        hapticOff->SetActive(false);
        // Set before the listeners are added below, so these assignments cannot reach Sound or
        // Haptic and change the stored settings.
        settings->soundToggle->isOn = settings->hapticToggle->isOn = true;  // as the panel prefab has them
        SettingsController* s = settings;
        settings->soundToggle->onValueChanged.AddListener(settings, [s](bool on) { s->Sound(on); });
        settings->hapticToggle->onValueChanged.AddListener(settings, [s](bool on) { s->Haptic(on); });
        game.Step();
    }
    // Constructed with the fixture, so a game already exists when SetUp creates the first object.
    sim::Sim game;
    engine::Object *panel = nullptr, *soundOff = nullptr, *hapticOff = nullptr;
    engine::CanvasGroup* group = nullptr;
    SettingsController* settings = nullptr;
};

// Sound is stored as off while its toggle was built on, so opening has to flip that toggle, and
// its listener then shows the mark. Haptic is left alone and acts as the control: its toggle stays
// on and its mark hidden.
TEST_F(SettingsTest, OpeningPausesAfterTheFadeAndClosingResumesAtOnce) {
    GameLoop::SetSoundEnabled(false);
    settings->ShowHideSettings();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(settings->soundToggle->isOn);
    EXPECT_TRUE(settings->hapticToggle->isOn);
    EXPECT_TRUE(soundOff->activeSelf()) << "the toggle's binding shows the off mark";
    EXPECT_FALSE(hapticOff->activeSelf());
    // No frame has run since the call, so the pause cannot come with the opening itself; it has to
    // arrive within the next 0.3 s.
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    game.StepSeconds(0.3);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(group->interactable && group->blocksRaycasts);

    settings->ShowHideSettings();  // the second call closes
    // Again read before any step: time and input blocking change inside the closing call, while
    // the panel object may stay active until its fade ends.
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    game.StepSeconds(0.3);
    EXPECT_FALSE(panel->activeSelf());
}

// The second call lands 0.1 s into the opening. The 0.5 s that follow outlast the 0.3 s in which
// an opening pauses the game, so a pause left pending by the first call would show up here as a
// time scale of 0.
TEST_F(SettingsTest, ClosingDuringTheOpeningFadeLeavesTheGameRunning) {
    settings->ShowHideSettings();
    game.StepSeconds(0.1);
    settings->ShowHideSettings();
    game.StepSeconds(0.5);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(SettingsTest, SwitchesStoreTheSettingsAndLinksOpen) {
    settings->Sound(false);
    settings->Haptic(false);
    EXPECT_FALSE(GameLoop::SoundEnabled());
    EXPECT_FALSE(GameLoop::HapticEnabled());
    EXPECT_EQ(engine::AudioListener::volume, 0.0f);
    EXPECT_TRUE(soundOff->activeSelf() && hapticOff->activeSelf());
    settings->Sound(true);
    EXPECT_FALSE(soundOff->activeSelf());
    EXPECT_EQ(engine::AudioListener::volume, 1.0f);
    settings->TermsOfServices();
    settings->PrivacyPolicy();
    // Compares the whole list, so both the order of the two links and the absence of any other
    // opened link are checked.
    EXPECT_EQ(engine::Device::OpenedUrls(),
              (std::vector<std::string>{SettingsController::kTermsUrl, SettingsController::kPrivacyUrl}));
}

// Hands back the parent as well, so that a test can remove the board by destroying the object
// above it.
CommonAudio* MakeBoard(engine::Object*& parentOut) {
    parentOut = engine::Object::Create("Sounds");
    engine::Object* o = engine::Object::Create("Board", &parentOut->transform());
    o->AddComponent<engine::AudioSource>()->playOnAwake = false;
    // Kept inactive until the clips are filled in, so whatever the board does on activation
    // already sees them.
    o->SetActive(false);
    auto* board = o->AddComponent<CommonAudio>();
    board->chatOptionClickSound = "click";
    board->successSound = "success";
    board->failSound = {"fail1"};
    board->crySound = {"cryGirl", "cryBoy"};
    o->SetActive(true);
    return board;
}

TEST(CommonAudioTest, PlaysTheSharedClipsAtTheirVolumes) {
    sim::Sim game;
    EXPECT_FALSE(CommonAudio::IsActive());
    CommonAudio::PlaySuccess();  // nobody there: nothing, no crash
    engine::Object* parent = nullptr;
    MakeBoard(parent);
    game.Step();
    EXPECT_TRUE(CommonAudio::IsActive());
    CommonAudio::PlaySuccess();
    CommonAudio::PlayFail();
    CommonAudio::PlayFail();
    CommonAudio::PlayCry();
    // Each cry clip must be logged exactly once below, so the default call and this one have to
    // pick different entries.
    CommonAudio::PlayCry(false);
    CommonAudio::PlayChatBubble();  // no clip set: ignored
    ASSERT_EQ(engine::AudioLog::RecordsOf("success").size(), 1u);
    EXPECT_FLOAT_EQ(engine::AudioLog::RecordsOf("success")[0].volume, 0.9f);
    EXPECT_EQ(engine::AudioLog::RecordsOf("fail1").size(), 2u) << "a single entry always plays";
    EXPECT_EQ(engine::AudioLog::RecordsOf("cryGirl").size(), 1u);
    EXPECT_EQ(engine::AudioLog::RecordsOf("cryBoy").size(), 1u);

    GameLoop::SetSoundEnabled(false);
    CommonAudio::PlayChatClick();
    ASSERT_EQ(engine::AudioLog::RecordsOf("click").size(), 1u);
    // With sound off the clip is still logged as played; it is the heard volume that drops to
    // zero, so counting records alone would not show the mute.
    EXPECT_FLOAT_EQ(engine::AudioLog::RecordsOf("click")[0].heard, 0.0f);

    engine::AudioSource* source = CommonAudio::PlayOnAudioSource("loop");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip, "loop");
    EXPECT_TRUE(source->isPlaying());

    // The board goes with its parent once a frame has run. Afterwards the static calls must behave
    // as they did before it existed: the success count stays at 1 and no source is returned.
    engine::Object::Destroy(parent);
    game.Step();
    EXPECT_FALSE(CommonAudio::IsActive());
    CommonAudio::PlaySuccess();
    EXPECT_EQ(engine::AudioLog::RecordsOf("success").size(), 1u);
    EXPECT_EQ(CommonAudio::PlayOnAudioSource("loop"), nullptr);
}

TEST(AudioControllerTest, PlaysAfterItsDelayAndStopsAfterItsTimeOrOnEvents) {
    struct Case {
        const char* name;
        float playDelay, stopAfter;
        EventName playOn, stopOn;
    };
    {
        sim::Sim game;
        engine::Object* o = engine::Object::Create("engine");
        auto* source = o->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->clip = "motor";
        source->loop = true;
        o->SetActive(false);
        auto* c = o->AddComponent<AudioController>();
        c->playDelay = 0.5f;
        c->stopAfter = 2.0f;
        o->SetActive(true);
        game.StepSeconds(0.45);
        EXPECT_FALSE(source->isPlaying());
        game.StepSeconds(0.1);
        EXPECT_TRUE(source->isPlaying());
        // Now about 2.05 s after activation. The stop time of 2 s thus counts from activation;
        // counted from the start of play at 0.5 s, the clip would run until 2.5 s.
        game.StepSeconds(1.5);
        EXPECT_FALSE(source->isPlaying());
    }
    {
        sim::Sim game;
        engine::Object* o = engine::Object::Create("radio");
        auto* source = o->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->clip = "song";
        source->loop = true;
        o->SetActive(false);
        auto* c = o->AddComponent<AudioController>();
        // Puts the timed start far beyond the test, so the sound heard below can come only from
        // the LevelBegin event. The event checks run without a step, so the reaction has to be
        // immediate.
        c->playDelay = 1000.0f;
        c->playOn = EventName::LevelBegin;
        c->stopOn = EventName::LevelEnd;
        o->SetActive(true);
        game.Step();
        QZGameBase::Events::InvokeEvent(EventName::LevelBegin);
        EXPECT_TRUE(source->isPlaying());
        QZGameBase::Events::InvokeEvent(EventName::LevelFail);
        EXPECT_TRUE(source->isPlaying()) << "only its own stop event stops it";
        QZGameBase::Events::InvokeEvent(EventName::LevelEnd);
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST(AudioControllerTest, PitchDriftsAtASixteenthPerSecondWithinItsRange) {
    sim::Sim game;
    engine::Object* o = engine::Object::Create("engine");
    auto* source = o->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->pitch = 1.5f;
    o->SetActive(false);
    auto* c = o->AddComponent<AudioController>();
    c->randomizePitch = true;
    c->minPitch = 0.9f;
    c->maxPitch = 1.1f;
    o->SetActive(true);
    game.Step();
    EXPECT_LE(source->pitch, 1.1f + 0.01f) << "clamped to the top at start";
    float last = source->pitch;
    float travelled = 0;
    int movingFrames = 0;
    for (int i = 0; i < 600; ++i) {
        game.Step();
        const float step = std::abs(source->pitch - last);
        // A sixteenth per second is 0.0625, or about 0.00104 a frame at 60 frames per second; the
        // small extra absorbs float rounding.
        EXPECT_LE(step, 0.0625f / 60 + 1e-5f);
        EXPECT_GE(source->pitch, 0.9f - 0.01f);
        EXPECT_LE(source->pitch, 1.1f + 0.01f);
        travelled += step;
        movingFrames += step > 0.0625f / 60 * 0.5f;
        last = source->pitch;
    }
    // It really drifts: with no wait between targets it keeps moving at its full pace.
    EXPECT_GT(movingFrames, 500);
    // 600 frames are 10 s, so full pace covers at most 0.625. Requiring 0.5 leaves room for
    // shorter steps where a target is reached and the direction changes.
    EXPECT_GT(travelled, 0.5f);
}

TEST(ButtonClickTest, ChoiceButtonsSpendEnergyUnlessEnergyGoesOnlyOnFail) {
    for (bool onlyOnFail : {false, true}) {
        SCOPED_TRACE(onlyOnFail);
        sim::Sim game;
        engine::Object* parent = nullptr;
        // The click sound is played through the board, so one must exist for the record checked
        // below.
        MakeBoard(parent);
        engine::Object* o = engine::Object::Create("option1");
        auto* group = o->AddComponent<engine::CanvasGroup>();
        auto* button = o->AddComponent<engine::Button>();
        o->AddComponent<ButtonClick>();
        game.Step();
        // Set after the frame has run, and tried with both values, so the button has to read it at
        // the click and not at its start.
        RemoteConfig::EnergyUseOnlyOnFail = onlyOnFail;
        const int before = GameLoop::Energy();
        button->onClick.Invoke();
        EXPECT_EQ(engine::AudioLog::RecordsOf("click").size(), 1u);
        EXPECT_EQ(GameLoop::Energy(), onlyOnFail ? before : before - 1);
        EXPECT_EQ(game.SawEvent("EnergySpent"), !onlyOnFail);
        // A press that spends energy also stops the group taking input, so the choice cannot be
        // clicked again; otherwise the group stays clickable.
        EXPECT_EQ(group->blocksRaycasts, onlyOnFail);
    }
}

}  // namespace
