// The crab and coins played as a child plays them: coins and junk falling one a second, the crab
// grabbed and dragged along the sand, catches that count up and down, the jump and the sad
// face, the catches that must not count, and the water never filling up however long it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "activities/toys/crab_coins/crab_coins.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"
#include "shell/data_manager.h"
#include "testkit/testkit.h"

using activities::collideToCrab;
using activities::grabCoinsScript;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr double kFrame = 1.0 / 60;
// Where the screen puts the crab: only its x ever changes.
constexpr float kCrabY = -4.7f;
// A point of open water, away from the crab and the buttons, for a finger that is not on the
// crab.
constexpr Vec2 kOpenWater{0, 1};

bool isFalling(const GameObject& o) {
    return !o.destroyed() && (o.tag == "crabCoin" || o.tag == "crabDirt");
}

bool caught(const GameObject& o) {
    return o.transform().localScale.x == 0;
}

class CrabCoins : public ::testing::Test {
protected:
    testkit::Game game;
    double start = 0;

    void SetUp() override {
        game.loadScreen("GrabCoin");
        start = game.now();
        ASSERT_NE(game.find("crab"), nullptr);
    }

    grabCoinsScript& manager() { return *game.findComponent<grabCoinsScript>(); }
    GameObject& crab() { return *game.find("crab"); }
    collideToCrab& cs() { return *crab().getComponent<collideToCrab>(); }
    Vec2 crabAt() { return crab().transform().position().xy(); }
    std::string crabState() { return cs().animation1->currentState(); }
    std::string score() { return game.find("txtScore")->getComponent<engine::WorldText>()->text; }
    int logged(const std::string& text) {
        int n = 0;
        for (const auto& l : game.log()) n += l.text == text;
        return n;
    }

    /// What is falling now, oldest first.
    std::vector<GameObject*> falling() {
        std::vector<GameObject*> out;
        game.world().forEachObject([&](GameObject& o) {
            if (isFalling(o)) out.push_back(&o);
        });
        return out;
    }
    void advanceTo(double t) { game.advance(t - game.now()); }

    /// Puts a finger on the crab where it stands and keeps it down.
    void grabCrab() { game.press(crabAt()); }
    /// Stops the steady fall, so that a test lets fall exactly what it needs.
    void stopTheFall() { manager().cancelInvoke("genRndmObj"); }
    /// Lets the game drop things until one of this kind falls within `within` of `nearX`; the
    /// others are taken away at once, so that it falls alone.
    GameObject& letFall(const std::string& tag, float nearX = 0, float within = 9) {
        for (int tries = 0; tries < 1000; ++tries) {
            manager().genRndmObj();
            GameObject* newest = falling().back();
            float x = newest->transform().position().x;
            if (newest->tag == tag && std::abs(x - nearX) <= within) return *newest;
            game.world().destroy(*newest);
        }
        throw std::runtime_error("nothing of kind " + tag + " fell");
    }
    /// Brings the held crab under `item` and waits for the two to meet; returns the time of
    /// the frame that caught it.
    double catchIt(GameObject& item) {
        game.moveTo({item.transform().position().x, kOpenWater.y});
        for (double until = game.now() + 9; !caught(item); game.frame())
            if (game.now() > until) throw std::runtime_error("the crab never met it");
        return game.now();
    }
};

// ---- Falling ----

