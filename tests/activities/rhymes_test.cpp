// The rhymes played as a child plays them: the next button tapped again and again through all
// eleven rhymes and round to the first, each song looping until then, taps that miss the button,
// the button's pulse and spin, the clock's hands and the wobbling letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "activities/creative/rhymes/rhymes.h"
#include "platform/engine/tween.h"
#include "shell/data_manager.h"
#include "testkit/testkit.h"

using activities::ABCDActionScript;
using activities::MermaidRhymesScript;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr double kFrame = 1.0 / 60;
const Vec2 kNext{0, -4.85f};
const Vec3 kPictureAt{0, 0.5f, 0};

struct Rhyme {
    const char* picture;
    const char* song;
};
const Rhyme kRhymes[11] = {
    {"Twinkle", "rhymes/song_twinkle"},
    {"Hickory", "rhymes/song_hickory"},
    {"RowBoat", "rhymes/song_row_boat"},
    {"Mary", "rhymes/song_mary"},
    {"LondonBridge", "rhymes/song_london"},
    {"ItsyBitsy", "rhymes/song_itsy_bitsy"},
    {"OldMacDonald", "rhymes/song_old_macdonald"},
    {"HotCrossBuns", "rhymes/song_hot_cross_buns"},
    {"AreYouSleeping", "rhymes/song_are_you_sleeping"},
    {"FarmerInTheDell", "rhymes/song_farmer_in_the_dell"},
    {"ABC", "rhymes/song_abc"},
};

class Rhymes : public ::testing::Test {
protected:
    testkit::Game game;

    void SetUp() override { game.loadScreen("MermaidRhymes"); }

    MermaidRhymesScript& script() { return *game.findComponent<MermaidRhymesScript>(); }
    engine::GameObject& button() { return *game.find("RhymesNextBtn"); }
    const std::vector<headless::PlayedSound>& played() {
        return game.backend().recorder().played();
    }
    /// The songs started so far, in order.
    std::vector<const headless::PlayedSound*> songs() {
        std::vector<const headless::PlayedSound*> out;
        for (const auto& s : played())
            if (s.clip.rfind("rhymes/song_", 0) == 0) out.push_back(&s);
        return out;
    }
    int taps() {
        int n = 0;
        for (const auto& s : played()) n += s.clip.rfind("common/tap", 0) == 0;
        return n;
    }
    int picturesShown() {
        int n = 0;
        game.world().forEachObject([&](engine::GameObject& o) {
            for (const Rhyme& r : kRhymes) n += !o.destroyed() && o.name == r.picture;
        });
        return n;
    }
    /// Taps the next button; returns the time of the frame that took the press.
    double tapNext() {
        game.press(kNext);
        double pressed = game.now();
        game.release();
        return pressed;
    }
    /// Taps on to the rhyme; returns the time of the last tap, from which the new picture's
    /// motions count (they move in the frame after it by a frame's time).
    double goTo(int rhyme) {
        double pressed = game.now();
        while (script().whichRhymes != rhyme) pressed = tapNext();
        return pressed;
    }
    void advanceTo(double t) { game.advance(t - game.now()); }
    float angle(const char* name) { return game.find(name)->transform().localEulerAngles.z; }
};

}  // namespace

