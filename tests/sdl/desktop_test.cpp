// The desktop as a parent meets it: a window that fits the screen, --mute that opens no sound
// device, a kiosk whose close request is the game's to answer, and assets read through the
// platform's file layer rather than from a folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "platform/headless/headless.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/rw_files.h"
#include "platform/sdl/sdl_backend.h"
#include "testkit/files.h"

namespace {

using engine::FileRead;

TEST(DesktopWindow, FitsTheUsableHeightAtNineBySixteen) {
    // Usable screen area and window decorations go in, and the expected window size comes out. In
    // the first case 770 - 37 = 733 high, and 733 * 9 / 16 = 412 wide. In the third the width
    // decides: 500 * 16 / 9 gives 888, and the width taken back from that height is 499, both
    // rounded down.
    struct Case {
        int usableW, usableH, decoW, decoH;
        int width, height;
    } cases[] = {
        {1280, 770, 0, 37, 412, 733},    // an 800-pixel laptop screen less its panel
        {1920, 1040, 2, 30, 568, 1010},  // a full-HD desktop
        {500, 1400, 0, 0, 499, 888},     // a narrow portrait screen: the width decides
        {2560, 1600, 0, 0, 900, 1600},
    };
    for (const Case& c : cases) {
        sdl::WindowSize s = sdl::fitPortraitWindow(c.usableW, c.usableH, c.decoW, c.decoH);
        EXPECT_EQ(s.width, c.width) << c.usableW << "x" << c.usableH;
        EXPECT_EQ(s.height, c.height) << c.usableW << "x" << c.usableH;
        EXPECT_LE(s.height + c.decoH, c.usableH);
        EXPECT_LE(s.width + c.decoW, c.usableW);
    }
}

class DummyDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // GoogleTest's ASSERT macros need a function that returns nothing, so this one records the
    // failure and returns null; the callers assert on the result before they use it.
    std::unique_ptr<sdl::SdlBackend> open(sdl::WindowOptions options) {
        options.targetFps = 0;
        std::string error;
        auto b = sdl::SdlBackend::create(options, error);
        EXPECT_NE(b, nullptr) << error;
        return b;
    }
    static void push(Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    }
};

TEST_F(DummyDesktop, MuteOpensNoSoundDeviceAndKeepsTheVoicesTiming) {
    sdl::WindowOptions options;
    options.mute = true;
    auto backend = open(options);
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL's audio was started";
    EXPECT_EQ(backend->mixer(), nullptr);
    // Voices still last their clip's length, on the silent device.
    backend->present({});
    // Presenting is what opens the sound device in a backend that is not muted, so the check is
    // repeated after a frame.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL's audio was started after a frame";
    engine::AudioDevice* silent = &backend->audio();
    // The path leads nowhere: the silent device needs no file, since a voice's end comes from the
    // clip's length of 1 s. At 0.5 s it still plays; at 0.5 + 0.6 = 1.1 s it is over.
    engine::AudioClip clip{"test/hum", 1.0f, "/nowhere/hum.ogg", false};
    uint64_t voice = silent->play(clip, 1, false);
    silent->update(0.5);
    EXPECT_TRUE(silent->playing(voice));
    silent->update(0.6);
    EXPECT_FALSE(silent->playing(voice));
}

TEST_F(DummyDesktop, TheSoundDeviceOpensOnceTheFirstFrameIsUp) {
    auto backend = open({});
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->mixer(), nullptr) << "opening sound would hold the first frame back";
    engine::AudioClip music{"test/music", 10.0f, "/nowhere/music.ogg", false};
    // Started while there is no mixer yet, so the number comes from what audio() offers until
    // then. The same number must still work after present() has opened the real device.
    uint64_t voice = backend->audio().play(music, 1, true);
    EXPECT_NE(voice, 0u);
    engine::DrawList frame;
    frame.screen = backend->screenSize();
    backend->present(frame);
    ASSERT_NE(backend->mixer(), nullptr);
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    backend->audio().stop(voice);
    EXPECT_FALSE(backend->audio().playing(voice));
}

