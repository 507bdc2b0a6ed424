// What the mixer sends to the sound device, sample by sample: an offline mixer renders into a
// buffer what the device's thread would get, from clips made here as WAV files (a constant level,
// or a ramp that says which frame of the clip sounds) and from an Ogg clip the game ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/headless/headless.h"
#include "platform/sdl/mixer_audio.h"
#include "testkit/files.h"

namespace {

constexpr int kRate = 48000;

class Mixing : public ::testing::Test {
protected:
    void SetUp() override {
        sdl::MixerOptions options;
        options.channels = 4;
        options.frequency = kRate;
        audio = sdl::MixerAudio::offline(options);
        log.setStderr(false);
        log.setRecording(true);
        audio->setLog(&log);
    }

    /// A clip of `samples` (interleaved when stereo) at `rate`, written as a WAV file.
    engine::AudioClip clip(const std::string& name, int rate, int channels,
                           const std::vector<int16_t>& samples) {
        dir.write(name + ".wav", testkit::wavBytes(rate, channels, samples));
        return {"test/" + name, 0, dir.file(name + ".wav"), false};
    }
    /// `frames` stereo frames at the device's rate, left at `left` and right at `right`.
    engine::AudioClip level(const std::string& name, int16_t left, int16_t right,
                            size_t frames = 4800) {
        std::vector<int16_t> s;
        for (size_t f = 0; f < frames; ++f) s.insert(s.end(), {left, right});
        return clip(name, kRate, 2, s);
    }
    /// Frame f of the clip sounds f * 10 on both sides, so a sample tells which frame it is.
    engine::AudioClip ramp(const std::string& name, size_t frames) {
        std::vector<int16_t> s;
        for (size_t f = 0; f < frames; ++f) {
            auto v = static_cast<int16_t>(f * 10);
            s.insert(s.end(), {v, v});
        }
        return clip(name, kRate, 2, s);
    }

    std::vector<int16_t> render(size_t frames) {
        std::vector<int16_t> out(2 * frames, 12345);
        audio->render(out.data(), frames);
        return out;
    }

    testkit::TempDir dir{"tidepool-mixing"};
    engine::Time time;
    engine::Log log{time};
    std::unique_ptr<sdl::MixerAudio> audio;
};

TEST_F(Mixing, TwoVoicesAddUpAndTheSumIsClampedToSixteenBits) {
    struct Case {
        int16_t a, b;
        float volumeA, volumeB;
        int left;  // the right side plays the negated clips
    };
    const Case cases[] = {
        {8000, 4000, 1, 1, 12000}, {8000, 4000, 0.5f, 1, 8000}, {8000, 4000, 0, 0.25f, 1000},
        {20000, -20000, 1, 1, 0},  {30000, 10000, 1, 1, 32767}, {30000, 30000, 1, 1, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.a << " at " << c.volumeA << " + " << c.b << " at " << c.volumeB);
        uint64_t a = audio->play(level("a" + std::to_string(c.a), c.a, static_cast<int16_t>(-c.a)),
                                 c.volumeA, false);
        uint64_t b = audio->play(level("b" + std::to_string(c.b), c.b, static_cast<int16_t>(-c.b)),
                                 c.volumeB, false);
        ASSERT_NE(a, 0u);
        ASSERT_NE(b, 0u);
        std::vector<int16_t> out = render(1000);
        const int right = c.left == 32767 ? -32768 : -c.left;
        for (size_t f = 0; f < 1000; ++f) {
            ASSERT_NEAR(out[2 * f], c.left, 1) << "frame " << f;
            ASSERT_NEAR(out[2 * f + 1], right, 1) << "frame " << f;
        }
        audio->stop(a);
        audio->stop(b);
        EXPECT_EQ(render(10), std::vector<int16_t>(20, 0)) << "stopped voices still sound";
    }
}

TEST_F(Mixing, ALoopingVoiceWrapsToItsStartAndAOneShotEnds) {
    engine::AudioClip r = ramp("ramp", 100);
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "loop" : "one-shot");
        uint64_t v = audio->play(r, 1, loop);
        std::vector<int16_t> out = render(350);
        for (size_t f = 0; f < 350; ++f) {
            int expected = loop || f < 100 ? static_cast<int>(f % 100) * 10 : 0;
            ASSERT_EQ(out[2 * f], expected) << "frame " << f;
            ASSERT_EQ(out[2 * f + 1], expected) << "frame " << f;
        }
        EXPECT_EQ(audio->playing(v), loop);
        audio->stop(v);
    }
}

