/*
 * Drives AudioSource through the fixture's world and reads the outcome from AudioLog, which keeps
 * plays, one-shots, stops and natural ends in order. Time moves in steps of 1/60 s, so clip
 * lengths are checked as frame counts: 1 s is 60 steps. Playing a clip appends a record at once,
 * while an End record needs the world to be stepped through the clip's length. Settings are
 * captured as the record is written, so tests set them before the call that should carry them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/CoreFixture.h"

namespace {

using engine::AudioClips;
using engine::AudioLog;
using engine::AudioRecord;
using engine::AudioSource;
using Kind = AudioRecord::Kind;

class AudioSourceTest : public coretest::CoreTest {
protected:
    // Leaves the source silent: the component awakes before its clip is assigned, so a test
    // decides itself when playback starts.
    AudioSource* MakeSource(const std::string& name, const std::string& clip = "") {
        engine::Object* o = engine::Object::Create(name);
        auto* s = o->AddComponent<AudioSource>();  // nothing to play on awake yet
        s->clip = clip;
        return s;
    }
    std::vector<Kind> Kinds() const {
        std::vector<Kind> out;
        for (const AudioRecord& r : AudioLog::Records()) out.push_back(r.kind);
        return out;
    }
};

TEST_F(AudioSourceTest, RecordsWhatWouldSoundWithItsSettings) {
    AudioSource* music = MakeSource("music", "theme");
    music->volume = 0.5f;
    music->pitch = 1.5f;
    music->loop = true;
    music->outputAudioMixerGroup.name = "Music";
    world().Step();
    engine::AudioListener::volume = 0.5f;
    music->Play();
    music->PlayOneShot("pop", 0.5f);
    music->mute = true;
    music->PlayOneShot("pop", 1);
    music->Stop();

    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::OneShot, Kind::OneShot, Kind::Stop}));
    const auto& r = AudioLog::Records();
    EXPECT_EQ(r[0].source, "music");
    EXPECT_EQ(r[0].clip, "theme");
    EXPECT_FLOAT_EQ(r[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(r[0].heard, 0.25f) << "the listener's master volume scales what is heard";
    EXPECT_FLOAT_EQ(r[0].pitch, 1.5f);
    EXPECT_TRUE(r[0].loop);
    EXPECT_EQ(r[0].group, "Music");
    EXPECT_DOUBLE_EQ(r[0].time, 1.0 / 60.0);
    EXPECT_EQ(r[1].clip, "pop");
    // Scale 0.5 times the source's 0.5 gives 0.25, and the source's loop flag does not carry over
    // to a one-shot.
    EXPECT_FLOAT_EQ(r[1].volume, 0.25f) << "a one-shot plays at volume x its scale";
    EXPECT_FALSE(r[1].loop);
    EXPECT_FLOAT_EQ(r[2].heard, 0.0f) << "muted";
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSourceTest, AClipStopsPlayingOnceItsLengthHasPlayed) {
    struct Case {
        const char* what;
        double length;  // 0: the default
        float pitch;
        bool oneShot;
        // The clip ends on the step that reaches length / pitch, so the last playing frame is one
        // less: 0.5 s at pitch 2 lasts 0.25 s, or 15 frames, which gives 14.
        int lastPlayingFrame;  // played at frame 0
    };
    const Case cases[] = {
        {"default length, 1 s", 0, 1, false, 59},
        {"one-shot of the default length", 0, 1, true, 59},
        {"a set length of 0.5 s", 0.5, 1, true, 29},
        {"double speed halves it", 0.5, 2, false, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        if (c.length > 0) AudioClips::SetLength("hit", c.length);
        AudioSource* s = MakeSource("sfx");
        s->pitch = c.pitch;
        if (c.oneShot) s->PlayOneShot("hit");
        else {
            s->clip = "hit";
            s->Play();
        }
        int lastPlaying = -1;
        // 90 steps outlast the longest case of 60, so the End record is in the log for each of
        // them.
        for (int frame = 1; frame <= 90; ++frame) {
            world().Step();
            if (s->isPlaying()) lastPlaying = frame;
        }
        EXPECT_EQ(lastPlaying, c.lastPlayingFrame);
        EXPECT_EQ(Kinds().back(), Kind::End);
    }
}

TEST_F(AudioSourceTest, PlaybackRunsOnTheUnscaledClockAndLoopsWhenAsked) {
    AudioSource* music = MakeSource("music", "theme");
    AudioSource* sfx = MakeSource("sfx", "hit");
    music->loop = true;
    music->Play();
    sfx->Play();
    engine::Time::timeScale = 0;  // an ad freezes the game; sound goes on
    // 90 unscaled frames are 1.5 s: the looping 1 s clip has wrapped once and stands at 0.5 s,
    // while the other ended at 1 s.
    world().StepFrames(90);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.5f, 1e-4f);
    EXPECT_FALSE(sfx->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndDisablingStops) {
    AudioSource* s = MakeSource("voice", "line");
    s->Play();
    world().StepFrames(30);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // 60 more frames would have finished the 1 s clip if the pause did not hold its position.
    world().StepFrames(60);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
    // 30 frames before the pause plus 29 make 59; the next step is the 60th and ends the clip.
    world().StepFrames(29);
    EXPECT_TRUE(s->isPlaying());
    world().Step();
    EXPECT_FALSE(s->isPlaying());

    s->Play();
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Kinds().back(), Kind::Stop);
    const size_t before = AudioLog::Records().size();
    s->Play();
    EXPECT_EQ(AudioLog::Records().size(), before) << "an inactive source does not play";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, {"cannot play", "line"}), 1);
    // The clip must go before the object is reactivated, since play on awake would otherwise start
    // it and add a record.
    s->clip.clear();
    s->gameObject().SetActive(true);  // play on awake with no clip: nothing
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(AudioLog::Records().size(), before);
}

TEST_F(AudioSourceTest, AOneShotAtAPointBelongsToNoSource) {
    AudioSource::PlayClipAtPoint("step", glm::vec3(1, 0, 2), 0.8f);
    AudioSource::PlayClipAtPoint("", glm::vec3(0), 1);
    world().StepFrames(60);
    auto records = AudioLog::RecordsOf("step");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, Kind::OneShot);
    EXPECT_EQ(records[0].source, "");
    EXPECT_EQ(records[0].position, glm::vec3(1, 0, 2));
    EXPECT_FLOAT_EQ(records[0].volume, 0.8f);
    EXPECT_EQ(records[1].kind, Kind::End);
    EXPECT_NEAR(records[1].time, 1.0, 1e-9);
}

TEST_F(AudioSourceTest, AScenePlaysItsSourcesOnLoad) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "audio-scene-XXXXXX").string();
    // mkdtemp replaces the X's inside the string, so the pattern has to be writable and is read as
    // the path only afterwards.
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const fs::path dir = pattern;
    const fs::path file = dir / "audio.json";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(file) << R"({"objects": [
        {"id": "radio", "components": [{"type": "AudioSource", "clip": "song", "volume": 0.3, "loop": true,
                                        "outputAudioMixerGroup": "Music"}]},
        {"id": "quiet", "components": [{"type": "AudioSource", "clip": "hum", "playOnAwake": false}]}]})";
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadNow(file.string(), false, &error)) << error;
    auto records = AudioLog::Records();
    // No step has run: the radio plays during the load itself, and playOnAwake false keeps the
    // other source out of the log.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].clip, "song");
    EXPECT_FLOAT_EQ(records[0].volume, 0.3f);
    EXPECT_EQ(records[0].group, "Music");
    EXPECT_TRUE(records[0].loop);
    fs::remove_all(dir);
}

}  // namespace
