// The pop-it played as a child plays it: bubbles popped by taps and by fast swipes, the presses it
// must ignore, the hint and its voice, the fade-out, celebration and reload into the next design,
// and the design number the device keeps from visit to visit and from run to run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "activities/toys/popit/popit.h"
#include "ads/google_ads.h"
#include "platform/engine/collider.h"
#include "platform/services/services.h"
#include "shell/data_manager.h"
#include "shell/services.h"
#include "testkit/scripted_ads.h"
#include "testkit/testkit.h"

using activities::PopitManager;
using activities::PopitPop;
using engine::Color;
using engine::Vec2;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kBubbles = 16;

class Popit : public ::testing::Test {
protected:
    testkit::Game game;
    double start = 0;

    void SetUp() override { load(); }

    /// Loads the screen as a new visit does; `start` is then the time of the frame its
    /// objects started in, as the log and the sound recorder stamp it.
    void load() {
        game.loadScreen("Popit");
        start = game.now();
        ASSERT_EQ(manager().Pop.size(), static_cast<size_t>(kBubbles));
    }

    PopitManager& manager() { return *game.world().findInScreen<PopitManager>("PopitManager"); }
    PopitPop& bubble(int i) { return *manager().Pop[static_cast<size_t>(i)]; }
    Vec2 at(int i) { return bubble(i).transform().position().xy(); }
    /// A point given from the middle of the bubbles.
    Vec2 fromMiddle(Vec2 offset) { return at(0) + offset; }
    engine::SpriteRenderer& dome(int i) {
        return *bubble(i).FrontPop->getComponent<engine::SpriteRenderer>();
    }
    engine::SpriteRenderer& base(int i) { return *bubble(i).BackPopColor; }
    std::set<int> popped() {
        std::set<int> out;
        for (int i = 0; i < kBubbles; ++i)
            if (bubble(i).isObjPoped()) out.insert(i);
        return out;
    }
    shell::DataManager& state() { return *shell::DataManager::instance; }
    int stored() { return game.engine().settings().getInt("CurrentPopitLevel", -1); }

    int logged(const std::string& text) {
        const auto& lines = game.log();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const auto& l) { return l.text == text; }));
    }
    double loggedAt(const std::string& text) {
        for (const auto& l : game.log())
            if (l.text == text) return l.time;
        return -1;
    }
    /// When the clips of a name starting with `prefix` started, in order, on the log's clock.
    /// The recorder's clock is stepped at the end of each frame, so it stamps a sound with the
    /// time of the frame before.
    std::vector<double> playedAt(const std::string& prefix) {
        std::vector<double> out;
        for (const auto& s : game.backend().recorder().played())
            if (s.clip.starts_with(prefix)) out.push_back(s.startedAt + kFrame);
        return out;
    }
    void advanceTo(double t) { game.advance(t - game.now()); }

    /// Taps bubble `i` where it lies; returns the time of the frame that took the press.
    double tapBubble(int i) {
        game.press(at(i));
        double pressed = game.now();
        game.release();
        return pressed;
    }
    /// Pops every bubble left with a tap; returns the time of the frame of the last pop.
    double popAll() {
        double last = 0;
        for (int i = 0; i < kBubbles; ++i)
            if (!bubble(i).isObjPoped()) last = tapBubble(i);
        return last;
    }
};

void expectTimes(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << i;
}

bool sameColour(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f &&
           std::abs(a.b - b.b) < 1e-5f && std::abs(a.a - b.a) < 1e-5f;
}

}  // namespace

TEST_F(Popit, TwelveDesignsEachColourEveryBubbleOfTheToy) {
    ASSERT_GE(manager().PopColor.size(), 12u);
    std::set<const engine::Sprite*> bodies;
    for (const auto& design : manager().PopColor) {
        bodies.insert(design.sp);
        EXPECT_EQ(design.PopColor.size(), static_cast<size_t>(kBubbles)) << design.sp->name;
    }
    EXPECT_EQ(bodies.size(), manager().PopColor.size());
    for (int i = 0; i < kBubbles; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(bubble(i).isPopped);
        EXPECT_NE(bubble(i).gameObject().getComponent<engine::Collider2D>(), nullptr);
        EXPECT_EQ(bubble(i).FrontPop->transform().parent(), &bubble(i).gameObject());
        EXPECT_EQ(dome(i).color.a, 1);
        // A finger may land anywhere on a bubble: no two bubbles share a point.
        for (int j = 0; j < i; ++j) EXPECT_GE((at(i) - at(j)).length(), 1.0f) << j;
    }
    EXPECT_EQ(game.errorCount(), 0u);
}

// The stored number is the design of the last load; each load takes the next, after 12 the first.
struct StoredCase {
    bool stored;
    int value;
    int design;
};

