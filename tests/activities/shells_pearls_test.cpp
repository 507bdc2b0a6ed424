// The shells and pearls played as a child plays them: small shells tapped open until one shows a
// pearl, the pearl tapped in time, the big shell cracked with seven taps, the find flying into
// the panel, five finds cheered and a new set; and the taps that must do nothing meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "activities/toys/shells_pearls/shells_pearls.h"
#include "platform/engine/collider.h"
#include "shell/data_manager.h"
#include "shell/hints.h"
#include "testkit/testkit.h"

using activities::SubPearlCS;
using activities::SubShellCS;
using activities::SubShellManager;
using engine::Vec2;
using engine::Vec3;

namespace {

// One step of the test clock. Times such as `opened + 2 - kFrame` look at the last frame before a
// change is due, and `opened + 2` at the frame that makes it, so both sides of the moment are
// pinned.
constexpr double kFrame = 1.0 / 60;

// The panel's niches as the screen lays them out.
const std::vector<Vec2> kNiches = {{-2.84f, 4}, {-1.42f, 4}, {0, 4}, {1.42f, 4}, {2.84f, 4}};

// Gives each test a freshly loaded screen and turns the child's actions into helpers that build on
// one another: a tap, an opening with a pearl, the big shell brought up, the seven cracks, the
// whole find. Those that play return the time of the tap that matters, and the tests measure the
// later steps from it.
class ShellsPearls : public ::testing::Test {
protected:
    testkit::Game game;
    double start = 0;

    void SetUp() override {
        game.loadScreen("SupShell");
        start = game.now();
        // A fatal failure here makes GoogleTest skip the test body, so the helpers can dereference
        // `Instance` without a check of their own.
        ASSERT_NE(SubShellManager::Instance, nullptr);
    }

    SubShellManager& manager() { return *SubShellManager::Instance; }
    int shellCount() { return static_cast<int>(manager().ShellsList.size()); }
    SubShellCS& shell(int i) {
        return *manager().ShellsList[static_cast<size_t>(i)]->getComponent<SubShellCS>();
    }
    Vec2 at(int i) { return shell(i).transform().position().xy(); }
    // The flag and the renderer must agree: a pearl counts as shown when the shell says so and the
    // picture is really on.
    bool showsPearl(int i) { return shell(i).isPearlVisiable && shell(i).sRPearl->enabled(); }
    engine::GameObject& slot(int i) { return *manager().PanelSprites[static_cast<size_t>(i)]; }
    const engine::Sprite* slotPicture(int i) {
        return slot(i).getComponent<engine::SpriteRenderer>()->sprite;
    }
    float darkness() { return manager().DarkBg->color.a; }
    bool gateOpen() { return shell::DataManager::instance->TouchedEnabled; }
    // Null once the hand is gone, which is how the tests tell that a tap has dismissed it.
    engine::GameObject* hand() { return shell::HintHelperCS::instance->HandHint.get(); }

    /// The big shell on show, or null.
    SubPearlCS* big() {
        // Looks through the world afresh at each call, because the big shell exists just for the
        // length of a find. Objects already marked destroyed are skipped, so a shell on its way
        // out does not count.
        SubPearlCS* found = nullptr;
        game.world().forEachObject([&](engine::GameObject& o) {
            if (auto* b = o.getComponent<SubPearlCS>(); b && !o.destroyed()) found = b;
        });
        return found;
    }

    // Takes a moment on the game's clock, not a duration. Frames spent on taps in between are
    // absorbed, so a chain of waits measured from one tap does not drift.
    void advanceTo(double t) { game.advance(t - game.now()); }
    /// Taps a point; returns the time of the frame that took the press.
    double tapAt(Vec2 p) {
        game.press(p);
        // The time is read between press and release. The release takes a frame of its own, so on
        // return the clock is already past the returned time, and delays must be counted from that
        // time and not from `now()`.
        double pressed = game.now();
        game.release();
        return pressed;
    }
    double tapShell(int i) { return tapAt(at(i)); }

