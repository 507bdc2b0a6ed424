// The desktop backend without a screen: SDL's dummy video and audio drivers stand in for a
// display and a sound card, so the window's software path, its input and the mixer's voices
// run anywhere.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/sdl/sdl_backend.h"
#include "testkit/files.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Vec2;

/// Sets an environment variable for the test's lifetime.
struct ScopedEnv {
    std::string name;
    std::string old;
    // Tells a variable that was unset from one set to an empty string, so the destructor can
    // remove the first and put the second back.
    bool had;
    ScopedEnv(const char* n, const char* value) : name(n) {
        const char* o = std::getenv(n);
        had = o != nullptr;
        if (had) old = o;
        ::setenv(n, value, 1);
    }
    ~ScopedEnv() {
        if (had) {
            ::setenv(name.c_str(), old.c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
};

TEST(SdlBackend, WithoutADisplayCreateFailsAndNamesHeadless) {
    // No display at all (SDL would fall back to a driver that shows nothing), and a driver
    // that does not exist.
    for (const char* driver : {"", "no-such-display"}) {
        // These two objects are here for their destructors: the unsetenv calls that follow remove
        // the variables, and the old values return at the end of each pass.
        ScopedEnv display("DISPLAY", ""), wayland("WAYLAND_DISPLAY", "");
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ScopedEnv video("SDL_VIDEODRIVER", driver);
        if (!*driver) ::unsetenv("SDL_VIDEODRIVER");
        std::string error;
        auto backend = sdl::SdlBackend::create({}, error);
        EXPECT_EQ(backend, nullptr) << driver;
        EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    }
}

// Opens a fresh backend on SDL's dummy drivers for each test. Tests feed it through frame(), which
// returns the input of one pump and leaves that pump's time step in dt.
class DummyWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        sdl::WindowOptions options;
        options.targetFps = 0;
        backend = sdl::SdlBackend::create(options, error);
        ASSERT_NE(backend, nullptr) << error;
    }

    /// Pushes events and runs one frame's pump.
    engine::RawInput frame(std::initializer_list<SDL_Event> events = {}) {
        for (SDL_Event e : events) SDL_PushEvent(&e);
        engine::RawInput input;
        dt = backend->beginFrame(input);
        return input;
    }

    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }

    static SDL_Event key(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        return e;
    }

    // Both variables are declared before the backend, so they are set before SetUp opens it and
    // restored after it is destroyed.
    ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    std::unique_ptr<sdl::SdlBackend> backend;
    double dt = 0;
};

TEST_F(DummyWindow, OpensAPortraitWindowDrawnInSoftware) {
    EXPECT_EQ(backend->screenSize(), Vec2(540, 960));
    // The dummy driver has no GPU, so the automatic choice falls back to software.
    EXPECT_TRUE(backend->softwareRendering());
    EXPECT_FALSE(backend->quitRequested());
}

TEST_F(DummyWindow, PresentedFramesAreCapturedAtTheScreenSize) {
    testkit::TempDir dir{"tidepool-backend"};
    engine::DrawList list;
    list.background = Color::hex(0x0B4F6C);
    list.view = {-3.6f, -6.4f, 7.2f, 12.8f};
    list.screen = backend->screenSize();
    engine::DrawItem rect;
    rect.kind = engine::DrawItem::Kind::Rect;
    rect.layer = engine::DrawLayer::UI;
    rect.rect = {0, 0, 540, 960};  // the top left quarter of the reference screen
    rect.color = Color::hex(0xFFC93C);
    list.items.push_back(rect);

    EXPECT_FALSE(backend->capture(dir.file("before.png")));  // nothing presented yet
    backend->present(list);
    ASSERT_TRUE(backend->capture(dir.file("shot.png")));
    std::string error;
    testkit::Image image = testkit::readPng(dir.file("shot.png"), &error);
    ASSERT_FALSE(image.empty()) << error;
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);
    auto rgb = [&](int x, int y) {
        testkit::Rgba p = image.at(x, y);
        return uint32_t{p.r} << 16 | uint32_t{p.g} << 8 | p.b;
    };
    // A quarter of the reference screen spans half of it each way, here 270 by 480 window pixels
    // from the top left. (100, 100) lies inside the rectangle and (400, 700) outside it, where the
    // background shows.
    EXPECT_EQ(rgb(100, 100), 0xFFC93Cu);
    EXPECT_EQ(rgb(400, 700), 0x0B4F6Cu);
}

// SDL counts y down from the top and the engine up from the bottom: in a window 960 high, 200
// becomes 960 - 200 = 760, and 210 becomes 750.
TEST_F(DummyWindow, MousePressesArePixelsFromTheBottomLeft) {
    engine::RawInput in = frame({mouse(SDL_MOUSEBUTTONDOWN, 100, 200)});
    EXPECT_TRUE(in.pointerPressed);
    EXPECT_EQ(in.pointerPosition, Vec2(100, 760));
    in = frame();
    EXPECT_TRUE(in.pointerPressed);  // still held
    in = frame({mouse(SDL_MOUSEBUTTONUP, 120, 210)});
    EXPECT_FALSE(in.pointerPressed);
    EXPECT_EQ(in.pointerPosition, Vec2(120, 750));
    EXPECT_GT(dt, 0);
    EXPECT_LE(dt, 0.1);
}