TEST_F(Popit, EachLoadTakesTheDesignAfterTheStoredOneAndStoresIt) {
    const StoredCase cases[] = {{false, 0, 1},  {true, 0, 1},  {true, 1, 2},  {true, 6, 7},
                                {true, 11, 12}, {true, 12, 1}, {true, 30, 1}, {true, -4, 1}};
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << " " << c.value);
        auto& settings = game.engine().settings();
        if (c.stored)
            settings.setInt("CurrentPopitLevel", c.value);
        else
            settings.deleteKey("CurrentPopitLevel");
        load();
        EXPECT_EQ(manager().CurrentLevelIndex, c.design);
        EXPECT_EQ(stored(), c.design);

        const activities::Popit_Level& design = manager().PopColor[c.design - 1];
        EXPECT_EQ(manager().PopToyImage->sprite, design.sp);
        for (int i = 0; i < kBubbles; ++i) {
            Color want = design.PopColor[static_cast<size_t>(i)];
            want.a = 1;
            EXPECT_TRUE(sameColour(base(i).color, want)) << i;
        }
    }
}

TEST_F(Popit, DesignsRunOneToTwelveAndRoundAgainOverVisits) {
    std::vector<int> seen{manager().CurrentLevelIndex};
    for (int visit = 0; visit < 12; ++visit) {
        load();
        seen.push_back(manager().CurrentLevelIndex);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1}));
}

TEST(PopitOnTheDevice, TheNextRunOfTheAppGoesOnFromTheLastVisitsDesign) {
    // Holds the device's data folder while one run of the app ends and the next begins.
    testkit::Game device(testkit::GameOptions::bare());
    testkit::GameOptions onDevice;
    onDevice.dataDir = device.dataDir();
    auto designOnVisit = [](testkit::Game& run) {
        run.loadScreen("Popit");
        return run.world().findInScreen<PopitManager>("PopitManager")->CurrentLevelIndex;
    };
    {
        testkit::Game run(onDevice);
        EXPECT_EQ(designOnVisit(run), 1);
        EXPECT_EQ(designOnVisit(run), 2);
    }
    testkit::Game next(onDevice);
    EXPECT_EQ(designOnVisit(next), 3);
}

TEST_F(Popit, ATapPopsTheBubbleWithAPuffAndAPopOnce) {
    advanceTo(start + 2);
    double pressed = tapBubble(7);
    EXPECT_EQ(popped(), (std::set<int>{7}));
    EXPECT_EQ(loggedAt("Entered"), pressed);
    EXPECT_EQ(dome(7).color.a, 0);
    EXPECT_EQ(dome(8).color.a, 1);
    // The base keeps its colour: the bubble now shows pressed in.
    EXPECT_EQ(base(7).color.a, 1);
    expectTimes(playedAt("popit/pop"), {pressed});
    engine::GameObject* puff = game.world().findInScreen("PopPuff");
    ASSERT_NE(puff, nullptr);
    EXPECT_LT((puff->transform().position().xy() - at(7)).length(), 1e-4f);
    EXPECT_EQ(puff->transform().localEulerAngles.z, 0);

    // A popped bubble stays popped: pressing it again does nothing.
    tapBubble(7);
    game.press(at(7));
    game.moveTo(at(7) + Vec2{0.2f, 0});
    game.release();
    EXPECT_EQ(logged("Entered"), 1);
    EXPECT_EQ(playedAt("popit/pop").size(), 1u);

    // A pointer resting on a bubble gets no enter when it presses there (a mouse, or a finger
    // landing where the last one lifted); the press pops the bubble all the same.
    game.moveTo(at(9));
    game.frames(2);
    EXPECT_FALSE(bubble(9).isPopped);
    game.press(at(9));
    EXPECT_TRUE(bubble(9).isPopped);
    game.release();
    EXPECT_EQ(logged("Entered"), 2);
}

// A fast swipe: the finger lands on the first point and reaches each next one a frame later, far
// more than a bubble's width a frame. Points are given from the middle bubble (bubble 0); the
// bubbles are numbered as the toy lists them: 0 the middle, 1-5 the inner ring from the top
// round to the left, 6-10 out along the same rays, 11-15 between the rays from the upper left.
struct Swipe {
    const char* name;
    std::vector<Vec2> way;
    std::set<int> pops;
};