TEST_F(Rhymes, StartsOnTheFirstRhymeWithItsSongLoopingAndTheMusicPaused) {
    // Come from the menu, whose music plays.
    game.loadScreen("LevelScreen");
    game.advance(0.5);
    auto bgm = [&] {
        for (const auto& s : played())
            if (s.clip == "common/music_loop") return s;
        return headless::PlayedSound{};
    };
    ASSERT_FALSE(bgm().clip.empty());
    ASSERT_FALSE(bgm().paused);
    game.loadScreen("MermaidRhymes");
    EXPECT_TRUE(bgm().paused);

    EXPECT_EQ(script().whichRhymes, 0);
    EXPECT_TRUE(game.logged("0"));
    ASSERT_FALSE(songs().empty());
    EXPECT_EQ(songs().back()->clip, kRhymes[0].song);
    EXPECT_TRUE(songs().back()->loop);
    EXPECT_FALSE(songs().back()->stopped);
    ASSERT_TRUE(script().cloned);
    EXPECT_EQ(script().cloned->name, "Twinkle");
    EXPECT_EQ(script().cloned->transform().position(), kPictureAt);
    EXPECT_EQ(script().btn_Next->sprite, script().NxtBtnImg[1]);
    EXPECT_EQ(script().btn_Next->sprite->name, "rhymes/thumb_1");
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(Rhymes, TheNextButtonGoesThroughAllElevenAndFromTheLastBackToTheFirst) {
    for (int k = 1; k <= 12; ++k) {
        const int now = k % 11, following = (now + 1) % 11;
        SCOPED_TRACE(now);
        tapNext();
        game.frame();
        EXPECT_EQ(script().whichRhymes, now);
        EXPECT_TRUE(game.logged(std::to_string(now)));
        EXPECT_EQ(taps(), k);
        EXPECT_EQ(script().tapObj.get(), &button());

        // The thumbnail shows the rhyme to come: on the last one, the first.
        EXPECT_EQ(script().btn_Next->sprite, script().NxtBtnImg[static_cast<size_t>(following)]);
        EXPECT_EQ(script().btn_Next->sprite->name, "rhymes/thumb_" + std::to_string(following));

        // One song plays, the new one, looping; the old one stopped with the tap.
        const auto list = songs();
        ASSERT_EQ(list.size(), static_cast<size_t>(k + 1));
        EXPECT_EQ(list.back()->clip, kRhymes[now].song);
        EXPECT_TRUE(list.back()->loop);
        EXPECT_FALSE(list.back()->stopped);
        EXPECT_TRUE(list[list.size() - 2]->stopped);
        EXPECT_NEAR(list[list.size() - 2]->stoppedAt, list.back()->startedAt, 1e-9);

        // The old picture is gone and the new one stands where pictures stand.
        EXPECT_EQ(picturesShown(), 1);
        ASSERT_TRUE(script().cloned);
        EXPECT_EQ(script().cloned->name, kRhymes[now].picture);
        EXPECT_EQ(script().cloned->transform().position(), kPictureAt);
        EXPECT_EQ(script().cloned->transform().localEulerAngles, Vec3{});
        game.advance(0.5);
    }
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(Rhymes, ASongLoopsOnUntilTheNextTap) {
    game.advance(120);
    ASSERT_EQ(songs().size(), 1u);
    EXPECT_FALSE(songs()[0]->stopped);
    EXPECT_TRUE(game.backend().recorder().playing(songs()[0]->voice));
    tapNext();
    EXPECT_TRUE(songs()[0]->stopped);
    EXPECT_NEAR(songs()[0]->stoppedAt, songs()[1]->startedAt, 1e-9);
}

TEST_F(Rhymes, TapsThatMissTheButtonOrComeWhileTouchIsClosedDoNothing) {
    // The picture, its corners, the mermaid, the sand beside the button, just outside its rim.
    for (Vec2 p : {Vec2{0, 0.5f}, Vec2{-3, 4.5f}, Vec2{3, -3.5f}, Vec2{-2.6f, -5.2f},
                   Vec2{2.6f, -5.2f}, kNext + Vec2{0, 1.05f}, kNext + Vec2{1.05f, 0}}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        game.tap(p);
    }
    shell::DataManager::instance->TouchedEnabled = false;
    tapNext();
    shell::DataManager::instance->TouchedEnabled = true;
    game.advance(0.5);

    EXPECT_EQ(script().whichRhymes, 0);
    EXPECT_EQ(taps(), 0);
    EXPECT_EQ(songs().size(), 1u);
    EXPECT_EQ(script().cloned->name, "Twinkle");
    EXPECT_FALSE(script().tapObj);

    // The edge of the button still counts.
    game.tap(kNext + Vec2{0.95f, 0});
    EXPECT_EQ(script().whichRhymes, 1);
}

TEST_F(Rhymes, TheButtonPulsesForeverAndEachTapSpinsItOneWholeTurn) {
    auto scale = [&] { return button().transform().localScale.x; };
    // Down to 0.8 in half a second, back in the next, over and over.
    float lowest = 1, highest = 0;
    for (double t = 30; t < 31; t += kFrame) {
        advanceTo(t);
        lowest = std::min(lowest, scale());
        highest = std::max(highest, scale());
    }
    EXPECT_NEAR(lowest, 0.8f, 1e-3);
    EXPECT_NEAR(highest, 1.f, 1e-3);
    EXPECT_EQ(button().transform().localScale.y, button().transform().localScale.x);

    // A turn clockwise at an even pace, over in 0.2 s.
    const double at = tapNext();
    advanceTo(at + 0.1 - kFrame);
    EXPECT_NEAR(angle("RhymesNextBtn"), -180, 1e-3);
    advanceTo(at + 0.2 - kFrame);
    EXPECT_NEAR(angle("RhymesNextBtn"), -360, 1e-3);

    // A tap in the middle of a turn finishes it first: the button ends upright all the same.
    const double again = tapNext();
    advanceTo(again + 0.1);
    tapNext();
    game.advance(0.5);
    EXPECT_NEAR(std::fmod(angle("RhymesNextBtn"), 360.f), 0, 1e-3);
    EXPECT_NEAR(angle("RhymesNextBtn"), -1080, 1e-3);
    EXPECT_EQ(script().whichRhymes, 3);
}

TEST_F(Rhymes, TheClockHandsTurnClockwiseInTwoMinutesOneMinuteAndTenSeconds) {
    const size_t tweensElsewhere = game.engine().tweens().count();
    const double t0 = goTo(1);
    struct Hand {
        const char* name;
        float start;
        double turn;
    };
    struct Check {
        double at;
        const Hand* hand;
    };
    // A quarter into the first turn of each, then a quarter into its third: round and round.
    const Hand hands[] = {{"hours", -30, 120}, {"minute", 0, 60}, {"second", 0, 10}};
    std::vector<Check> checks;
    for (const Hand& h : hands)
        for (double turns : {0.25, 2.25}) checks.push_back({turns * h.turn, &h});
    std::sort(checks.begin(), checks.end(),
              [](const Check& a, const Check& b) { return a.at < b.at; });
    for (const Check& c : checks) {
        SCOPED_TRACE(testing::Message() << c.hand->name << " at " << c.at);
        advanceTo(t0 + c.at);
        ASSERT_NE(game.find(c.hand->name), nullptr);
        EXPECT_NEAR(angle(c.hand->name), c.hand->start - 90, 0.01);
    }

    // Gone with the clock: nothing of its turning is left once the next rhyme is up.
    tapNext();
    game.advance(0.5);
    EXPECT_EQ(game.find("second"), nullptr);
    EXPECT_EQ(game.engine().tweens().count(), tweensElsewhere);
}

TEST_F(Rhymes, TheLettersWobbleOutOfStepAndAreHomeAtTheEndOfEveryCycle) {
    goTo(9);
    // In the frame of the tap the letters stand at home; they set off in the next.
    game.press(kNext);
    const double t0 = game.now();
    auto& abc = *game.findComponent<ABCDActionScript>();
    ASSERT_EQ(abc.sprtABCD.size(), 26u);
    std::vector<Vec3> homes;
    for (const auto& letter : abc.sprtABCD) homes.push_back(letter->transform().position());
    game.release();
    auto offset = [&](size_t j) { return abc.sprtABCD[j]->transform().position() - homes[j]; };

    // The default easing (out-quad) puts three quarters of the way at half time.
    struct Case {
        size_t letter;
        double at;
        Vec3 expected;
    };
    std::vector<Case> cases = {
        {0, 0.5, {-0.0375f, 0.075f, 0}},
        {0, 1.0, {-0.05f, 0.1f, 0}},
        {0, 2.1, {}},
        {0, 4.2, {}},
        {0, 21.0, {}},
        {1, 0.65, {0.075f, -0.0375f, 0}},
        {1, 1.3, {0.1f, -0.05f, 0}},
        {1, 2.3, {}},
        {1, 23.0, {}},
        {24, 1.0, {-0.05f, 0.1f, 0}},
        {25, 1.3, {0.1f, -0.05f, 0}},
        {25, 4.6, {}},
    };
    // In the order they come, since time only goes forward.
    std::sort(cases.begin(), cases.end(), [](const Case& a, const Case& b) { return a.at < b.at; });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "letter " << c.letter << " at " << c.at);
        advanceTo(t0 + c.at);
        EXPECT_NEAR((offset(c.letter) - c.expected).length(), 0, 1e-4);
        EXPECT_EQ(abc.sprtABCD[c.letter]->transform().position().z, 0);
    }
    // Neighbours never move in step: half way out, letter 0 is up and letter 1 is down.
    advanceTo(t0 + 21.5);
    EXPECT_GT(offset(0).y, 0);
    EXPECT_LT(offset(1).y, 0);
}

TEST_F(Rhymes, ARhymeNumberTheScreenDoesNotHaveIsReportedNotPlayed) {
    script().whichRhymes = 41;
    tapNext();
    EXPECT_TRUE(game.logged("42"));
    EXPECT_EQ(game.errorCount(), 1u);
    EXPECT_EQ(songs().size(), 1u);
    EXPECT_EQ(script().cloned->name, "Twinkle");
}