// Both events are drained in one pump, after which the button is already up. The press has to be
// reported for that frame all the same, or a quick tap would be lost; the next, empty frame
// reports the release.
TEST_F(DummyWindow, AClickWithinOneFrameIsHeldForThatFrame) {
    engine::RawInput in =
        frame({mouse(SDL_MOUSEBUTTONDOWN, 10, 10), mouse(SDL_MOUSEBUTTONUP, 10, 10)});
    EXPECT_TRUE(in.pointerPressed);
    EXPECT_FALSE(frame().pointerPressed);
}

// Back is a held state, like the pointer: true from key down, through a frame without events,
// until key up. Both keys run on one backend, so the first must be released before the second is
// tried.
TEST_F(DummyWindow, EscapeAndTheAndroidBackKeyAreBack) {
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        EXPECT_TRUE(frame({key(SDL_KEYDOWN, code)}).backPressed) << code;
        EXPECT_TRUE(frame().backPressed) << code;
        EXPECT_FALSE(frame({key(SDL_KEYUP, code)}).backPressed) << code;
    }
    EXPECT_FALSE(frame({key(SDL_KEYDOWN, SDL_SCANCODE_SPACE)}).backPressed);
}

TEST_F(DummyWindow, TouchesAreThePointerAndTheirMouseEchoesAreIgnored) {
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 7;
    // Finger positions are fractions of the window: 0.25 * 540 = 135 across, and 0.25 * 960 = 240
    // from the top, which is 720 from the bottom.
    down.tfinger.x = 0.25f;
    down.tfinger.y = 0.25f;
    SDL_Event echo = mouse(SDL_MOUSEBUTTONDOWN, 500, 900);
    // SDL gives this id to mouse events it makes out of touches. Taken as a real press, the echo
    // would move the pointer to (500, 60).
    echo.button.which = SDL_TOUCH_MOUSEID;
    engine::RawInput in = frame({down, echo});
    EXPECT_TRUE(in.pointerPressed);
    EXPECT_EQ(in.pointerPosition, Vec2(135, 720));
    SDL_Event second = down;
    second.tfinger.fingerId = 8;
    second.tfinger.x = 0.9f;
    // A copy of the first finger's event, so it lifts finger 7. Finger 8 went down just before and
    // stays down, yet the press ends: the pointer follows the finger that began it.
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    in = frame({second, up});
    EXPECT_FALSE(in.pointerPressed);
    EXPECT_EQ(in.pointerPosition, Vec2(135, 720));  // the second finger is not the pointer
}

TEST_F(DummyWindow, ClosingTheWindowRequestsQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    frame({quit});
    EXPECT_TRUE(backend->quitRequested());
}

TEST(RendererChoice, AnUnknownWordIsRefused) {
    sdl::WindowOptions options;
    options.renderer = "gpu";
    std::string error;
    // A null result could also mean that no display was found, so the next check looks for the
    // refused word in the message.
    EXPECT_EQ(sdl::SdlBackend::create(options, error), nullptr);
    EXPECT_NE(error.find("gpu"), std::string::npos);
}

TEST(RendererChoice, ParsesTheCommandLineWords) {
    EXPECT_EQ(sdl::parseRendererChoice("software"), sdl::RendererChoice::Software);
    EXPECT_EQ(sdl::parseRendererChoice("accelerated"), sdl::RendererChoice::Accelerated);
    EXPECT_EQ(sdl::parseRendererChoice("gpu"), std::nullopt);
    EXPECT_EQ(sdl::parseRendererChoice(""), std::nullopt);
}

TEST(RendererChoice, RecognisesCpuRasterisersBehindOpenGl) {
    // A mention of LLVM does not decide it: the AMD card's name has one too, since its driver
    // compiles shaders with it.
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1080/PCIe/SSE2", false},
        {"", false},
    };
    for (auto [name, cpu] : cases) EXPECT_EQ(sdl::isSoftwareRasteriser(name), cpu) << name;
}

// --- Mixer ---------------------------------------------------------------------------------

/// Seconds of silence as a WAV file, which SDL reads itself, without a codec.
void writeSilence(const std::string& path, uint32_t seconds = 2) {
    const int rate = 22050;
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // when the function returns.
    std::ofstream(path, std::ios::binary)
        << testkit::wavBytes(rate, 1, std::vector<int16_t>(rate * seconds));
}

class Mixer : public ::testing::Test {
protected:
    void SetUp() override {
        sdl::MixerOptions options;
        options.driver = "dummy";
        options.channels = 3;
        std::string error;
        audio = sdl::MixerAudio::open(options, &error);
        // Skipping in SetUp skips the body too, so no test runs with a null mixer.
        if (!audio) GTEST_SKIP() << error;
        log.setStderr(false);
        log.setRecording(true);
        audio->setLog(&log);
        writeSilence(dir.file("hum.wav"));
        clip.name = "test/hum";
        clip.path = dir.file("hum.wav");
        clip.length = 2;
    }