TEST_F(CrabCoins, SomethingFallsEverySecondFromTwoSecondsOnAndIsGoneNineSecondsLater) {
    struct Seen {
        double born = 0, gone = -1;
        float x = 0, yAtFour = 0;
        std::string tag;
    };
    std::map<uint64_t, Seen> seen;
    std::set<const engine::Sprite*> junk;
    size_t most = 0;
    while (game.now() < start + 180) {
        std::set<uint64_t> live;
        for (GameObject* o : falling()) {
            auto [it, fresh] = seen.try_emplace(o->serial());
            Seen& s = it->second;
            live.insert(o->serial());
            engine::Vec3 p = o->transform().position();
            if (fresh) {
                s = {game.now(), -1, p.x, 0, o->tag};
                // Let go above the screen at 8.17, it has fallen for one frame.
                EXPECT_NEAR(p.y, 8.17f - 18.52f * (1 - (1 - kFrame / 8) * (1 - kFrame / 8)), 1e-4);
                EXPECT_EQ(o->transform().localEulerAngles, engine::Vec3(0, 0, 0));
                if (o->tag == "crabDirt")
                    junk.insert(o->getComponent<engine::SpriteRenderer>()->sprite);
            }
            // It was seen first one frame into its fall.
            if (std::abs(game.now() - s.born - (4 - kFrame)) < 1e-6) s.yAtFour = p.y;
        }
        for (auto& [serial, s] : seen)
            if (s.gone < 0 && !live.count(serial)) s.gone = game.now();
        most = std::max(most, live.size());
        game.frame();
    }

    ASSERT_GE(seen.size(), 177u);
    double expectedBirth = start + 2;
    int coins = 0;
    for (const auto& [serial, s] : seen) {
        // Each appears in the frame its call falls due, a second after the one before.
        EXPECT_NEAR(s.born, expectedBirth, 1e-6);
        expectedBirth += 1;
        EXPECT_GE(s.x, -2.48f);
        EXPECT_LE(s.x, 2.5f);
        coins += s.tag == "crabCoin";
        if (s.gone < 0) continue;
        EXPECT_NEAR(s.gone - s.born, 9, kFrame + 1e-6);
        // Half way through its 8 s fall to −10.35 from 8.17, eased out: three quarters of it.
        EXPECT_NEAR(s.yAtFour, 8.17f - 18.52f * 0.75f, 1e-3);
    }
    EXPECT_GT(coins, 60);
    EXPECT_LT(coins, 120);
    std::set<const engine::Sprite*> all(manager().sprtDirt.begin(), manager().sprtDirt.end());
    EXPECT_EQ(junk, all);
    EXPECT_EQ(junk.size(), 6u);
    EXPECT_LE(most, 10u);
}

// ---- The crab ----

