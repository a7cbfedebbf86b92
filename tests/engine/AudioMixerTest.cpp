/*
 * Checks that mixer groups are found by name, shared by whoever asks for that name, and dropped
 * together with the World that holds them.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"

namespace {

using engine::AudioMixer;
using engine::MixerGroupRef;

TEST(AudioMixer, EveryoneNamingAGroupSharesItForTheLifeOfTheWorld) {
    {
        engine::World world;
        engine::AudioMixerGroup& music = AudioMixer::Group("Music");
        EXPECT_EQ(&AudioMixer::Group("Music"), &music);
        EXPECT_NE(&AudioMixer::Group("SFX"), &music);
        EXPECT_EQ(MixerGroupRef{"Music"}.Get(), &music);
        EXPECT_EQ(MixerGroupRef{}.Get(), nullptr);

        float pitch = -1;
        EXPECT_FALSE(music.GetFloat("Pitch", pitch));
        EXPECT_EQ(pitch, -1) << "left alone when the parameter was never set";
        EXPECT_TRUE(music.SetFloat("Pitch", 0.5f));
        EXPECT_TRUE(MixerGroupRef{"Music"}.Get()->GetFloat("Pitch", pitch));
        EXPECT_EQ(pitch, 0.5f);
        EXPECT_FALSE(music.SetFloat("", 2.0f));
    }
    // The inner scope has destroyed the first world by now, so the 0.5 set on its group must not
    // show up here.
    engine::World world;
    float pitch = -1;
    EXPECT_FALSE(AudioMixer::Group("Music").GetFloat("Pitch", pitch)) << "a new world starts with fresh groups";
}

// No World is alive in this test, so even a named reference resolves to null.
TEST(AudioMixer, NoWorldNoGroup) { EXPECT_EQ(MixerGroupRef{"Music"}.Get(), nullptr); }

}  // namespace