    /// Taps shell `i` open, again and again as it closes, until it shows a pearl; returns the
    /// time of the opening tap.
    double openUntilPearl(int i) {
        // The limit turns endless bad luck into an error. At the two in ten chance tested below,
        // 200 openings without a pearl have a probability of about 0.8^200, or 4e-20.
        for (int tries = 0; tries < 200; ++tries) {
            double opened = tapShell(i);
            if (showsPearl(i)) return opened;
            // The shell has to close first: a tap on an open shell without a pearl does nothing,
            // so tapping sooner would waste the try.
            advanceTo(opened + 2);
        }
        // An exception, since GoogleTest's `ASSERT_` macros can't be used in a function that
        // returns a value.
        throw std::runtime_error("no pearl in 200 openings");
    }
    /// Brings a big shell up from shell `i` and waits until it takes taps; returns the time of
    /// the tap on the pearl.
    double bringBigShell(int i) {
        // Half a second after the opening is well inside the two seconds for which the pearl can
        // be tapped.
        advanceTo(openUntilPearl(i) + 0.5);
        double tapped = tapShell(i);
        // The big shell ignores taps until its one-second rise is over. Returning earlier would
        // make the first taps of `crackOpen` go uncounted.
        advanceTo(tapped + 1);
        return tapped;
    }
    /// Taps the big shell seven times; returns the time of the seventh tap.
    double crackOpen() {
        double last = 0;
        // Needs a big shell resting in the middle with no cracks yet. Each tap overwrites `last`,
        // so the seventh tap's time is what remains, and the later steps of a find are timed from
        // it.
        for (int k = 0; k < 7; ++k) last = tapAt({0, 0});
        return last;
    }
    /// A whole find, from the opening of shell `i` to the gate opening again; returns the time
    /// of the seventh tap.
    double findOne(int i = 0) {
        bringBigShell(i);
        double seventh = crackOpen();
        // Three seconds after the seventh tap the gate opens for the first four finds of a set.
        // After the fifth it stays closed for another second, so that find has to be played step
        // by step.
        advanceTo(seventh + 3);
        return seventh;
    }
};

// ---- The screen's start ----

TEST_F(ShellsPearls, TheScreenStartsWithThePromptAHandOnAShellAndAnEmptyPanel) {
    EXPECT_EQ(game.soundsPlayed().front(), "shells_pearls/hint");
    EXPECT_TRUE(gateOpen());
    EXPECT_EQ(shellCount(), 8);
    EXPECT_EQ(manager().objectCount, 0);
    EXPECT_FALSE(manager().isPearlShowing);
    EXPECT_FALSE(manager().HandHint);
    EXPECT_FLOAT_EQ(darkness(), 0);

    ASSERT_EQ(manager().PanelSpritesPosition.size(), kNiches.size());
    for (size_t i = 0; i < kNiches.size(); ++i) {
        EXPECT_NEAR((manager().PanelSpritesPosition[i] - kNiches[i]).length(), 0, 1e-5) << i;
        // An empty niche is a slot scaled down to nothing, so the scale tells whether a niche is
        // filled.
        EXPECT_EQ(slot(static_cast<int>(i)).transform().localScale, Vec3(0, 0, 0)) << i;
    }

    ASSERT_NE(hand(), nullptr);
    // The hand may point at any of the shells, so the test asks for a match with one of them and
    // not with a particular one.
    bool onAShell = false;
    for (int i = 0; i < shellCount(); ++i)
        onAShell |= (hand()->transform().position().xy() - at(i)).length() < 1e-5f;
    EXPECT_TRUE(onAShell);

    for (int i = 0; i < shellCount(); ++i) {
        EXPECT_FALSE(shell(i).shellOpen()) << i;
        EXPECT_FALSE(shell(i).sRPearl->enabled()) << i;
        EXPECT_TRUE(shell(i).isInvoking("ShellIdleAnim")) << i;
    }
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST(ShellsPearlsStart, TheFirstHandPointsAtARandomShellAndTheThingsAreShuffled) {
    std::set<int> pointedAt;
    std::set<std::vector<const engine::Sprite*>> orders;
    // Twelve seeded games stand in for chance. They must point at four or more different shells
    // and give ten or more different orders, which leaves room for a few repeats while a fixed
    // hand or a fixed order fails.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        testkit::Game game(testkit::GameOptions::seeded(seed));
        game.loadScreen("SupShell");
        SubShellManager& m = *SubShellManager::Instance;
        Vec2 hand = shell::HintHelperCS::instance->HandHint->transform().position().xy();
        for (size_t i = 0; i < m.ShellsList.size(); ++i)
            if ((m.ShellsList[i]->transform().position().xy() - hand).length() < 1e-5f)
                pointedAt.insert(static_cast<int>(i));
        ASSERT_EQ(m.shellObjSprites.size(), 10u);
        // The whole order is the set's key, so two games count as the same when all ten pictures
        // come in the same sequence.
        orders.insert(m.shellObjSprites);
    }
    EXPECT_GE(pointedAt.size(), 4u);
    EXPECT_GE(orders.size(), 10u);
}

TEST(ShellsPearlsStart, TheScreenOpensATouchGateThatAnotherScreenLeftClosed) {
    testkit::Game game;
    game.loadScreen("SupShell");
    // The gate belongs to the shell's data manager and not to the screen, so it is closed by hand
    // and the screen loaded again to see that loading opens it.
    shell::DataManager::instance->TouchedEnabled = false;
    game.loadScreen("SupShell");
    EXPECT_TRUE(shell::DataManager::instance->TouchedEnabled);
}

// ---- The small shells ----

TEST_F(ShellsPearls, EveryShellWobblesClosedEveryTwoToFiveSecondsButNotWhileItIsOpen) {
    std::vector<std::vector<double>> wobbles(static_cast<size_t>(shellCount()));
    std::vector<float> was(wobbles.size(), 0);
    auto watch = [&] {
        for (int i = 0; i < shellCount(); ++i) {
            engine::Animator& a = *shell(i).anim;
            // A shell in another state is given 1, the end of a clip, so that it can't look like a
            // wobble that has just begun.
            float t = a.currentState() == "ShellIdle" ? a.normalizedTime() : 1;
            // A clip's time grows while it plays, so a drop since the last frame means that it
            // started again: 0.98 followed by 0.01 is a new wobble.
            if (t < was[static_cast<size_t>(i)])
                wobbles[static_cast<size_t>(i)].push_back(game.now());
            was[static_cast<size_t>(i)] = t;
        }
    };
    for (game.frame(); game.now() < start + 120; game.frame()) watch();

    double shortest = 9, longest = 0;
    for (const auto& times : wobbles) {
        // With pauses of at most five seconds, two minutes hold about 24 wobbles even for the
        // slowest shell, so more than 20 is a sure minimum.
        ASSERT_GT(times.size(), 20u);
        for (size_t k = 1; k < times.size(); ++k) {
            shortest = std::min(shortest, times[k] - times[k - 1]);
            longest = std::max(longest, times[k] - times[k - 1]);
        }
    }
    // The first and third checks keep the pauses within two to five seconds, with a frame's
    // allowance above because a wobble is seen on the frame that plays it. The other two ask that
    // both ends are nearly reached, which a fixed or narrower pause would fail.
    EXPECT_GE(shortest, 2 - 1e-6);
    EXPECT_LT(shortest, 2.1);
    EXPECT_LE(longest, 5 + kFrame);
    EXPECT_GT(longest, 4.9);

    // Opened again the frame after it closes, shell 0 stays open for a minute: its wobbles
    // come due all the while, but an open shell does not play them.
    for (double until = game.now() + 60; game.now() < until;) {
        double opened = tapShell(0);
        // The half frame guards against rounding. The loop's last pass lands one frame before the
        // closing, where the shell must still be open, and the single frame after the loop lands
        // on the closing itself.
        while (game.now() < opened + 2 - 1.5 * kFrame) {
            game.frame();
            ASSERT_EQ(shell(0).anim->currentState(), "ShellOpen") << game.now() - opened;
        }
        game.frame();
        ASSERT_FALSE(shell(0).shellOpen());
    }
    // The wobble is still scheduled after a minute of being held open, so an open shell skips the
    // animation without losing its timer.
    EXPECT_TRUE(shell(0).isInvoking("ShellIdleAnim"));
}

TEST_F(ShellsPearls, ATappedShellOpensWithATapSoundForTwoSecondsThenClosesAndOpensAgain) {
    // Three rounds on one shell show that closing restores it fully; a state left over from one
    // opening would spoil the next.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        int taps = game.soundsPlayedStartingWith("common/tap");
        double opened = tapShell(3);
        EXPECT_EQ(hand(), nullptr);
        EXPECT_TRUE(shell(3).shellOpen());
        EXPECT_EQ(shell(3).anim->currentState(), "ShellOpen");
        EXPECT_EQ(shell(3).SRShell->sprite->name, "shells_pearls/shell_lilac_open");
        EXPECT_EQ(game.soundsPlayedStartingWith("common/tap"), taps + 1);

        advanceTo(opened + 2 - kFrame);
        EXPECT_TRUE(shell(3).shellOpen());
        advanceTo(opened + 2);
        EXPECT_FALSE(shell(3).shellOpen());
        EXPECT_FALSE(showsPearl(3));
        EXPECT_EQ(shell(3).anim->currentState(), "ShellIdle");
        // The animator's state changes on the closing frame, and the picture is checked one frame
        // later.
        game.frame();
        EXPECT_EQ(shell(3).SRShell->sprite->name, "shells_pearls/shell_lilac_closed");
    }
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(ShellsPearls, TwoOpeningsInTenShowAPearl) {
    int openings = 0, pearls = 0;
    while (openings < 800) {
        double first = game.now();
        for (int i = 0; i < shellCount(); ++i) {
            tapShell(i);
            // Read straight after the tap, while the shell is open; by the end of the round the
            // pearl is hidden again.
            pearls += showsPearl(i);
            ++openings;
        }
        // Left alone, every shell closes and hides its pearl.
        advanceTo(first + 2.5);
        for (int i = 0; i < shellCount(); ++i) ASSERT_FALSE(showsPearl(i) || shell(i).shellOpen());
    }
    // Of 800 openings, 160 pearls are expected, and the margin accepts from 132 to 188.
    EXPECT_NEAR(pearls / static_cast<double>(openings), 0.2, 0.035);
    EXPECT_EQ(big(), nullptr);
}

TEST_F(ShellsPearls, TapsOnAnOpenShellWithoutAPearlDoNothing) {
    double opened = 0;
    // Opens the shell again until it comes up without a pearl, since a tap on a pearl would bring
    // the big shell. Each pass first waits for the previous opening to close.
    do {
        advanceTo(opened + 2);
        opened = tapShell(5);
    } while (showsPearl(5));
    // The number of all sounds is compared, so neither a tap sound nor any other may be heard from
    // here on.
    size_t heard = game.soundsPlayed().size();
    // Early, midway and late taps. The last one is finished before the two seconds are up, so it
    // still meets an open shell.
    for (double t : {0.3, 1.0, 1.9}) {
        advanceTo(opened + t);
        tapShell(5);
    }
    EXPECT_EQ(game.soundsPlayed().size(), heard);
    EXPECT_EQ(big(), nullptr);
    EXPECT_FALSE(manager().isPearlShowing);
}

TEST_F(ShellsPearls, APearlLeftForTwoSecondsIsGoneAndTheNextTapOpensTheShellAgain) {
    double opened = openUntilPearl(2);
    advanceTo(opened + 2);
    EXPECT_FALSE(showsPearl(2));
    EXPECT_FALSE(shell(2).shellOpen());
    // This tap may show a new pearl by chance, so the test asks just that the shell opened and
    // that no big shell came from the old pearl.
    tapShell(2);
    EXPECT_EQ(big(), nullptr);
    EXPECT_TRUE(shell(2).shellOpen());
    EXPECT_FALSE(manager().isPearlShowing);
}

TEST_F(ShellsPearls, ShellsIgnoreTapsWhileTouchIsClosedOrUnderTheBackButton) {
    struct Case {
        const char* what;
        bool gateOpen;
        Vec2 shellAt;
    };
    // The back button is a 190-pixel circle 40 pixels in from the top left corner; its case
    // comes last, since its release opens the exit popup.
    const Vec2 backButton = {-3.6f + 135 / 150.f, 6.4f - 135 / 150.f};
    const Case cases[] = {{"touch closed", false, at(1)},
                          {"under the back button", true, backButton}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The shell is moved to the place being tested, so the press does land on it and what
        // stops the tap is the closed gate or the button above.
        shell(1).transform().setPosition({c.shellAt.x, c.shellAt.y, 0});
        shell::DataManager::instance->TouchedEnabled = c.gateOpen;
        size_t heard = game.soundsPlayed().size();
        game.press(c.shellAt);
        EXPECT_FALSE(shell(1).shellOpen());
        EXPECT_EQ(game.soundsPlayed().size(), heard);
        // The first tap that opens a shell takes the hand away, so a hand still there is further
        // proof that the press did not get through.
        EXPECT_NE(hand(), nullptr);
        game.release();
        // Opened again only after the release, so the whole tap of the first case happens with the
        // gate closed.
        shell::DataManager::instance->TouchedEnabled = true;
    }
}

// ---- The big shell ----

TEST_F(ShellsPearls, ThePearlBringsTheBigShellUpToTheMiddleOverADarkeningSea) {
    double opened = openUntilPearl(0);
    // Taken before the tap, because the tap hides the pearl and the big shell's starting point is
    // compared with this place.
    Vec2 pearlAt = shell(0).sRPearl->transform().position().xy();
    advanceTo(opened + 0.5);
    double tapped = tapShell(0);

    // The pearl goes back into its closed shell, and the big shell starts from where it was.
    EXPECT_FALSE(showsPearl(0));
    EXPECT_FALSE(shell(0).shellOpen());
    EXPECT_EQ(shell(0).anim->currentState(), "ShellIdle");
    EXPECT_TRUE(manager().isPearlShowing);
    ASSERT_NE(big(), nullptr);
    SubPearlCS& b = *big();
    EXPECT_TRUE(b.isAnimRunning);
    EXPECT_EQ(b.crackCount, 0);
    EXPECT_EQ(b.MidShell->sprite, b.PearlSpriteList[0]);
    EXPECT_FALSE(b.LeftShell->enabled());
    EXPECT_FALSE(b.RightShell->enabled());
    ASSERT_EQ(b.PearlSpriteList.size(), 7u);
    // Two frames on (the tap's and its release's) it has only just left the pearl.
    EXPECT_LT((b.transform().position().xy() - pearlAt).length(), 0.1f * pearlAt.length());
    EXPECT_LT(b.transform().localScale.x, 0.1f);

    advanceTo(tapped + 0.5);
    // Halfway through the rise, both the size and the darkness must lie between 50 and 90 percent
    // of their final 1 and 0.4. That shows them moving together, neither jumping to the end nor
    // lagging.
    EXPECT_GT(b.transform().localScale.x, 0.5f);
    EXPECT_LT(b.transform().localScale.x, 0.9f);
    EXPECT_GT(darkness(), 0.2f);
    EXPECT_LT(darkness(), 0.36f);

    // Taps on it on its way, and on the small shells, are ignored.
    size_t heard = game.soundsPlayed().size();
    tapAt(b.transform().position().xy());
    tapShell(7);
    EXPECT_EQ(b.crackCount, 0);
    EXPECT_FALSE(shell(7).shellOpen());
    EXPECT_EQ(game.soundsPlayed().size(), heard);

    advanceTo(tapped + 1 - kFrame);
    // The movement is finished one frame before the shell takes taps. `isAnimRunning` decides
    // that, not the position, so a shell that looks settled may still ignore a tap.
    EXPECT_TRUE(b.isAnimRunning);
    EXPECT_EQ(b.transform().position(), Vec3(0, 0, 0));
    EXPECT_EQ(b.transform().localScale, Vec3(1, 1, 0));
    EXPECT_FLOAT_EQ(darkness(), 0.4f);
    advanceTo(tapped + 1);
    EXPECT_FALSE(b.isAnimRunning);
    // Turns true when the hand is put on the big shell and marks it as used, so later big shells
    // of the same visit come without one.
    EXPECT_TRUE(manager().HandHint);
    ASSERT_NE(hand(), nullptr);
    EXPECT_EQ(hand()->transform().position(), Vec3(0, 0, 0));

    // The light behind it turns a degree a frame.
    float angle = b.Rays->transform().localEulerAngles.z;
    game.frames(10);
    EXPECT_FLOAT_EQ(b.Rays->transform().localEulerAngles.z, angle + 10);
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(ShellsPearls, SixTapsCrackTheBigShellStageByStageAndTheSeventhBreaksItInTwo) {
    bringBigShell(0);
    SubPearlCS& b = *big();
    // A reference that turns false once the object is destroyed. `b` is a plain C++ reference and
    // must not be used after that, so the last check goes through this one.
    engine::Ref<engine::GameObject> bigShell = &b.gameObject();
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        int cracks = game.soundsPlayedStartingWith("shells_pearls/crack_");
        tapAt({0.3f, -0.4f});
        EXPECT_EQ(b.crackCount, k);
        // The seven pictures run from the whole shell at 0 to the sixth crack at 6. The seventh
        // tap has no picture of its own and swaps the middle for the two halves.
        EXPECT_EQ(b.MidShell->sprite, b.PearlSpriteList[static_cast<size_t>(k)]);
        EXPECT_TRUE(b.MidShell->enabled());
        EXPECT_EQ(hand(), nullptr);
        EXPECT_EQ(game.soundsPlayedStartingWith("shells_pearls/crack_"), cracks + 1);
        EXPECT_TRUE(gateOpen());
    }

    double seventh = tapAt({0, 0});
    EXPECT_EQ(b.crackCount, 7);
    EXPECT_EQ(game.soundsPlayedStartingWith("shells_pearls/crack_"), 7);
    EXPECT_FALSE(b.MidShell->enabled());
    EXPECT_TRUE(b.LeftShell->enabled());
    EXPECT_TRUE(b.RightShell->enabled());
    // With its collider off, the broken shell can't be hit, so the count stays at seven.
    EXPECT_FALSE(b.gameObject().getComponent<engine::CircleCollider2D>()->enabled());
    EXPECT_FALSE(gateOpen());

    // An eighth tap finds nothing to crack.
    tapAt({0, 0});
    EXPECT_EQ(b.crackCount, 7);
    EXPECT_EQ(game.soundsPlayedStartingWith("shells_pearls/crack_"), 7);

    // The halves have finished parting one frame before `PearlHide` runs at one second. That call
    // then leaves the removal scheduled for a second later.
    advanceTo(seventh + 1 - kFrame);
    EXPECT_NEAR((b.LeftShell->transform().position() - Vec3(-2.59f, -1.73f, 0)).length(), 0, 1e-4);
    EXPECT_NEAR((b.RightShell->transform().position() - Vec3(2.59f, -1.73f, 0)).length(), 0, 1e-4);
    EXPECT_EQ(b.transform().position(), Vec3(0, 0, 0));
    advanceTo(seventh + 1);
    EXPECT_FALSE(b.isInvoking("PearlHide"));
    EXPECT_TRUE(b.isInvoking("objDestory"));
    advanceTo(seventh + 1.5);
    // The slide to x = -10 takes the second between `PearlHide` and the removal; halfway through
    // it the shell is already past -5.
    EXPECT_LT(b.transform().position().x, -5);
    EXPECT_FLOAT_EQ(b.transform().position().y, 0);
    advanceTo(seventh + 2 - kFrame);
    ASSERT_TRUE(bigShell);
    EXPECT_EQ(b.transform().position(), Vec3(-10, 0, 0));
    advanceTo(seventh + 2);
    EXPECT_FALSE(bigShell);
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(ShellsPearls, TheFindIsShownLargeThenFliesIntoTheFirstNicheAndTheShellsWakeUp) {
    bringBigShell(4);
    // Read before the cracking, so the test knows which picture the find must show: the first of
    // the shuffled set.
    const engine::Sprite* first = manager().shellObjSprites[0];
    int sparkles = game.soundsPlayedStartingWith("common/sparkle");
    double seventh = crackOpen();

    // The find is no separate object: the niche's own slot is brought to the middle, shown at full
    // size and sent back to its place.
    engine::GameObject& find = slot(0);
    EXPECT_EQ(slotPicture(0), first);
    EXPECT_EQ(find.transform().position(), Vec3(0, 0, 0));
    EXPECT_EQ(game.objectsNamed("EventParticle"), 1);
    EXPECT_EQ(game.soundsPlayedStartingWith("common/sparkle"), sparkles + 1);

    advanceTo(seventh + 1.5 - kFrame);
    EXPECT_EQ(find.transform().localScale, Vec3(1, 1, 1));
    EXPECT_EQ(find.transform().position(), Vec3(0, 0, 0));
    advanceTo(seventh + 1.5);
    EXPECT_GT(find.transform().position().y, 0.01f);

    // Its longer side becomes 1.5 in its niche.
    advanceTo(seventh + 2.5 - kFrame);
    Vec2 size = first->size();
    // One scale for both sides keeps the picture's shape. A picture of 3 by 2 would get 1.5 / 3 =
    // 0.5 and end up 1.5 by 1.
    float s = 1.5f / std::max(size.x, size.y);
    EXPECT_NEAR((find.transform().position().xy() - kNiches[0]).length(), 0, 1e-4);
    EXPECT_NEAR(find.transform().localScale.x, s, 1e-5);
    EXPECT_NEAR(find.transform().localScale.y, s, 1e-5);
    EXPECT_TRUE(manager().isPearlShowing);
    EXPECT_FLOAT_EQ(darkness(), 0.4f);

    advanceTo(seventh + 2.5);
    // The landing ends the show but not the wait. The flag clears at 2.5 s, while the gate opens
    // and the find is counted at 3 s, so code that relies on the flag alone would act half a
    // second early.
    EXPECT_FALSE(manager().isPearlShowing);
    EXPECT_EQ(game.soundsPlayedStartingWith("common/sparkle"), sparkles + 2);
    EXPECT_GE(game.objectsNamed("EventParticle"), 1);
    // The shells still wait for the gate.
    advanceTo(seventh + 2.7);
    tapShell(6);
    EXPECT_FALSE(shell(6).shellOpen());
    EXPECT_EQ(manager().objectCount, 0);

    advanceTo(seventh + 3 - kFrame);
    EXPECT_FALSE(gateOpen());
    advanceTo(seventh + 3);
    EXPECT_TRUE(gateOpen());
    EXPECT_EQ(manager().objectCount, 1);
    advanceTo(seventh + 3.5);
    EXPECT_FLOAT_EQ(darkness(), 0);
    tapShell(6);
    EXPECT_TRUE(shell(6).shellOpen());
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(ShellsPearls, OnlyTheFirstBigShellOfTheVisitGetsTheHand) {
    findOne(0);
    // Returns at the very moment when the first big shell got its hand, so a second hand would be
    // there to see.
    double tapped = bringBigShell(1);
    EXPECT_GE(game.now(), tapped + 1);
    EXPECT_FALSE(big()->isAnimRunning);
    EXPECT_EQ(hand(), nullptr);
}

// ---- Sets of five ----

TEST_F(ShellsPearls, FiveFindsFillThePanelInOrderThenACheerEmptiesItForANewSet) {
    // Copied now, because the list is shuffled again for the next set and the finds must be
    // compared with the order they were drawn from.
    const std::vector<const engine::Sprite*> set(manager().shellObjSprites.begin(),
                                                 manager().shellObjSprites.begin() + 5);
    double seventh = 0;
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        if (k < 4) {
            seventh = findOne(k);
            EXPECT_EQ(manager().objectCount, k + 1);
        } else {
            bringBigShell(k);
            seventh = crackOpen();
            // The fifth find stops one frame short of the three seconds: the next frame counts it
            // and starts the cheer, and the sparkle sounds must be counted before that.
            advanceTo(seventh + 3 - kFrame);
        }
        // All niches are checked after each find, so a new find may not disturb the earlier ones
        // or show up ahead of its turn.
        for (int j = 0; j <= k; ++j) {
            EXPECT_EQ(slotPicture(j), set[static_cast<size_t>(j)]) << j;
            EXPECT_NEAR(
                (slot(j).transform().position().xy() - kNiches[static_cast<size_t>(j)]).length(), 0,
                1e-4)
                << j;
            EXPECT_GT(slot(j).transform().localScale.x, 0.3f) << j;
        }
        for (int j = k + 1; j < 5; ++j) EXPECT_EQ(slot(j).transform().localScale, Vec3(0, 0, 0));
    }

    // The fifth: a cheer, the gate kept closed, the panel shrinking away.
    int sparkles = game.soundsPlayedStartingWith("common/sparkle");
    game.frame();
    EXPECT_EQ(manager().objectCount, 5);
    // After the fifth find the gate stays closed until `initLevel` runs a second later, so no
    // shell can be opened while the panel is being emptied.
    EXPECT_FALSE(gateOpen());
    EXPECT_EQ(game.objectsNamed("FullScreenParticle"), 1);
    EXPECT_EQ(game.soundsPlayedStartingWith("common/sparkle"), sparkles + 1);
    EXPECT_TRUE(manager().isInvoking("initLevel"));
    tapShell(7);
    EXPECT_FALSE(shell(7).shellOpen());

    advanceTo(seventh + 4 - kFrame);
    for (int j = 0; j < 5; ++j) EXPECT_NEAR(slot(j).transform().localScale.x, 0, 1e-5) << j;
    // The count goes back to zero with the new set and not with the shrinking, so the niches look
    // empty one frame before they can be filled again.
    EXPECT_EQ(manager().objectCount, 5);
    advanceTo(seventh + 4);
    EXPECT_EQ(manager().objectCount, 0);
    EXPECT_TRUE(gateOpen());
    // A copy is sorted, leaving the manager's order alone. `std::unique` finds equal neighbours
    // only, so without the sort a picture dealt twice could slip through.
    std::vector<const engine::Sprite*> all = manager().shellObjSprites;
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::unique(all.begin(), all.end()), all.end());
    EXPECT_EQ(all.size(), 10u);

    // The next find goes to the first niche again, with the new set's first picture.
    const engine::Sprite* next = manager().shellObjSprites[0];
    findOne(5);
    EXPECT_EQ(manager().objectCount, 1);
    EXPECT_EQ(slotPicture(0), next);
    EXPECT_GT(slot(0).transform().localScale.x, 0.3f);
    EXPECT_EQ(slot(1).transform().localScale, Vec3(0, 0, 0));
    EXPECT_EQ(game.errorCount(), 0u);
}

}  // namespace
