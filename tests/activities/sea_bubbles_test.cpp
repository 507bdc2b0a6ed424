// The sea bubbles played as a child plays them: bubbles rising without end, taps that pop them
// with a burst and two sounds, the freed creatures swimming away, the taps that must do nothing,
// and the water never filling up however long the child plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "activities/toys/sea_bubbles/sea_bubbles.h"
#include "platform/engine/collider.h"
#include "shell/data_manager.h"
#include "testkit/testkit.h"

using activities::SeaBubbleCS;
using activities::SeaBubbleGameManagerCS;
using engine::Vec2;

namespace {

constexpr double kFrame = 1.0 / 60;
// The bubble picture's radius, which is also its collider's.
constexpr float kRadius = 1.25f;

class SeaBubbles : public ::testing::Test {
protected:
    testkit::Game game;
    double start = 0;

    void SetUp() override {
        game.loadScreen("SeaBubblePop");
        start = game.now();
        ASSERT_NE(SeaBubbleGameManagerCS::instance, nullptr);
    }

    /// The live bubbles, oldest first.
    std::vector<SeaBubbleCS*> bubbles() {
        std::vector<SeaBubbleCS*> out;
        game.world().forEachObject([&](engine::GameObject& o) {
            auto* b = o.getComponent<SeaBubbleCS>();
            if (b && !o.destroyed()) out.push_back(b);
        });
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) {
            return a->gameObject().serial() < b->gameObject().serial();
        });
        return out;
    }
    static Vec2 at(const SeaBubbleCS& b) { return b.transform().position().xy(); }
    static bool showsBubble(SeaBubbleCS& b) {
        return b.gameObject().getComponent<engine::SpriteRenderer>()->enabled() &&
               b.gameObject().getComponent<engine::CircleCollider2D>()->enabled();
    }

    /// A rising bubble in the open water whose middle no newer bubble covers, so that a tap
    /// there lands on it.
    SeaBubbleCS* tappable() {
        auto all = bubbles();
        for (size_t i = all.size(); i-- > 0;) {
            SeaBubbleCS* b = all[i];
            Vec2 p = at(*b);
            if (!b->UpdateRun || p.y < -4.5f || p.y > 3.5f) continue;
            bool covered = false;
            for (size_t j = i + 1; j < all.size(); ++j)
                covered |= all[j]->UpdateRun && (at(*all[j]) - p).length() < kRadius;
            if (!covered) return b;
        }
        return nullptr;
    }
    SeaBubbleCS& waitForTappable() {
        for (double until = game.now() + 10; !tappable(); game.frame())
            if (game.now() > until) throw std::runtime_error("no bubble to tap for 10 s");
        return *tappable();
    }
    /// Taps the bubble in its middle; returns the time of the frame that took the press.
    double tapBubble(SeaBubbleCS& b) {
        game.press(at(b));
        double pressed = game.now();
        game.release();
        return pressed;
    }
    void advanceTo(double t) { game.advance(t - game.now()); }
};

// ---- Rising ----

TEST_F(SeaBubbles, ABubbleComesUpEveryOneToOnePointEightSecondsForAsLongAsTheScreenIsOpen) {
    std::set<uint64_t> seen;
    std::vector<double> born;
    while (game.now() < start + 300) {
        for (SeaBubbleCS* b : bubbles())
            if (seen.insert(b->gameObject().serial()).second) born.push_back(game.now());
        game.frame();
    }
    ASSERT_GT(born.size(), 160u);
    EXPECT_DOUBLE_EQ(born.front(), start);
    double shortest = 9, longest = 0;
    for (size_t i = 1; i < born.size(); ++i) {
        double gap = born[i] - born[i - 1];
        shortest = std::min(shortest, gap);
        longest = std::max(longest, gap);
    }
    // A wait ends in the first frame at or after its due time.
    EXPECT_GE(shortest, 1 - 1e-6);
    EXPECT_LT(shortest, 1.1);
    EXPECT_LT(longest, 1.8 + kFrame);
    EXPECT_GT(longest, 1.7);
}

