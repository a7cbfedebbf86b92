/*
 * Feeds hand-built audio records to a new SoundMixer, then checks the samples it mixes and the
 * number of voices it still holds. Clips here have one constant level, so the level of a mixed
 * frame tells which voices sounded in it. Clips are added before the records that name them, and
 * mixing moves the voices on, so a count taken after it also shows which clips have run out.
 */
#include "engine/backend/SoundMixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace windowtest {
namespace {

using Kind = engine::AudioRecord::Kind;

// The `heard` value scales the clip: 0.5 on the 0.2 "hum" gives the 0.1 expected by the first case
// below.
engine::AudioRecord Record(Kind kind, const std::string& source, const std::string& clip, float heard = 1, bool loop = false) {
    engine::AudioRecord r;
    r.kind = kind;
    r.source = source;
    r.clip = clip;
    r.heard = heard;
    r.loop = loop;
    return r;
}

// A clip of `frames` frames at a constant level.
std::shared_ptr<engine::SoundClip> Flat(float level, size_t frames) {
    auto clip = std::make_shared<engine::SoundClip>();
    // Two floats per frame, left then right, so 1000 frames take 2000 samples.
    clip->samples.assign(frames * 2, level);
    return clip;
}

// The left channel of the next `frames` frames.
std::vector<float> Next(engine::SoundMixer& mixer, size_t frames) {
    std::vector<float> out(frames * 2, 0.0f);
    mixer.Mix(out.data(), frames);
    std::vector<float> left;
    for (size_t i = 0; i < frames; ++i) left.push_back(out[2 * i]);
    return left;
}

TEST(SoundMixerTest, RecordsStartStopAndPauseVoicesAsTheirSourcesAsk) {
    struct Case {
        const char* name;
        std::vector<engine::AudioRecord> records;
        float level;  // of the next frames
        size_t voices;
    };
    // If a second play did not replace the first, its case would give 0.2 + 0.1 = 0.3 and two
    // voices. Before the stop, its case holds 0.2 + 0.3 + 0.2; only the 0.2 of "b" may remain.
    const std::vector<Case> cases{
        {"play", {Record(Kind::Play, "a", "hum", 0.5f)}, 0.1f, 1},
        {"a second play replaces the first", {Record(Kind::Play, "a", "hum"), Record(Kind::Play, "a", "hum", 0.5f)}, 0.1f, 1},
        {"a one-shot sounds over the clip",
         {Record(Kind::Play, "a", "hum"), Record(Kind::OneShot, "a", "tick")}, 0.2f + 0.3f, 2},
        {"two sources sound together", {Record(Kind::Play, "a", "hum"), Record(Kind::Play, "b", "hum")}, 0.4f, 2},
        {"stop ends the clip and its one-shots",
         {Record(Kind::Play, "a", "hum"), Record(Kind::OneShot, "a", "tick"), Record(Kind::Play, "b", "hum"), Record(Kind::Stop, "a", "hum")},
         0.2f, 1},
        {"pause silences and keeps", {Record(Kind::Play, "a", "hum"), Record(Kind::Pause, "a", "hum")}, 0.0f, 1},
        {"unpause sounds again",
         {Record(Kind::Play, "a", "hum"), Record(Kind::Pause, "a", "hum"), Record(Kind::UnPause, "a", "hum")}, 0.2f, 1},
        {"the game's end of a clip ends it", {Record(Kind::Play, "a", "hum"), Record(Kind::End, "a", "hum")}, 0.0f, 0},
    };
    for (const Case& c : cases) {
        engine::SoundMixer mixer;
        // 1000 frames outlast the 4 mixed below, so no voice runs out and the count depends on the
        // records alone.
        mixer.AddClip("hum", Flat(0.2f, 1000));
        mixer.AddClip("tick", Flat(0.3f, 1000));
        for (const auto& r : c.records) mixer.Hear(r);
        auto left = Next(mixer, 4);
        for (float v : left) EXPECT_NEAR(v, c.level, 1e-6f) << c.name;
        EXPECT_EQ(mixer.voiceCount(), c.voices) << c.name;
    }
}

TEST(SoundMixerTest, ClipsEndAfterTheirLengthUnlessTheyLoopAndTheMixStaysInRange) {
    engine::SoundMixer mixer;
    mixer.AddClip("short", Flat(0.6f, 3));
    mixer.AddClip("loud", Flat(0.9f, 100));
    mixer.Hear(Record(Kind::Play, "once", "short"));
    mixer.Hear(Record(Kind::Play, "again", "short", 1, true));
    // Frames 0 to 2 add 0.6 + 0.6 = 1.2, held to 1.0; from frame 3 only the looping voice is left.
    EXPECT_EQ(Next(mixer, 5), (std::vector<float>{1.0f, 1.0f, 1.0f, 0.6f, 0.6f}));  // clipped at full scale
    EXPECT_EQ(mixer.voiceCount(), 1u);
    mixer.Hear(Record(Kind::OneShot, "", "loud"));  // a one-shot at a point: no source
    mixer.Hear(Record(Kind::Stop, "again", "short"));
    EXPECT_EQ(mixer.voiceCount(), 1u);
}

TEST(SoundMixerTest, AMissingClipIsSilentAndLoggedOnce) {
    std::vector<std::string> lines;
    int sink = engine::Log::AddSink([&](engine::LogLevel, const std::string& text) { lines.push_back(text); });
    engine::SoundMixer mixer;
    mixer.Hear(Record(Kind::Play, "a", "door"));
    mixer.Hear(Record(Kind::OneShot, "b", "door"));
    mixer.Hear(Record(Kind::Play, "a", "bell"));
    // The sink writes to `lines` by reference, so it has to go before that vector does.
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_EQ(Next(mixer, 2), (std::vector<float>{0, 0}));
    // Three records name two missing clips: the second "door" adds no line, although its source
    // and kind differ. The assert also keeps the indexing below in range.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"door\""), std::string::npos);
    EXPECT_NE(lines[1].find("\"bell\""), std::string::npos);
}

}  // namespace
}  // namespace windowtest