TEST_F(DummyDesktop, AKioskTurnsCloseRequestsIntoLeaveRequests) {
    for (bool kiosk : {false, true}) {
        SCOPED_TRACE(kiosk ? "kiosk" : "window");
        sdl::WindowOptions options;
        options.mute = true;
        options.kiosk = kiosk;
        auto backend = open(options);
        ASSERT_NE(backend, nullptr);
        engine::RawInput input;
        // SDL sends both events when the last window is closed, so both are pushed. Together they
        // must make one leave request in a kiosk: the first take answers true and clears it, the
        // second answers false.
        push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE);
        push(SDL_QUIT);
        backend->beginFrame(input);
        EXPECT_EQ(backend->quitRequested(), !kiosk);
        EXPECT_EQ(backend->takeLeaveRequest(), kiosk);
        EXPECT_FALSE(backend->takeLeaveRequest()) << "taken once";
    }
}

TEST(RwFiles, ReadsRegularFilesAndRefusesTheRest) {
    testkit::TempDir temp;
    const std::string dir = temp.path().string();
    std::ofstream(dir + "/ten.txt") << "0123456789";
    ::mkdir((dir + "/folder").c_str(), 0700);
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so a reader
    // that does not look at the file type first would hang the test.
    ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
    struct Case {
        std::string name;
        // The cap counts bytes and includes its own value: the ten-byte file passes at 10 and is
        // too large at 9.
        size_t cap;
        FileRead::Status status;
    } cases[] = {
        {"ten.txt", 10, FileRead::Status::Ok},
        {"ten.txt", 9, FileRead::Status::TooLarge},
        {"ten.txt", 100, FileRead::Status::Ok},
        {"missing.txt", 100, FileRead::Status::Missing},
        {"folder", 100, FileRead::Status::NotAFile},
        {"fifo", 100, FileRead::Status::NotAFile},  // no writer: must not block
    };
    sdl::RwFiles files;
    // The folder lists its one regular file; the FIFO and the folder inside are left out.
    EXPECT_EQ(files.list(dir), std::vector<std::string>{"ten.txt"});
    for (const Case& c : cases) {
        FileRead r = files.read(dir + "/" + c.name, c.cap);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.reason;
        if (r.ok()) {
            EXPECT_EQ(r.bytes, "0123456789");
        }
        // A head read of `cap` bytes meets the same refusals, but no size cap: a long file's
        // head is its first bytes.
        FileRead head = files.readHead(dir + "/" + c.name, c.cap);
        const auto headStatus =
            c.status == FileRead::Status::TooLarge ? FileRead::Status::Ok : c.status;
        EXPECT_EQ(head.status, headStatus) << c.name << " head: " << head.reason;
        if (head.ok()) {
            // substr stops at the end of the text, so a cap of 9 expects 012345678 and a cap of
            // 100 expects the full ten digits.
            EXPECT_EQ(head.bytes, std::string("0123456789").substr(0, c.cap)) << c.name;
        }
    }
}

/// Files that exist only in memory, as the assets inside a phone's package do: whatever reads
/// them through a folder instead finds nothing.
class PackagedFiles : public engine::FileSource {
public:
    // Keyed by the whole path, which is matched letter for letter; there are no folders to walk.
    std::map<std::string, std::string> files;
    FileRead read(const std::string& path, size_t maxBytes) override {
        FileRead r;
        auto it = files.find(path);
        if (it == files.end()) {
            r.status = FileRead::Status::Missing;
            // A file of exactly maxBytes is let through. On either refusal bytes stays empty.
            r.reason = "is missing";
        } else if (it->second.size() > maxBytes) {
            r.status = FileRead::Status::TooLarge;
            r.reason = "too large";
        } else {
            r.status = FileRead::Status::Ok;
            r.bytes = it->second;
        }
        return r;
    }
};