TEST_F(CrabCoins, TheCrabIdlesAndTheVoiceAsksForHelpAFifthOfASecondIn) {
    EXPECT_EQ(crabState(), "idleCrabAnim");
    EXPECT_EQ(cs().incrCoins, 0);
    EXPECT_EQ(score(), "0");
    EXPECT_EQ(crabAt(), Vec2(0, kCrabY));
    advanceTo(start + 0.2 - kFrame);
    EXPECT_EQ(game.soundsPlayedStartingWith("crab_coins/hint"), 0);
    game.frame();
    EXPECT_EQ(game.soundsPlayedStartingWith("crab_coins/hint"), 1);
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(CrabCoins, TheGrabbedCrabFollowsTheFingerAlongTheSandOnly) {
    stopTheFall();
    // A finger that lands off the crab moves nothing.
    game.press(kOpenWater);
    game.moveTo({2, 3});
    EXPECT_EQ(crabAt(), Vec2(0, kCrabY));
    EXPECT_EQ(crabState(), "idleCrabAnim");
    game.release();

    grabCrab();
    struct Step {
        Vec2 finger;
        float crabX;
    };
    const Step steps[] = {
        {{1.5f, 2}, 1.5f},   {{2.73f, -3}, 2.73f}, {{3, 0}, 2.73f},        {{-1, 5}, -1},
        {{-2.6f, 0}, -2.6f}, {{-2.7f, 1}, -2.6f},  {{0.5f, kCrabY}, 0.5f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.finger.x);
        game.moveTo(s.finger);
        EXPECT_FLOAT_EQ(crabAt().x, s.crabX);
        EXPECT_FLOAT_EQ(crabAt().y, kCrabY);
        EXPECT_EQ(crabState(), "runCrabAnim");
    }

    // Let go beyond its reach, it rests; it keeps following the finger all the same, wherever
    // that lands, and runs again.
    game.moveTo({3, 0});
    game.release();
    EXPECT_EQ(crabState(), "idleCrabAnim");
    EXPECT_FLOAT_EQ(crabAt().x, 0.5f);
    game.press(kOpenWater);
    EXPECT_FLOAT_EQ(crabAt().x, kOpenWater.x);
    EXPECT_EQ(crabState(), "runCrabAnim");
    game.moveTo({-2, 4});
    EXPECT_FLOAT_EQ(crabAt().x, -2);
    EXPECT_FLOAT_EQ(crabAt().y, kCrabY);
    // Let go within its reach, it is moved again in the same frame and so runs on.
    game.release();
    EXPECT_EQ(crabState(), "runCrabAnim");
}

// ---- Catching ----

TEST_F(CrabCoins, ACaughtCoinVanishesCountsOneAndTheCrabJumpsOnTheSpot) {
    stopTheFall();
    grabCrab();
    GameObject& coin = letFall("crabCoin");
    engine::Ref<GameObject> kept = &coin;
    double born = game.now();
    double when = catchIt(coin);

    EXPECT_FALSE(coin.getComponent<engine::Collider2D>()->enabled());
    EXPECT_EQ(cs().incrCoins, 1);
    EXPECT_EQ(score(), "1");
    EXPECT_EQ(logged("incrCoins1"), 1);
    EXPECT_EQ(game.soundsPlayedStartingWith("crab_coins/coin"), 1);
    EXPECT_TRUE(cs().isJump);

    float x = crabAt().x, highest = kCrabY;
    while (game.now() < when + 1 - kFrame / 2) {
        game.frame();
        highest = std::max(highest, crabAt().y);
        EXPECT_FLOAT_EQ(crabAt().x, x);
    }
    EXPECT_NEAR(highest, kCrabY + 1, 0.01);
    EXPECT_FLOAT_EQ(crabAt().y, kCrabY);
    EXPECT_FALSE(cs().isJump);

    // Caught, it goes on falling unseen and is removed on time all the same.
    advanceTo(born + 9 - kFrame);
    EXPECT_TRUE(kept);
    game.frame();
    EXPECT_FALSE(kept);
}

TEST_F(CrabCoins, CaughtJunkMakesTheCrabSadForThreeSecondsAndTheScoreGoesBelowZero) {
    stopTheFall();
    grabCrab();
    GameObject& junk = letFall("crabDirt");
    double when = catchIt(junk);
    EXPECT_EQ(score(), "-1");
    EXPECT_EQ(cs().incrCoins, -1);
    EXPECT_FALSE(junk.getComponent<engine::Collider2D>()->enabled());
    EXPECT_EQ(game.soundsPlayedStartingWith("crab_coins/boop"), 1);
    EXPECT_EQ(logged("incrCoins-1"), 0);
    EXPECT_FALSE(cs().isJump);
    EXPECT_EQ(crabState(), "sadCrabAnim");

    // Moved while sad, it stays sad until the three seconds are over.
    game.moveTo({crabAt().x + 0.5f, 0});
    EXPECT_EQ(crabState(), "sadCrabAnim");
    advanceTo(when + 3 - kFrame);
    EXPECT_EQ(crabState(), "sadCrabAnim");
    game.frame();
    EXPECT_EQ(crabState(), "idleCrabAnim");
    // The finger still holding it has it running again from the next frame on.
    game.frame();
    EXPECT_EQ(crabState(), "runCrabAnim");

    double again = catchIt(letFall("crabDirt"));
    EXPECT_EQ(score(), "-2");
    // Letting go ends the sad face at once.
    game.release();
    EXPECT_LT(game.now(), again + 3);
    EXPECT_EQ(crabState(), "runCrabAnim");
}

TEST_F(CrabCoins, ASecondCoinCaughtDuringTheJumpCountsButStartsNoNewJump) {
    stopTheFall();
    grabCrab();
    GameObject& first = letFall("crabCoin");
    float x = first.transform().position().x;
    game.advance(0.4);
    GameObject& second = letFall("crabCoin", x, 0.5f);
    double jumped = catchIt(first);
    for (double until = jumped + 1 - 2 * kFrame; !caught(second); game.frame())
        ASSERT_LT(game.now(), until) << "the second coin came too late";
    EXPECT_TRUE(cs().isJump);
    EXPECT_EQ(score(), "2");
    EXPECT_EQ(logged("incrCoins2"), 1);
    EXPECT_EQ(game.soundsPlayedStartingWith("crab_coins/coin"), 2);

    advanceTo(jumped + 1);
    EXPECT_FALSE(cs().isJump);
    EXPECT_FLOAT_EQ(crabAt().y, kCrabY);
    game.advance(0.5);
    EXPECT_FLOAT_EQ(crabAt().y, kCrabY);
}

TEST_F(CrabCoins, ACatchIsIgnoredWhileTheFingerIsOnAButtonOrTouchIsClosed) {
    struct Case {
        const char* why;
        bool onButton;
    };
    for (const Case& c : {Case{"finger on the back button", true}, Case{"touch closed", false}}) {
        SCOPED_TRACE(c.why);
        game.loadScreen("GrabCoin");
        stopTheFall();
        // The crab stays where it is; the coin falls onto it.
        GameObject& coin = letFall("crabCoin", crabAt().x, 0.5f);
        if (c.onButton) {
            game.moveToScreen(
                game.find("BackBtn")->getComponent<engine::RectTransform>()->rect().center());
        } else {
            shell::DataManager::instance->TouchedEnabled = false;
        }
        for (double until = game.now() + 6; game.now() < until; game.frame())
            EXPECT_FALSE(caught(coin));
        EXPECT_LT(coin.transform().position().y, kCrabY - 2);
        EXPECT_TRUE(coin.getComponent<engine::Collider2D>()->enabled());
        EXPECT_EQ(cs().incrCoins, 0);
        EXPECT_EQ(score(), "0");
        shell::DataManager::instance->TouchedEnabled = true;
    }
}

TEST_F(CrabCoins, TheScoreStartsAtZeroOnEveryVisit) {
    stopTheFall();
    grabCrab();
    catchIt(letFall("crabCoin"));
    game.release();
    ASSERT_EQ(score(), "1");
    game.loadScreen("LevelScreen");
    game.loadScreen("GrabCoin");
    EXPECT_EQ(cs().incrCoins, 0);
    EXPECT_EQ(score(), "0");
    EXPECT_EQ(crabAt(), Vec2(0, kCrabY));
}

// ---- A long game ----

TEST_F(CrabCoins, EveryCatchOfALongGameCountsAndTheSeaNeverFillsUp) {
    // A child sweeping the crab from side to side, letting go and grabbing it again now and
    // then.
    std::set<uint64_t> counted;
    int coins = 0, junk = 0;
    size_t objectsAtTen = 0, mostObjects = 0;
    grabCrab();
    for (int f = 0; game.now() < start + 300; ++f) {
        float phase = static_cast<float>(f % 480) / 480;
        float x = -2.8f + 5.6f * (phase < 0.5f ? 2 * phase : 2 - 2 * phase);
        if (f % 600 == 599) game.release();
        if (f % 600 == 30) game.press(crabAt());
        game.moveTo({x, 0});
        for (GameObject* o : falling()) {
            if (!caught(*o) || !counted.insert(o->serial()).second) continue;
            (o->tag == "crabCoin" ? coins : junk) += 1;
        }
        if (objectsAtTen == 0 && game.now() >= start + 10)
            objectsAtTen = game.world().objectCount();
        mostObjects = std::max(mostObjects, game.world().objectCount());
        if (!cs().isJump) {
            EXPECT_FLOAT_EQ(crabAt().y, kCrabY);
        }
    }
    ASSERT_GT(coins, 20);
    ASSERT_GT(junk, 20);
    EXPECT_EQ(cs().incrCoins, coins - junk);
    EXPECT_EQ(score(), std::to_string(coins - junk));
    EXPECT_EQ(game.soundsPlayedStartingWith("crab_coins/coin"), coins);
    EXPECT_EQ(game.soundsPlayedStartingWith("crab_coins/boop"), junk);
    // The second sounds come with about half of the catches.
    int yay = game.soundsPlayedStartingWith("crab_coins/yay_coin");
    int yuck = game.soundsPlayedStartingWith("crab_coins/yucky");
    EXPECT_GT(yay, coins / 4);
    EXPECT_LT(yay, coins * 3 / 4);
    EXPECT_GT(yuck, junk / 4);
    EXPECT_LT(yuck, junk * 3 / 4);
    int lines = 0;
    for (const auto& l : game.log()) lines += l.text.rfind("incrCoins", 0) == 0;
    EXPECT_EQ(lines, coins);
    EXPECT_LE(mostObjects, objectsAtTen + 4);
    EXPECT_EQ(game.errorCount(), 0u);
}

}  // namespace