TEST_F(Popit, EveryBubbleAFastSwipeCrossesPopsOnce) {
    const Swipe swipes[] = {
        {"across the middle", {{-3.3f, 0.1f}, {3.3f, 0.1f}}, {0, 2, 5}},
        {"up the middle", {{0, -3.2f}, {0, 3.2f}}, {13, 0, 1, 6}},
        {"a diagonal", {{-2.6f, -2.75f}, {2.6f, 2.45f}}, {8, 3, 0, 5, 15}},
        {"a zigzag over the lower half",
         {{-2.6f, -1.7f}, {2.6f, -1.7f}, {2.6f, -0.6f}, {-2.6f, -0.6f}},
         {8, 13, 9, 14, 4, 3, 12}},
        {"landing on a bubble", {{-2.016f, 0.655f}, {2.016f, 0.655f}}, {7, 2, 1, 5, 10}},
        {"to and fro along a row",
         {{-3.3f, 0.1f}, {3.3f, 0.1f}, {-3.3f, 0.1f}, {3.3f, 0.1f}},
         {0, 2, 5}},
        {"round the outside", {{-3.0f, -2.6f}, {3.0f, -2.6f}, {3.0f, 3.2f}}, {}},
    };
    for (const Swipe& s : swipes) {
        SCOPED_TRACE(s.name);
        load();
        int entered = logged("Entered");
        size_t sounds = playedAt("popit/pop").size();
        game.press(fromMiddle(s.way[0]));
        for (size_t i = 1; i < s.way.size(); ++i) game.moveTo(fromMiddle(s.way[i]));
        game.release();
        EXPECT_EQ(popped(), s.pops);
        EXPECT_EQ(logged("Entered") - entered, static_cast<int>(s.pops.size()));
        EXPECT_EQ(playedAt("popit/pop").size() - sounds, s.pops.size());
        for (int i : s.pops) EXPECT_EQ(dome(i).color.a, 0) << i;
    }
}

TEST_F(Popit, PressesItMustIgnore) {
    // A pointer that moves over the toy without pressing (a mouse on the desktop).
    game.moveTo(fromMiddle({-3.3f, 0.1f}));
    game.moveTo(fromMiddle({3.3f, 0.1f}));
    game.moveTo(at(6));
    game.frames(2);
    EXPECT_TRUE(popped().empty());

    // Presses that land on an interface widget over the toy: the exit popup's shade and card,
    // away from its buttons.
    game.back();
    game.advance(2);
    ASSERT_TRUE(state().isExitPopOpen);
    game.tap(at(6));
    game.press(fromMiddle({-3.3f, 0.1f}));
    game.moveTo(fromMiddle({3.3f, 0.1f}));
    game.release();
    EXPECT_TRUE(popped().empty());
    EXPECT_TRUE(state().isExitPopOpen);

    // The touch gate closed.
    load();
    shell::disableTouch();
    game.tap(at(0));
    EXPECT_TRUE(popped().empty());
    EXPECT_EQ(logged("Entered"), 0);

    // A gate left closed by another screen is opened as the toy comes up.
    load();
    game.tap(at(0));
    EXPECT_EQ(popped(), (std::set<int>{0}));
}

TEST_F(Popit, TheHandPressesABubbleAndTheVoiceFollowsAfterOneAndAHalfSeconds) {
    ASSERT_TRUE(manager().PressHint);
    Vec2 hand = manager().PressHint->transform().position().xy();
    int under = -1;
    for (int i = 0; i < kBubbles; ++i)
        if ((at(i) - hand).length() < 1e-4f) under = i;
    EXPECT_GE(under, 0);
    EXPECT_TRUE(manager().isInvoking("HintSound"));

    advanceTo(start + 1.5 - kFrame);
    EXPECT_TRUE(playedAt("popit/hint").empty());
    game.frame();
    expectTimes(playedAt("popit/hint"), {start + 1.5});

    // The first pop ends the hint for this visit of the menu.
    advanceTo(start + 3);
    tapBubble(under == 0 ? 1 : 0);
    EXPECT_FALSE(state().isHintShow);
    EXPECT_FALSE(manager().PressHint);
    EXPECT_EQ(game.objectsNamed("HandHint"), 0);
}

TEST_F(Popit, AFirstPopWithinOneAndAHalfSecondsSilencesTheVoice) {
    advanceTo(start + 1.0);
    tapBubble(4);
    EXPECT_EQ(game.objectsNamed("HandHint"), 0);
    advanceTo(start + 3);
    EXPECT_TRUE(playedAt("popit/hint").empty());
}

TEST_F(Popit, WithTheHintOverTheToyComesUpWithNoHandAndNoVoice) {
    state().isHintShow = false;
    load();
    EXPECT_FALSE(manager().PressHint);
    EXPECT_FALSE(manager().isInvoking("HintSound"));
    advanceTo(start + 3);
    EXPECT_EQ(game.objectsNamed("HandHint"), 0);
    EXPECT_TRUE(playedAt("popit/hint").empty());
}