// A file that cannot be opened gives an empty string, not an error, so callers check the result
// before they rely on it.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RwFiles, SpritesAndClipsAreReadThroughTheFileLayer) {
    const std::string assets = TIDEPOOL_TEST_ASSETS;
    // Declared before the media and the mixer, which get pointers to it, so it is destroyed after
    // them.
    PackagedFiles package;
    package.files["pkg:/star.png"] = fileBytes(assets + "/sprites/common/star.png");
    package.files["pkg:/tap.ogg"] = fileBytes(assets + "/sounds/common/tap1.ogg");
    ASSERT_FALSE(package.files["pkg:/star.png"].empty());
    ASSERT_FALSE(package.files["pkg:/tap.ogg"].empty());

    headless::FileMedia media(&package);
    int w = 0, h = 0;
    EXPECT_TRUE(media.imageSize("pkg:/star.png", w, h));
    EXPECT_GT(w, 0);
    engine::AlphaMask mask;
    EXPECT_TRUE(media.loadImage("pkg:/star.png", mask));
    EXPECT_EQ(mask.width, w);
    EXPECT_GT(media.clipLength("pkg:/tap.ogg"), 0);
    EXPECT_LT(media.clipLength("pkg:/missing.ogg"), 0);

    sdl::MixerOptions options;
    options.driver = "dummy";
    options.files = &package;
    std::string error;
    auto mixer = sdl::MixerAudio::open(options, &error);
    // The image and clip-length checks have run by now, so a machine without a working mixer skips
    // just the playback part.
    if (!mixer) GTEST_SKIP() << error;
    engine::AudioClip clip{"common/tap1", 0.2f, "pkg:/tap.ogg", false};
    EXPECT_NE(mixer->play(clip, 1, false), 0u) << "the clip was not read through the file layer";
}

/// One file that may only be head-read, as a sprite is when start-up asks its size: a whole read
/// fails the test. It counts the bytes it hands out.
class HeadOnlyFile : public engine::FileSource {
public:
    std::string bytes;
    size_t given = 0;
    FileRead read(const std::string& path, size_t) override {
        // Records a failure without leaving the function, so the test goes on with an empty result
        // and the message names the path.
        ADD_FAILURE() << path << " was read whole for its size";
        return {};
    }
    FileRead readHead(const std::string&, size_t n) override {
        FileRead r;
        r.status = FileRead::Status::Ok;
        r.bytes = bytes.substr(0, n);
        // Adds up over calls, so several small reads count against the test's limit just as one
        // large read does.
        given += r.bytes.size();
        return r;
    }
};

TEST(RwFiles, AnImageSizeIsReadFromItsHeadAlone) {
    const std::string star =
        fileBytes(std::string(TIDEPOOL_TEST_ASSETS) + "/sprites/common/star.png");
    ASSERT_GT(star.size(), 1000u);
    engine::AlphaMask mask;
    ASSERT_TRUE(headless::FileMedia::pngAlpha(star, mask));

    std::string notIhdr = star.substr(0, 24);
    // A PNG opens with an 8-byte signature and a 4-byte chunk length, so the first chunk's type
    // sits at bytes 12 to 15. Width and height follow at 16 to 23, which is why 24 bytes are
    // enough and 23 are not.
    notIhdr.replace(12, 4, "IDAT");
    struct Case {
        const char* what;
        std::string bytes;
        bool sized;
    } cases[] = {
        {"the whole PNG", star, true},
        {"its first 24 bytes", star.substr(0, 24), true},
        {"a head cut short", star.substr(0, 23), false},
        {"a JPEG", std::string("\xff\xd8\xff\xe0") + std::string(60, '\0'), false},
        {"a PNG signature without IHDR first", notIhdr, false},
        {"nothing", "", false},
    };
    for (const Case& c : cases) {
        HeadOnlyFile file;
        file.bytes = c.bytes;
        headless::FileMedia media(&file);
        int w = 0, h = 0;
        EXPECT_EQ(media.imageSize("pkg:/star.png", w, h), c.sized) << c.what;
        EXPECT_LE(file.given, 24u) << c.what << ": more than the header was read";
        if (c.sized) {
            EXPECT_EQ(w, mask.width) << c.what;
            EXPECT_EQ(h, mask.height) << c.what;
        }
    }
}

}  // namespace
