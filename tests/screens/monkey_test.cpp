// Every registered screen under the monkey, with every frame drawn: random taps, drags and back
// presses the way a child lets loose on a phone, so that the game and its drawing code run under
// the sanitizers through whatever that does. A screen may leave for another one; wherever it goes,
// nothing may fail that the screen's row below does not expect, the objects stay bounded and
// leaving the screen frees what it made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "activities/puzzles/memory_cards/memory_cards.h"
#include "platform/engine/routine.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/tween.h"
#include "promo/more_app.h"
#include "testkit/testkit.h"

namespace {

struct ScreenRun {
    std::string screen;
    /// Simulated seconds of play. Every frame is drawn, which costs nearly all of the run (in
    /// the sanitizer build one to three seconds of CPU for each), so each screen gets what its
    /// checks need; the soak plays every screen for ten minutes.
    double seconds = 10;
    /// Error and warning lines expected on this screen and those it leads to (a part of the text).
    std::vector<std::string> tolerated = {};
    /// The most objects alive at once beyond those the screen starts with.
    size_t growth = 300;
    /// An activity keeps the monkey off the back key, so that `check` finds the activity after
    /// the run.
    bool staysOnScreen = false;
    /// What the monkey must have done on this screen, looked at after the run.
    std::function<void(testkit::Game&)> check = {};
};

// The activities still to be built are refused from the menu with one line each.
const std::vector<std::string> kMenuRefusals = {"is not built yet"};

// How long the memory cards take to show and deal a level, and the celebration before the next.
constexpr double kCardsDealAndCelebration = 9.25 + 3;

const std::vector<ScreenRun>& table() {
    static const std::vector<ScreenRun> rows = {
        {.screen = "Loading", .tolerated = kMenuRefusals},
        {.screen = "MainScreeen", .tolerated = kMenuRefusals},
        {.screen = "LevelScreen", .tolerated = kMenuRefusals},
        {.screen = "Sample", .seconds = 20, .growth = 32},
        // An incoming call rings after 8 s and rings out 8 s later.
        {.screen = "CallingView",
         .seconds = 30,
         .growth = 19,
         .staysOnScreen = true,
         .check =
             [](testkit::Game& game) {
                 EXPECT_GT(game.logCount("Call End"), 0u);
                 EXPECT_GT(game.logCount("Called") + game.logCount("Call picked"), 0u);
             }},
        // The first deal takes 9.25 s.
        {.screen = "CardMatch",
         .seconds = 20,
         .growth = 10,
         .staysOnScreen = true,
         .check =
             [](testkit::Game& game) {
                 auto* cards = activities::CardManager::Instance;
                 ASSERT_NE(cards, nullptr);
                 EXPECT_GE(cards->count, 0);
                 EXPECT_LE(cards->count, 4);
                 EXPECT_GT(game.logCount("Touched"), 0u) << "the monkey reached the cards";
                 // Whatever the monkey left going, the table takes taps again once any deal is
                 // over.
                 game.advance(kCardsDealAndCelebration);
                 EXPECT_TRUE(cards->EnableTouch);
             }},
        // Every drag on the page leaves a stroke.
        {.screen = "ColoringMermaid", .growth = 4860, .staysOnScreen = true},
    };
    return rows;
}

ScreenRun rowFor(const std::string& screen) {
    for (const ScreenRun& row : table())
        if (row.screen == screen) return row;
    return {.screen = screen};
}

std::vector<std::string> registeredScreens() {
    testkit::Game game;
    return game.engine().screenNames();
}

struct Leftovers {
    size_t objects, tweens, calls, routines;
    bool operator==(const Leftovers&) const = default;
};

void PrintTo(const Leftovers& l, std::ostream* os) {
    *os << l.objects << " objects, " << l.tweens << " tweens, " << l.calls << " timed calls, "
        << l.routines << " routines";
}

// Delayed calls and sequences without an owner outlive a screen load on purpose; they are given
// the time to end.
constexpr double kSettle = 3;

/// Leaves for a screen with nothing on it, so that what stays was kept from before.
Leftovers leave(testkit::Game& game) {
    // The more-apps panel, once opened, is kept for the whole run on purpose.
    if (promo::OrvalisMoreApp* panel = promo::OrvalisMoreApp::instance)
        game.world().destroy(panel->gameObject());
    const char* empty = "MonkeyTestEmpty";
    if (!game.engine().hasScreen(empty)) game.engine().registerScreen(empty, [](engine::World&) {});
    game.loadScreen(empty);
    game.advance(kSettle);
    engine::Engine& e = game.engine();
    return {game.world().objectCount(), e.tweens().count(), e.scheduler().count(),
            e.routines().count()};
}

constexpr uint64_t kSeed = 5;

// What the way out may add over any screen at once: the exit popup, the more-apps panel (offline,
// so without tiles) and the grown-up gate.
constexpr size_t kOverlays = 60;

class ScreenMonkey : public ::testing::TestWithParam<std::string> {
protected:
    void run(double seconds) {
        const ScreenRun row = rowFor(GetParam());

        // What the screen keeps once left, without the monkey.
        Leftovers fresh;
        {
            testkit::Game game(testkit::GameOptions::seeded(kSeed));
            game.loadScreen(row.screen);
            fresh = leave(game);
        }

        testkit::GameOptions options = testkit::GameOptions::drawn(testkit::Frames::Every);
        options.seed = kSeed;
        testkit::Game game(options);
        ASSERT_TRUE(game.drawing()) << game.drawingError();
        game.loadScreen(row.screen);
        size_t start = game.world().objectCount();
        testkit::MonkeyReport r = testkit::runMonkey(game, seconds, kSeed, !row.staysOnScreen);

        auto unexpected = [&](const std::vector<std::string>& lines) {
            std::vector<std::string> out;
            for (const std::string& line : lines) {
                bool expected = false;
                for (const std::string& t : row.tolerated)
                    expected |= line.find(t) != std::string::npos;
                if (!expected) out.push_back(line);
            }
            return out;
        };
        EXPECT_EQ(unexpected(r.errorLines), std::vector<std::string>{});
        EXPECT_EQ(unexpected(r.warningLines), std::vector<std::string>{});
        EXPECT_LE(r.maxObjects, start + row.growth + kOverlays);
        // The mix comes to almost three taps a second; a run with far fewer barely played.
        EXPECT_GT(r.taps, seconds);
        if (row.staysOnScreen) {
            EXPECT_EQ(game.engine().activeScreen(), row.screen);
        }
        if (row.check) row.check(game);
        EXPECT_EQ(leave(game), fresh) << "left behind after the monkey";
    }
};

TEST(ScreenMonkeyTable, NamesOnlyRegisteredScreens) {
    testkit::Game game;
    for (const ScreenRun& row : table())
        EXPECT_TRUE(game.engine().hasScreen(row.screen)) << row.screen;
}

TEST_P(ScreenMonkey, PlaysWithoutSurprises) {
    run(rowFor(GetParam()).seconds);
}

// Ten minutes a screen: the longer the play, the rarer the paths it reaches. Too long for ./check,
// so it runs on request only, under a label of its own:
//   TIDEPOOL_SOAK=1 ctest --preset sanitize -L soak
TEST_P(ScreenMonkey, Soak) {
    if (!std::getenv("TIDEPOOL_SOAK")) GTEST_SKIP() << "set TIDEPOOL_SOAK to run the soak";
    run(600);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenMonkey, ::testing::ValuesIn(registeredScreens()),
                         [](const auto& info) { return info.param; });

}  // namespace