    // Members are destroyed in reverse order, so the mixer goes before the log it was given, and
    // the folder with the clips goes last.
    testkit::TempDir dir{"tidepool-backend"};
    engine::Time time;
    engine::Log log{time};
    std::unique_ptr<sdl::MixerAudio> audio;
    engine::AudioClip clip;
};

TEST_F(Mixer, VoicesPlayPauseResumeAndStop) {
    uint64_t v = audio->play(clip, 0.5f, false);
    ASSERT_NE(v, 0u);
    EXPECT_TRUE(audio->playing(v));
    audio->pause(v);
    EXPECT_TRUE(audio->playing(v));  // paused still counts
    audio->resume(v);
    audio->setVolume(v, 1);
    audio->stop(v);
    EXPECT_FALSE(audio->playing(v));
    audio->stop(v);
    audio->stop(12345);
    EXPECT_FALSE(audio->playing(0));
}

TEST_F(Mixer, MissingAndUndecodableClipsAreSilentAndReportedOnce) {
    engine::AudioClip missing = clip;
    missing.missing = true;
    EXPECT_EQ(audio->play(missing, 1, false), 0u);
    std::ofstream(dir.file("bad.wav")) << "not a sound";
    engine::AudioClip bad = clip;
    bad.path = dir.file("bad.wav");
    EXPECT_EQ(audio->play(bad, 1, false), 0u);
    EXPECT_EQ(audio->play(bad, 1, false), 0u);
    // Three plays were refused above, yet one error is logged in all: playing the bad file a
    // second time adds none.
    EXPECT_EQ(log.countAt(engine::LogLevel::Error), 1u);
}

// The loop, first and second fill the three channels, so third needs one that is taken. The loop
// is the oldest voice but is passed over, and first, the older of the two one-shots, is cut off.
TEST_F(Mixer, AFullPoolGivesTheOldestOneShotsChannelAway) {
    ASSERT_EQ(audio->channelCount(), 3);
    uint64_t loop = audio->play(clip, 1, true);
    uint64_t first = audio->play(clip, 1, false);
    uint64_t second = audio->play(clip, 1, false);
    uint64_t third = audio->play(clip, 1, false);
    ASSERT_NE(third, 0u);
    EXPECT_TRUE(audio->playing(loop));
    EXPECT_FALSE(audio->playing(first));
    EXPECT_TRUE(audio->playing(second));
    EXPECT_TRUE(audio->playing(third));
    // With every channel looping, nothing gives way.
    audio->stop(second);
    audio->stop(third);
    audio->play(clip, 1, true);
    audio->play(clip, 1, true);
    EXPECT_EQ(audio->play(clip, 1, false), 0u);
    EXPECT_TRUE(audio->playing(loop));
}

TEST_F(Mixer, MutingKeepsVoicesGoing) {
    audio->setMuted(true);
    EXPECT_TRUE(audio->muted());
    uint64_t v = audio->play(clip, 1, false);
    EXPECT_TRUE(audio->playing(v));
    audio->setMuted(false);
    EXPECT_FALSE(audio->muted());
}

TEST_F(Mixer, DecodedClipsStayWithinTheirBudgetAndAPlayingOneIsKept) {
    // Songs of 25 s, each decoded to some 4.4 MB (44.1 kHz stereo): a few of them fill the
    // budget, and a session of the rhymes plays many.
    std::vector<engine::AudioClip> songs;
    for (int i = 0; i < 6; ++i) {
        engine::AudioClip song = clip;
        song.name = "test/song" + std::to_string(i);
        song.path = dir.file("song" + std::to_string(i) + ".wav");
        // 25 s at 22050 Hz is about 1.1 MB on disk in one 16-bit channel. Decoding doubles both
        // the rate and the channels: 44100 * 2 * 2 * 25 = 4,410,000 bytes.
        writeSilence(song.path, 25);
        songs.push_back(song);
    }
    // Plays through both rounds, so its decoded samples must survive while the other songs come
    // and go.
    uint64_t music = audio->play(songs[0], 1, true);
    size_t most = 0;
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 1; i < songs.size(); ++i) {
            uint64_t v = audio->play(songs[i], 1, false);
            ASSERT_NE(v, 0u);
            most = std::max(most, audio->decodedBytes());
            audio->stop(v);
        }
    }
    EXPECT_LE(most, sdl::MixerAudio::kDecodedBudgetBytes);
    // Without this lower bound a mixer that kept almost nothing decoded would pass too.
    EXPECT_GT(most, sdl::MixerAudio::kDecodedBudgetBytes / 2);
    EXPECT_TRUE(audio->playing(music));
    EXPECT_EQ(log.countAt(engine::LogLevel::Error), 0u);
}

}  // namespace