TEST_F(SeaBubbles, EachBubbleStartsBelowTheScreenWithARandomCreatureAndSpeed) {
    std::set<uint64_t> seen;
    std::set<int> creatures;
    float slowest = 9, fastest = 0, leftmost = 9, rightmost = -9;
    while (game.now() < start + 240) {
        for (SeaBubbleCS* b : bubbles()) {
            if (!b->started() || !seen.insert(b->gameObject().serial()).second) continue;
            // Its first frame: placed, then risen by one step.
            Vec2 p = at(*b);
            EXPECT_NEAR(p.y, -9.4f + b->speed * kFrame, 1e-4);
            EXPECT_FLOAT_EQ(b->minX, -3.2f);
            EXPECT_FLOAT_EQ(b->maxX, 3.2f);
            EXPECT_FLOAT_EQ(b->minY, -6.4f);
            EXPECT_FLOAT_EQ(b->maxY, 6.4f);
            ASSERT_EQ(b->FishImg.size(), 12u);
            const engine::Sprite* picture = b->FishImg[static_cast<size_t>(b->selectedIndex)];
            EXPECT_EQ(b->sR->sprite, picture);
            // The creature's longer side measures 1.7.
            Vec2 size = picture->size() * b->sR->transform().localScale.x;
            EXPECT_FLOAT_EQ(std::max(size.x, size.y), 1.7f);
            EXPECT_EQ(b->animCtrl->currentState(), "FishAnim " + std::to_string(b->selectedIndex));
            creatures.insert(b->selectedIndex);
            slowest = std::min(slowest, b->speed), fastest = std::max(fastest, b->speed);
            leftmost = std::min(leftmost, p.x), rightmost = std::max(rightmost, p.x);
        }
        game.frame();
    }
    EXPECT_EQ(creatures, std::set<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_GE(slowest, 1.f);
    EXPECT_LT(slowest, 1.05f);
    EXPECT_LE(fastest, 2.f);
    EXPECT_GT(fastest, 1.95f);
    // The whole bubble, 2.5 across, starts within the camera's half height either side.
    EXPECT_GE(leftmost, -1.95f);
    EXPECT_LT(leftmost, -1.8f);
    EXPECT_LE(rightmost, 1.95f);
    EXPECT_GT(rightmost, 1.8f);
}

TEST_F(SeaBubbles, AnUntouchedBubbleRisesAtItsSpeedAndGoesOnceItIsThreeUnitsAboveTheTop) {
    game.frame();
    SeaBubbleCS* first = bubbles().front();
    ASSERT_TRUE(first->started());
    engine::Ref<engine::GameObject> bubble = &first->gameObject();
    const float speed = first->speed;
    const double born = game.now();
    float y = at(*first).y;
    for (game.frame(); bubble && game.now() < born + 20; game.frame()) {
        float next = at(*first).y;
        EXPECT_NEAR(next - y, speed * kFrame, 1e-4);
        y = next;
    }
    // Gone in the frame that took it past 9.4.
    EXPECT_FALSE(bubble);
    EXPECT_LE(y, 9.4f);
    EXPECT_GT(y + speed * kFrame, 9.4f);
    EXPECT_NEAR(game.now() - born, 18.8 / speed, 2 * kFrame);
}

// ---- Popping ----

TEST_F(SeaBubbles, ATapPopsTheBubbleWithABurstAndTwoSoundsAndTheCreatureSwimsAwayAndIsGone) {
    SeaBubbleCS& b = waitForTappable();
    engine::Ref<engine::GameObject> bubble = &b.gameObject();
    Vec2 where = at(b);
    size_t heard = game.soundsPlayed().size();

    double tapped = tapBubble(b);

    EXPECT_FALSE(b.UpdateRun);
    EXPECT_FALSE(showsBubble(b));
    EXPECT_TRUE(b.sR->enabled());
    ASSERT_EQ(game.objectsNamed("BubblePop"), 1);
    // The press came before this frame's rise.
    EXPECT_NEAR((game.find("BubblePop")->transform().position().xy() - where).length(), 0, 1e-5);
    auto sounds = game.soundsPlayed();
    ASSERT_EQ(sounds.size(), heard + 2);
    EXPECT_EQ(sounds[heard].rfind("sea_bubbles/pop_", 0), 0u) << sounds[heard];
    EXPECT_NE(sounds[heard + 1].rfind("sea_bubbles/pop_", 0), 0u) << sounds[heard + 1];

    // Still for half a second, then off.
    EXPECT_TRUE(b.isInvoking("goOutside"));
    advanceTo(tapped + 0.5 - kFrame);
    EXPECT_NEAR((at(b) - where).length(), 0, 1e-5);
    advanceTo(tapped + 0.5);
    EXPECT_FALSE(b.isInvoking("goOutside"));
    EXPECT_GT((at(b) - where).length(), 0.01f);

    // The burst has cleared by the time the creature is on its way.
    advanceTo(tapped + 1.5);
    EXPECT_EQ(game.objectsNamed("BubblePop"), 0);
    EXPECT_EQ(game.objectsNamed("Ring"), 0);

    // The move takes its first step in the frame it is made: it ends, and the creature goes, in
    // the frame 2 s on from that one.
    advanceTo(tapped + 2.5 - 2 * kFrame);
    EXPECT_TRUE(bubble);
    advanceTo(tapped + 2.5 - kFrame);
    EXPECT_FALSE(bubble);
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(SeaBubbles, AFreedCreatureSwimsSevenAcrossOrFourteenUpOrDownAwayFromTheMiddle) {
    struct Case {
        Vec2 freedAt, swimsTo;
        bool turnsLeft;
    };
    const Case cases[] = {
        {{-1, -3}, {6, -3}, false},    {{2, 3}, {-5, 3}, true},
        {{1, -2}, {1, 12}, false},     {{-3, -1}, {-3, 13}, false},
        {{-1, 2}, {-1, -12}, false},   {{0, 2}, {0, -12}, false},
        {{1.5f, 2}, {-5.5f, 2}, true}, {{-0.5f, -0.6f}, {6.5f, -0.6f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "freed at " << c.freedAt.x << ", " << c.freedAt.y);
        SeaBubbleCS& b = waitForTappable();
        engine::Ref<engine::GameObject> bubble = &b.gameObject();
        double tapped = tapBubble(b);
        b.transform().setPosition({c.freedAt.x, c.freedAt.y, 0});
        advanceTo(tapped + 2.5 - 2 * kFrame);
        ASSERT_TRUE(bubble);
        EXPECT_NEAR(at(b).x, c.swimsTo.x, 0.01f);
        EXPECT_NEAR(at(b).y, c.swimsTo.y, 0.01f);
        EXPECT_EQ(b.sR->flipX, c.turnsLeft);
        game.frame();
        EXPECT_FALSE(bubble);
    }
}

TEST_F(SeaBubbles, ACreatureFreedExactlyAtTheMiddleHeightStaysWhereItIs) {
    SeaBubbleCS& b = waitForTappable();
    engine::Ref<engine::GameObject> bubble = &b.gameObject();
    double tapped = tapBubble(b);
    b.transform().setPosition({-1, 0, 0});
    advanceTo(tapped + 10);
    ASSERT_TRUE(bubble);
    EXPECT_EQ(at(b), Vec2(-1, 0));
}

TEST_F(SeaBubbles, APoppedBubbleCannotBePoppedAgain) {
    SeaBubbleCS& b = waitForTappable();
    double tapped = tapBubble(b);
    size_t heard = game.soundsPlayed().size();
    // On the still creature, then on it swimming.
    for (double t : {0.2, 0.4, 0.9, 1.5}) {
        advanceTo(tapped + t);
        game.tap(at(b));
    }
    EXPECT_EQ(game.soundsPlayed().size(), heard);
    EXPECT_EQ(game.objectsNamed("BubblePop"), 0);
}

TEST_F(SeaBubbles, ATapUnderTheBackButtonOrWhileTouchIsClosedLeavesTheBubbleAlone) {
    struct Case {
        const char* what;
        bool gateOpen;
        Vec2 bubbleAt;
    };
    // The back button is a 190-pixel circle 40 pixels in from the top left corner.
    const Vec2 backButton = {-3.6f + 135 / 150.f, 6.4f - 135 / 150.f};
    // The back button's case comes last: its release opens the exit popup over the water.
    const Case cases[] = {{"touch closed", false, {0, 0}},
                          {"under the back button", true, backButton}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeaBubbleCS& b = waitForTappable();
        b.transform().setPosition({c.bubbleAt.x, c.bubbleAt.y, 0});
        shell::DataManager::instance->TouchedEnabled = c.gateOpen;
        size_t heard = game.soundsPlayed().size();
        game.press(at(b));
        EXPECT_TRUE(b.UpdateRun);
        EXPECT_TRUE(showsBubble(b));
        EXPECT_EQ(game.soundsPlayed().size(), heard);
        EXPECT_EQ(game.objectsNamed("BubblePop"), 0);
        game.release();
        shell::DataManager::instance->TouchedEnabled = true;
    }
}

TEST_F(SeaBubbles, APopPlaysAPopFromEntrySixOnAndAVoiceFromTheEntriesBelowCountMinusFour) {
    std::map<std::string, int> entry;
    const auto pool = bubbles().front()->fishsound;
    ASSERT_EQ(pool.size(), 10u);
    for (size_t i = 0; i < pool.size(); ++i) entry[pool[i]->name] = static_cast<int>(i);

    std::set<int> first, second;
    int pops = 0;
    while (pops < 150) {
        SeaBubbleCS& b = waitForTappable();
        size_t heard = game.soundsPlayed().size();
        tapBubble(b);
        auto sounds = game.soundsPlayed();
        ASSERT_EQ(sounds.size(), heard + 2);
        first.insert(entry.at(sounds[heard]));
        second.insert(entry.at(sounds[heard + 1]));
        ++pops;
    }
    EXPECT_EQ(first, std::set<int>({6, 7, 8, 9}));
    EXPECT_EQ(second, std::set<int>({0, 1, 2, 3, 4, 5}));
}

// ---- The hint ----

TEST_F(SeaBubbles, TheHintIsSpokenOnceASecondAfterTheScreenStarts) {
    EXPECT_TRUE(SeaBubbleGameManagerCS::instance->isInvoking("HintSound"));
    advanceTo(start + 1 - kFrame);
    EXPECT_EQ(game.soundsPlayedStartingWith("sea_bubbles/hint"), 0);
    advanceTo(start + 1);
    EXPECT_EQ(game.soundsPlayedStartingWith("sea_bubbles/hint"), 1);
    advanceTo(start + 30);
    EXPECT_EQ(game.soundsPlayedStartingWith("sea_bubbles/hint"), 1);
}

// ---- A long play ----

// A child who pops a bubble every three seconds and lets the others float away. A bubble lives
// at most 18.8 s rising at no less than 1 unit a second, plus 2.5 s if it is popped on the way,
// and a new one comes at most once a second: never more than 22 at once, two objects each, with
// a burst or two of two objects each.
TEST_F(SeaBubbles, AnHourOfPoppingEveryThreeSecondsNeverFillsTheWater) {
    const size_t baseObjects = game.world().objectCount();
    size_t mostObjects = 0;
    int mostBubbles = 0, pops = 0;
    auto& in = game.backend().input();
    for (double nextTap = start + 3; game.now() < start + 3600;) {
        engine::GameObject* target = nullptr;
        if (game.now() >= nextTap) {
            nextTap += 3;
            game.world().forEachObject([&](engine::GameObject& o) {
                auto* b = o.getComponent<SeaBubbleCS>();
                if (b && b->UpdateRun && std::abs(o.transform().position().y) < 4) target = &o;
            });
        }
        // A tap: pressed for one frame, let go in the next.
        in.pointerPressed = target != nullptr;
        if (target) {
            in.pointerPosition = game.worldToScreen(target->transform().position().xy());
            ++pops;
        }
        game.frame();
        mostObjects = std::max(mostObjects, game.world().objectCount());
        mostBubbles = std::max(mostBubbles, game.objectsNamed("SeaBubble"));
    }
    EXPECT_GT(pops, 1100);
    EXPECT_EQ(game.soundsPlayedStartingWith("sea_bubbles/pop_"), pops);
    EXPECT_LE(mostBubbles, 22);
    EXPECT_GE(mostBubbles, 8);
    EXPECT_LE(mostObjects, baseObjects + 2 * 22 + 2 * 2);
    EXPECT_EQ(game.errorCount(), 0u);
}

}  // namespace
