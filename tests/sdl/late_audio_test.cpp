// The sound device that arrives after the first frame: what played before it keeps its timing,
// the music moves over, and the two devices' voice numbers never meet.
#include "platform/sdl/late_audio.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"

namespace {

engine::AudioClip clip(const char* name, float length) {
    return {name, length, std::string("/nowhere/") + name + ".ogg", false};
}

}  // namespace

TEST(LateAudio, EarlyVoicesPlayOutSilentlyAndLoopsMoveToTheDevice) {
    headless::RecordingAudio silent, device;
    sdl::LateAudio audio(silent);
    uint64_t pop = audio.play(clip("pop", 1), 1, false);
    uint64_t music = audio.play(clip("music", 10), 0.5f, true);
    uint64_t pausedLoop = audio.play(clip("hum", 10), 1, true);
    audio.pause(pausedLoop);
    audio.update(0.1);

    audio.adopt(device);
    // The effect stays where it started, and ends at its length.
    EXPECT_TRUE(audio.playing(pop));
    audio.update(1.0);
    EXPECT_FALSE(audio.playing(pop));
    // Both loops sound on the device now, at their volume and pause, under the same numbers.
    ASSERT_EQ(device.clipNames(), (std::vector<std::string>{"music", "hum"}));
    EXPECT_FLOAT_EQ(device.played()[0].volume, 0.5f);
    EXPECT_TRUE(audio.playing(music));
    EXPECT_TRUE(audio.playing(pausedLoop));
    audio.setVolume(music, 0.25f);
    EXPECT_FLOAT_EQ(device.played()[0].volume, 0.25f);
    audio.resume(pausedLoop);
    audio.stop(music);
    EXPECT_FALSE(audio.playing(music));
    EXPECT_FALSE(device.playing(device.played()[0].voice));
    EXPECT_TRUE(audio.playing(pausedLoop));

    // New voices go to the device, numbered apart from every earlier one.
    uint64_t later = audio.play(clip("tap", 0.2f), 1, false);
    EXPECT_NE(later, pop);
    EXPECT_NE(later, music);
    EXPECT_EQ(device.clipNames().back(), "tap");
    audio.stop(pop);  // long over: harmless
    EXPECT_TRUE(audio.playing(later));
}