TEST_F(Popit, TheLastPopFadesTheToyCelebratesAndReloadsTheNextDesignFourSecondsLater) {
    int design = manager().CurrentLevelIndex;
    double last = popAll();
    EXPECT_EQ(loggedAt("ALL POPPED"), last);
    EXPECT_TRUE(manager().isLevelComplte);
    expectTimes(playedAt("popit/all_popped"), {last});
    engine::GameObject* party = game.world().findInScreen("FullScreenParticle");
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->transform().position().length(), 0);

    // Front, bases and domes fade out over 1 s.
    advanceTo(last + 0.5);
    float front = manager().PopitToyFront->color.a;
    EXPECT_GT(front, 0);
    EXPECT_LT(front, 1);
    EXPECT_FLOAT_EQ(base(3).color.a, front);
    advanceTo(last + 1 - 2 * kFrame);
    EXPECT_GT(manager().PopitToyFront->color.a, 0);
    game.frame();
    EXPECT_EQ(manager().PopitToyFront->color.a, 0);
    for (int i = 0; i < kBubbles; ++i) {
        EXPECT_EQ(base(i).color.a, 0) << i;
        EXPECT_EQ(dome(i).color.a, 0) << i;
    }
    // Praise (when the service's draw is not one of its silences) comes 1 s after the last pop.
    for (double t : playedAt("common/praise")) EXPECT_NEAR(t, last + 1, 1e-6);

    // 3 s after the last pop everything fades back in, the bases white.
    advanceTo(last + 3 - kFrame);
    EXPECT_EQ(manager().PopitToyFront->color.a, 0);
    game.frame();
    EXPECT_GT(manager().PopitToyFront->color.a, 0);
    EXPECT_TRUE(sameColour(base(5).color, {1, 1, 1, base(5).color.a}));
    advanceTo(last + 4 - kFrame);
    EXPECT_EQ(manager().PopitToyFront->color.a, 1);
    for (int i = 0; i < kBubbles; ++i) {
        EXPECT_TRUE(sameColour(base(i).color, Color::white())) << i;
        EXPECT_EQ(dome(i).color.a, 1) << i;
    }
    EXPECT_EQ(logged("ALL POPPED"), 1);
    EXPECT_EQ(logged("screen Popit"), 1);

    // In the frame 4 s after the last pop the screen loads again, with the next design, every
    // bubble up, and no hint: the pops ended it.
    game.frame();
    EXPECT_EQ(logged("screen Popit"), 2);
    game.frame();
    EXPECT_EQ(manager().CurrentLevelIndex, design + 1);
    EXPECT_FALSE(manager().isLevelComplte);
    EXPECT_TRUE(popped().empty());
    EXPECT_FALSE(manager().PressHint);
    EXPECT_EQ(logged("ALL POPPED"), 1);
    EXPECT_EQ(playedAt("popit/all_popped").size(), 1u);
}

TEST_F(Popit, ASwipeThatPopsTheLastBubblesStartsOneCompletion) {
    for (int i = 0; i < kBubbles; ++i)
        if (i != 0 && i != 2 && i != 5) tapBubble(i);
    EXPECT_EQ(logged("ALL POPPED"), 0);
    game.press(fromMiddle({-3.3f, 0.1f}));
    game.moveTo(fromMiddle({3.3f, 0.1f}));
    double swiped = game.now();
    game.moveTo(fromMiddle({-3.3f, 0.1f}));
    game.release();
    EXPECT_EQ(loggedAt("ALL POPPED"), swiped);
    game.advance(3.9);
    EXPECT_EQ(logged("ALL POPPED"), 1);
    EXPECT_EQ(game.objectsNamed("FullScreenParticle"), 1);
}

TEST_F(Popit, BackFromTheMenuAfterAToyShowsTheNextDesignWithTheHandAgain) {
    int design = manager().CurrentLevelIndex;
    double last = popAll();
    advanceTo(last + 4);
    game.frame();
    ASSERT_EQ(manager().CurrentLevelIndex, design + 1);

    game.loadScreen("LevelScreen");
    EXPECT_TRUE(state().isHintShow);
    load();
    EXPECT_EQ(manager().CurrentLevelIndex, design + 2);
    EXPECT_TRUE(manager().PressHint);
}

TEST_F(Popit, TheBannerStaysUpWhileTheToyPlaysAndReloads) {
    auto net = std::make_shared<testkit::ScriptedAdNetwork>();
    services::current().ads = net;
    load();
    game.frames(3);
    ASSERT_NE(ads::GoogleAds::instance, nullptr);
    ASSERT_NE(ads::GoogleAds::instance->_bannerView, nullptr);
    EXPECT_TRUE(ads::GoogleAds::instance->_bannerView->visible());

    advanceTo(popAll() + 4);
    game.frames(3);
    EXPECT_TRUE(ads::GoogleAds::instance->_bannerView->visible());
    std::vector<std::string> kinds = net->requestKinds();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "banner"), 1);
    EXPECT_EQ(game.errorCount(), 0u);
}