TEST_F(Mixing, AClipAtAnotherRateOrChannelCountPlaysItsLengthAtItsLevel) {
    // Half a second of a level of 10000, in the file's own format.
    struct Case {
        int rate, channels;
    };
    for (Case c : {Case{22050, 1}, Case{44100, 2}, Case{96000, 1}, Case{kRate, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.rate << " Hz, " << c.channels << " channels");
        std::vector<int16_t> samples(static_cast<size_t>(c.rate / 2 * c.channels), 10000);
        uint64_t v = audio->play(
            clip("level" + std::to_string(c.rate), c.rate, c.channels, samples), 1, false);
        ASSERT_NE(v, 0u);
        // Rendered as the device asks, a buffer at a time, until the voice says it ended.
        std::vector<int16_t> out;
        while (audio->playing(v) && out.size() < 2 * kRate * 2) {
            std::vector<int16_t> buffer = render(480);
            out.insert(out.end(), buffer.begin(), buffer.end());
        }
        size_t sounding = 0;
        for (size_t f = 0; f < out.size() / 2; ++f) {
            if (out[2 * f] != 0) sounding = f + 1;
        }
        EXPECT_NEAR(static_cast<double>(sounding), kRate / 2, kRate / 200) << "frames sounding";
        EXPECT_NEAR(static_cast<double>(out.size() / 2), kRate / 2, 480) << "frames playing";
        for (size_t f : {size_t{1000}, size_t{kRate / 4}, size_t{kRate / 2 - 1000}}) {
            EXPECT_NEAR(out[2 * f], 10000, 200) << "left, frame " << f;
            EXPECT_NEAR(out[2 * f + 1], 10000, 200) << "right, frame " << f;
        }
    }
}

TEST_F(Mixing, PauseHoldsTheVoicesPlaceAndMuteKeepsItsTime) {
    engine::AudioClip r = ramp("ramp", 1000);
    for (bool pause : {true, false}) {
        SCOPED_TRACE(pause ? "paused" : "muted");
        uint64_t v = audio->play(r, 1, false);
        render(100);
        pause ? audio->pause(v) : audio->setMuted(true);
        EXPECT_EQ(render(200), std::vector<int16_t>(400, 0));
        EXPECT_TRUE(audio->playing(v));
        pause ? audio->resume(v) : audio->setMuted(false);
        // A paused voice goes on from frame 100; a muted one went on playing, to frame 300.
        const int from = pause ? 100 : 300;
        std::vector<int16_t> out = render(10);
        for (int f = 0; f < 10; ++f) EXPECT_EQ(out[2 * f], (from + f) * 10) << "frame " << f;
        audio->stop(v);
    }
}

TEST_F(Mixing, AVolumeChangeGlidesOverMillisecondsWithoutAJump) {
    uint64_t v = audio->play(level("level", 20000, 20000, kRate), 1, true);
    int previous = render(100).back();
    for (float to : {0.f, 1.f, 0.25f}) {
        SCOPED_TRACE(to);
        audio->setVolume(v, to);
        std::vector<int16_t> out = render(kRate / 50);  // 20 ms
        for (size_t f = 0; f < out.size() / 2; ++f) {
            // A full-scale change takes at least a millisecond.
            ASSERT_LE(std::abs(out[2 * f] - previous), 32768 / (kRate / 1000)) << "frame " << f;
            previous = out[2 * f];
        }
        EXPECT_NEAR(previous, 20000 * to, 1) << "not there after 20 ms";
    }
}

TEST_F(Mixing, DamagedClipsAreRefusedAndReportedOnceEach) {
    std::string claims = testkit::wavBytes(kRate, 2, std::vector<int16_t>(2000, 1000));
    claims.replace(40, 4, std::string("\0\0\0\x40", 4));  // the data chunk claims a gigabyte
    // SDL reads a WAV file without its RIFF header too, and took this one's data chunk at 4 GB.
    std::string riffless = claims.substr(8);
    riffless.replace(32, 4, std::string("\0\xff\xff\xff", 4));
    std::string ogg = "OggS" + std::string(200, '\x7f');
    // SDL's resampler would ask for a negative size at this rate (the sanitizers stop on it).
    std::string megahertz = testkit::wavBytes(13184785, 1, std::vector<int16_t>(2000, 1000));
    const std::pair<const char*, std::string> files[] = {{"claims.wav", claims},
                                                         {"riffless.wav", riffless},
                                                         {"junk.ogg", ogg},
                                                         {"megahertz.wav", megahertz}};
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        dir.write(name, bytes);
        engine::AudioClip damaged{name, 0, dir.file(name), false};
        EXPECT_EQ(audio->play(damaged, 1, false), 0u);
        EXPECT_EQ(audio->play(damaged, 1, false), 0u);
    }
    EXPECT_EQ(log.countAt(engine::LogLevel::Error), std::size(files));
}

TEST_F(Mixing, OggClipsTheGameShipsPlayTheirLength) {
    // A mono effect converted to another rate, and a stereo song kept as decoded.
    struct Case {
        const char* clip;
        int deviceRate;
    };
    for (Case c : {Case{"calling/ring", kRate}, Case{"rhymes/song_hickory", 44100}}) {
        SCOPED_TRACE(c.clip);
        const std::string path = std::string(TIDEPOOL_TEST_ASSETS) + "/sounds/" + c.clip + ".ogg";
        headless::FileMedia media;
        const double seconds = media.clipLength(path);
        ASSERT_GT(seconds, 0.1) << path;
        sdl::MixerOptions options;
        options.frequency = c.deviceRate;
        audio = sdl::MixerAudio::offline(options);
        audio->setLog(&log);
        uint64_t v = audio->play({c.clip, static_cast<float>(seconds), path, false}, 1, false);
        ASSERT_NE(v, 0u);
        size_t frames = 0;
        int loudest = 0;
        while (audio->playing(v) && frames < 60 * static_cast<size_t>(c.deviceRate)) {
            for (int16_t s : render(480)) loudest = std::max(loudest, std::abs(int{s}));
            frames += 480;
        }
        EXPECT_NEAR(frames / static_cast<double>(c.deviceRate), seconds, 0.02);
        EXPECT_GT(loudest, 3000) << "the clip decoded to near silence";
    }
    EXPECT_EQ(log.countAt(engine::LogLevel::Error), 0u);
}

}  // namespace
