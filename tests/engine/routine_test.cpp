// Routines: coroutines that wait seconds, frames, the end of the frame or a condition.
#include <gtest/gtest.h>

#include "testkit/testkit.h"

using engine::Routine;

namespace {

// Each step is logged as its name and the frame number, so a single comparison of steps checks
// both the order of the waits and the exact frame in which the routine went on.
struct Runner : engine::Script<Runner> {
    std::vector<std::string> steps;
    bool ready = false;
    int* alive = nullptr;  // counts live routine frames, to see that they are destroyed

    // Stands as a local inside a coroutine, so it counts up when the body starts and down when the
    // frame is destroyed, also when that happens in the middle of a wait. With a null counter it
    // does nothing.
    struct Guard {
        int* n;
        explicit Guard(int* c) : n(c) {
            if (n) ++*n;
        }
        ~Guard() {
            if (n) --*n;
        }
    };
    std::string at() { return "@" + std::to_string(engine().time().frameCount()); }

    // Passes through each kind of wait in turn and ends with a nested routine. At 60 frames a
    // second the 1.5 seconds end in frame 90, and the next-frame wait in 91.
    Routine timed() {
        Guard g(alive);
        steps.push_back("begin" + at());
        co_await engine::seconds(1.5);
        steps.push_back("seconds" + at());
        co_await engine::nextFrame();
        steps.push_back("next" + at());
        co_await engine::until([this] { return ready; });
        steps.push_back("until" + at());
        co_await child();
        steps.push_back("end" + at());
    }
    // Awaited by timed(), which goes on in the same frame in which this one ends: both "child
    // done" and "end" are logged in frame 124.
    Routine child() {
        steps.push_back("child" + at());
        co_await engine::seconds(0.5);
        steps.push_back("child done" + at());
    }
    Routine longWait() {
        Guard g(alive);
        co_await engine::seconds(10);
        steps.push_back("resumed");
    }
    // The flag belongs to the caller and is written after the wait, so it must outlive the
    // routine.
    Routine endOfFrame(bool* sawEnd) {
        co_await engine::endOfFrame();
        *sawEnd = true;
    }
};

}  // namespace

TEST(Routine, WaitsToTheExactFrame) {
    testkit::Game game(testkit::GameOptions::bare());
    auto& r = game.world().createObject("R").addComponent<Runner>();
    r.startRoutine(r.timed());
    EXPECT_EQ(r.steps, std::vector<std::string>{"begin@0"}) << "runs at once up to its first wait";
    game.advance(1.5);
    // These frames, up to 93, pass with ready still false and hold the routine at its condition.
    // The flag is set between frames, so frame 94 is the first that can see it.
    game.frames(3);
    r.ready = true;
    game.frame();
    game.advance(0.5);
    std::vector<std::string> want = {"begin@0",  "seconds@90",     "next@91", "until@94",
                                     "child@94", "child done@124", "end@124"};
    EXPECT_EQ(r.steps, want);
}

TEST(Routine, DestroyedOwnerIsNeverResumed) {
    testkit::Game game(testkit::GameOptions::bare());
    int alive = 0;
    auto& r = game.world().createObject("R").addComponent<Runner>();
    r.alive = &alive;
    r.startRoutine(r.longWait());
    EXPECT_EQ(alive, 1);
    game.world().destroy(r.gameObject());
    // The count is looked at only after a frame has run, since destroy() queues the object first.
    game.frame();
    EXPECT_EQ(alive, 0) << "the coroutine frame is destroyed with its owner";
    // Goes past the ten-second wait, when a routine still scheduled would have resumed.
    game.advance(11);
    EXPECT_EQ(game.engine().routines().count(), 0u);
}

TEST(Routine, DeactivationAndStopAllEndRoutines) {
    testkit::Game game(testkit::GameOptions::bare());
    int alive = 0;
    auto& r = game.world().createObject("R").addComponent<Runner>();
    r.alive = &alive;
    r.startRoutine(r.longWait());
    // Deactivation ends the routine at once: the guard is gone with no frame run in between.
    r.gameObject().setActive(false);
    EXPECT_EQ(alive, 0);
    r.gameObject().setActive(true);
    // Reactivation does not bring the old routine back, but a new one can be started, and its
    // handle tells when it has been stopped.
    auto h = r.startRoutine(r.longWait());
    EXPECT_TRUE(h.running());
    r.stopAllRoutines();
    EXPECT_FALSE(h.running());
    EXPECT_EQ(alive, 0);
    game.advance(11);
    EXPECT_TRUE(r.steps.empty());
}

TEST(Routine, EndOfFrameRunsAfterTheFrameIsBuilt) {
    testkit::Game game(testkit::GameOptions::bare());
    auto& r = game.world().createObject("R").addComponent<Runner>();
    bool sawEnd = false;
    r.startRoutine(r.endOfFrame(&sawEnd));
    EXPECT_FALSE(sawEnd);
    game.frame();
    EXPECT_TRUE(sawEnd);
}

namespace {

// Remembers how many items the last drawn frame had and what each capture would have written.
struct CountingRenderer : headless::OffscreenRenderer {
    int renders = 0;
    size_t lastItems = 0;
    std::vector<size_t> written;  // items of the frame each capture got; renders before it
    void render(const engine::DrawList& frame) override {
        ++renders;
        // Kept until the next render, because writePng() is given no frame and can only report the
        // one drawn last.
        lastItems = frame.items.size();
    }
    bool writePng(const std::string&) override {
        // SIZE_MAX marks a capture that came before anything was drawn; it cannot be mistaken for
        // a real number of items, not even for an empty frame's 0.
        written.push_back(renders == 0 ? SIZE_MAX : lastItems);
        return true;
    }
};

// Makes a sprite and asks for a capture within one frame, the request coming at the frame's end. A
// capture served from an earlier drawing would lack the sprite.
struct Capturer : engine::Script<Capturer> {
    Routine shoot() {
        co_await engine::nextFrame();
        auto& sr = world().createObject("Shown").addComponent<engine::SpriteRenderer>();
        engine::Sprite dot;
        dot.name = "test/dot";
        dot.width = dot.height = 10;
        sr.sprite = engine().assets().addSprite(dot);
        co_await engine::endOfFrame();
        engine().requestCapture("frame.png");
    }
};

}  // namespace

TEST(Routine, ACaptureAskedAtTheEndOfAFrameGetsThatFrameDrawn) {
    testkit::Game game(testkit::GameOptions::bare());
    auto renderer = std::make_unique<CountingRenderer>();
    // Taken before the move, because the backend owns the renderer from then on; the object itself
    // stays where it is.
    CountingRenderer& r = *renderer;
    game.backend().setRenderer(std::move(renderer));
    auto& c = game.world().createObject("C").addComponent<Capturer>();
    c.startRoutine(c.shoot());
    // The sprite and the request fall into the first frame; the two after it would add to renders
    // if frames were drawn without a capture.
    game.frames(3);
    EXPECT_EQ(r.written, std::vector<size_t>{1}) << "the frame with the new sprite, not an old one";
    EXPECT_EQ(r.renders, 1) << "frames without a capture stay undrawn on this backend";
    EXPECT_EQ(game.errorCount(), 0u);
}
