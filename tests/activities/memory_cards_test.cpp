// The memory cards played as a child plays them: taps on the cards where they lie, the show and
// the deal of every level, pairs that match and pairs that do not, the first-level hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "activities/puzzles/memory_cards/memory_cards.h"
#include "platform/engine/ui.h"
#include "shell/hints.h"
#include "testkit/testkit.h"

using activities::CardCS;
using activities::CardManager;
using engine::Vec2;

namespace {

// Tests stop one frame short of an event with `t - kFrame`, check that it hasn't happened yet,
// then call `game.frame()` and check that it has. This pins events to an exact frame, not just to
// a rough time.
constexpr double kFrame = 1.0 / 60;
// Seconds from the start of a deal until taps are accepted. The first deal counts from `start`,
// later ones from three seconds after the last pair check.
constexpr double kDeal = 9.25;

// The slots as the screen lays the cards out, in card order.
const std::vector<Vec2> kSlots = {{-1.2f, 3.95f},  {1.2f, 3.95f},  {-1.2f, 1.3f},  {1.2f, 1.3f},
                                  {-1.2f, -1.35f}, {1.2f, -1.35f}, {-1.2f, -4.0f}, {1.2f, -4.0f}};

// Loads the screen afresh for each test and reads the live game through `CardManager::Instance`.
// Cards are addressed by index 0 to 7 in `cardGObj`, never by slot, because a card's place on the
// table is only known by asking its transform. Game times are absolute, so tests add offsets to
// `start` or to the time of a press or check and pass the sum to `advanceTo`.
class MemoryCards : public ::testing::Test {
protected:
    testkit::Game game;
    double start = 0;

    void SetUp() override {
        game.loadScreen("CardMatch");
        // Taken after loading, so that time spent bringing up the screen doesn't shift the deal
        // times measured from it.
        start = game.now();
        ASSERT_NE(CardManager::Instance, nullptr);
    }

    CardManager& manager() { return *CardManager::Instance; }
    engine::GameObject& card(int i) { return *manager().cardGObj[static_cast<size_t>(i)]; }
    CardCS& cs(int i) { return *card(i).getComponent<CardCS>(); }
    Vec2 at(int i) { return card(i).transform().position().xy(); }
    const engine::Sprite* picture(int i) { return cs(i).sRObject->sprite; }
    float turn(int i) { return card(i).transform().localEulerAngles.y; }
    // Requires the sorting order and both renderers to agree. A half-switched card, say order 3
    // with `sRCard` still enabled, counts as neither picture nor cover, so this isn't simply the
    // opposite of `showsCover`.
    bool showsPicture(int i) {
        return cs(i).sRObject->sortingOrder == 3 && !cs(i).sRCard->enabled() &&
               cs(i).sRCardBack->enabled();
    }
    bool showsCover(int i) {
        return cs(i).sRObject->sortingOrder == 0 && cs(i).sRCard->enabled() &&
               !cs(i).sRCardBack->enabled();
    }

    // Compares sprite pointers, and reads them from the renderers at the time of the call, so a
    // test that swaps a sprite changes the answer. Gives -1 when no other card shows the picture;
    // callers use the result as an index straight away and so rely on a pair being there.
    int twinOf(int i) {
        for (int j = 0; j < 8; ++j)
            if (j != i && picture(j) == picture(i)) return j;
        return -1;
    }
    /// A card on the table that is neither `i` nor its twin nor one of `besides`.
    int strangerTo(int i, std::vector<int> besides = {}) {
        for (int j = 0; j < 8; ++j) {
            bool excluded = std::find(besides.begin(), besides.end(), j) != besides.end();
            if (j != i && j != twinOf(i) && !excluded) return j;
        }
        return -1;
    }

    // Fits the first deal only, since it counts from `start`.
    void waitForDeal() { game.advanceTo(start + kDeal); }
    /// Taps the card where it lies; returns the time of the frame that took the press.
    double tapCard(int i) {
        game.press(at(i));
        // Read between press and release, because the one-second turn is timed from the press.
        double pressed = game.now();
        game.release();
        return pressed;
    }
    /// Opens `a` then `b` as fast as the game accepts; returns the time of the pair check.
    double openPair(int a, int b) {
        game.advanceTo(tapCard(a) + 1);
        double check = tapCard(b) + 1;
        game.advanceTo(check);
        return check;
    }
    // An ignored tap leaves no log line, which is how tests tell it from one that reached a card.
    size_t touches() { return game.logCount("Touched"); }
    int objectsNamed(const std::string& name) {
        int n = 0;
        game.world().forEachObject(
            [&](engine::GameObject& o) { n += !o.destroyed() && o.name == name; });
        return n;
    }
    // Null once the hint is gone, so check it before use.
    engine::GameObject* hand() { return shell::HintHelperCS::instance->HandHint.get(); }
    float sliderValue() { return manager().slider->value(); }

    /// Finds every pair left, each as soon as the game allows; returns the time of the last check.
    double solveLevel() {
        double check = 0;
        for (int i = 0; i < 8 && manager().count < 4; ++i) {
            if (card(i).transform().localScale.x == 0) continue;
            check = openPair(i, twinOf(i));
            if (manager().count < 4) game.advanceTo(check + 1);
        }
        return check;
    }

    /// Four different pictures from the pool, each on exactly two cards, card i showing entry i.
    void expectFourPairs() {
        std::multiset<const engine::Sprite*> shown;
        for (int i = 0; i < 8; ++i) {
            shown.insert(picture(i));
            EXPECT_EQ(picture(i), manager().selectedSprites[static_cast<size_t>(i)]);
            EXPECT_NE(
                std::find(manager().cardSprites.begin(), manager().cardSprites.end(), picture(i)),
                manager().cardSprites.end());
        }
        // Four distinct pointers with two of each account for all eight cards.
        EXPECT_EQ(std::set<const engine::Sprite*>(shown.begin(), shown.end()).size(), 4u);
        for (const engine::Sprite* p : shown) EXPECT_EQ(shown.count(p), 2u);
    }
};

// Makes two layouts comparable whatever their order. Rounding to hundredths comes before sorting:
// a tiny float error in x, such as 1.2000001 against 1.2, would otherwise both break equality and
// change the order within a column.
std::vector<std::pair<float, float>> sortedPositions(const std::vector<Vec2>& v) {
    std::vector<std::pair<float, float>> out;
    for (Vec2 p : v) out.emplace_back(std::round(p.x * 100) / 100, std::round(p.y * 100) / 100);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST_F(MemoryCards, TheDealShowsThePicturesPilesTheCardsAndDealsThemInNineAndAQuarterSeconds) {
    EXPECT_EQ(manager().cardSprites.size(), 10u);
    EXPECT_EQ(manager().cardPos.size(), 8u);
    EXPECT_EQ(manager().slider->minValue, 0);
    EXPECT_EQ(manager().slider->maxValue, 4);
    expectFourPairs();

    game.advanceTo(start + 0.8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(turn(i), 180) << i;
        EXPECT_TRUE(showsPicture(i)) << i;
        EXPECT_NEAR(at(i).x, kSlots[static_cast<size_t>(i)].x, 1e-5);
        EXPECT_NEAR(at(i).y, kSlots[static_cast<size_t>(i)].y, 1e-5);
    }
    game.advanceTo(start + 1.8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(turn(i), 0) << i;
        EXPECT_TRUE(showsCover(i)) << i;
    }
    game.advanceTo(start + 2.8);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(at(i).length(), 0, 1e-5) << i;

    // Taps during the deal, on the pile and on every slot, are ignored up to the last frame.
    for (double t : {0.5, 2.9, 5.0, 8.0}) {
        game.advanceTo(start + t);
        game.tap({0, 0});
        for (Vec2 slot : kSlots) game.tap(slot);
    }
    // Leaves the tap room to finish before the check on the last closed frame.
    game.advanceTo(start + kDeal - 3 * kFrame);
    game.tap(kSlots[0]);
    EXPECT_EQ(touches(), 0u);

    game.advanceTo(start + kDeal - kFrame);
    EXPECT_FALSE(manager().EnableTouch);
    game.frame();
    EXPECT_TRUE(manager().EnableTouch);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(cs(i).flipped) << i;
    // The deal may hand out the slots in any order, so the set of places is compared first, and
    // then each card against its own entry in `cardPos`.
    EXPECT_EQ(sortedPositions(manager().cardPos), sortedPositions(kSlots));
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(at(i).x, manager().cardPos[static_cast<size_t>(i)].x, 1e-5);
        EXPECT_NEAR(at(i).y, manager().cardPos[static_cast<size_t>(i)].y, 1e-5);
    }

    EXPECT_EQ(game.soundsPlayed().front(), "memory_cards/hint");
    // One sound for each turn of the whole table, open and closed, not one per card. Later tests
    // add their own flips to this 2.
    EXPECT_EQ(game.played("memory_cards/card_flip"), 2u);
    EXPECT_EQ(game.played("common/putback"), 9u);
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(MemoryCards, TwoDifferentPicturesTurnClosedAndLeaveTheCountAlone) {
    waitForDeal();
    // `c` shares a picture with neither `a` nor `b`, so it serves as a probe for whether taps are
    // accepted.
    int a = 0, b = strangerTo(0), c = strangerTo(0, {b, twinOf(b)});
    double first = tapCard(a);
    EXPECT_TRUE(cs(a).flipped);
    EXPECT_FALSE(manager().EnableTouch);

    // While the first card turns, other cards do not answer.
    game.advanceTo(first + 0.5);
    tapCard(c);
    EXPECT_EQ(touches(), 1u);
    EXPECT_FALSE(cs(c).flipped);

    game.advanceTo(first + 1);
    EXPECT_TRUE(manager().EnableTouch);
    EXPECT_EQ(manager().Selected1.get(), &card(a));
    EXPECT_FLOAT_EQ(turn(a), 180);
    EXPECT_TRUE(showsPicture(a));

    double check = tapCard(b) + 1;
    game.advanceTo(check);
    // `flipped` clears at the check, while the turn back is only expected to be complete a second
    // later.
    EXPECT_FALSE(cs(a).flipped);
    EXPECT_FALSE(cs(b).flipped);
    EXPECT_EQ(manager().count, 0);
    EXPECT_FALSE(manager().Selected1);
    EXPECT_FALSE(manager().Selected2);

    // In the second after the check taps are ignored, too.
    game.advanceTo(check + 0.5);
    tapCard(c);
    EXPECT_EQ(touches(), 2u);

    game.advanceTo(check + 1);
    EXPECT_TRUE(manager().EnableTouch);
    for (int i : {a, b}) {
        EXPECT_FLOAT_EQ(turn(i), 0);
        EXPECT_TRUE(showsCover(i));
        EXPECT_EQ(card(i).transform().localScale, engine::Vec3(1, 1, 0));
    }
    EXPECT_EQ(sliderValue(), 0);
    // Two cards opened and two closed, on top of the deal's two.
    EXPECT_EQ(game.played("memory_cards/card_flip"), 2u + 4);

    tapCard(c);
    EXPECT_EQ(touches(), 3u);
    EXPECT_TRUE(cs(c).flipped);
}

TEST_F(MemoryCards, AMatchedPairShrinksAwayWithBurstsAndCannotBePickedAgain) {
    waitForDeal();
    int a = 0, b = twinOf(0);
    size_t sparklesBefore = game.played("common/sparkle");
    double check = openPair(a, b);
    EXPECT_EQ(manager().count, 1);
    EXPECT_EQ(objectsNamed("EventParticle"), 2);
    EXPECT_EQ(game.played("common/sparkle"), sparklesBefore + 1);
    EXPECT_FALSE(manager().EnableTouch);

    game.advanceTo(check + 1);
    EXPECT_TRUE(manager().EnableTouch);
    EXPECT_EQ(sliderValue(), 1);
    for (int i : {a, b}) EXPECT_EQ(card(i).transform().localScale, engine::Vec3(0, 0, 0));

    size_t before = touches();
    // Matched cards still have a position to tap, but the tap must not reach them or start a new
    // selection.
    tapCard(a);
    tapCard(b);
    EXPECT_EQ(touches(), before);
    EXPECT_TRUE(manager().EnableTouch);
    EXPECT_FALSE(manager().Selected1);
}

TEST_F(MemoryCards, TheOpenFirstCardTappedAgainOnlyLogsTouched) {
    waitForDeal();
    game.advanceTo(tapCard(0) + 1);
    ASSERT_EQ(manager().Selected1.get(), &card(0));

    tapCard(0);
    // Longer than the one second a pair check takes, so a check wrongly started by the second tap
    // would show up below.
    game.advance(1.5);
    EXPECT_EQ(touches(), 2u);
    EXPECT_TRUE(manager().EnableTouch);
    EXPECT_EQ(manager().Selected1.get(), &card(0));
    EXPECT_TRUE(cs(0).flipped);
    EXPECT_FLOAT_EQ(turn(0), 180);
    EXPECT_EQ(game.played("memory_cards/card_flip"), 2u + 1);

    // The attempt goes on with the twin.
    game.advanceTo(tapCard(twinOf(0)) + 1);
    EXPECT_EQ(manager().count, 1);
}

TEST_F(MemoryCards, PicturesMatchBySpriteIdentityNotByLook) {
    waitForDeal();
    int a = 0, b = strangerTo(0);
    // Another sprite drawn from the very same image.
    engine::Sprite lookalike = *picture(a);
    lookalike.name += "_copy";
    const engine::Sprite* copy = game.engine().assets().addSprite(lookalike);
    ASSERT_NE(copy, picture(a));

    struct Case {
        const char* what;
        const engine::Sprite* onB;
        int count;
    };
    // The look-alike has to come first: its mismatch leaves both cards on the table, whereas a
    // match shrinks them away and they could not be opened again.
    for (const Case& c : {Case{"a look-alike", copy, 0}, Case{"the same sprite", picture(a), 1}}) {
        SCOPED_TRACE(c.what);
        cs(b).sRObject->sprite = c.onB;
        double check = openPair(a, b);
        game.advanceTo(check + 1);
        EXPECT_EQ(manager().count, c.count);
        EXPECT_EQ(card(b).transform().localScale.x, c.count ? 0.f : 1.f);
    }
}

TEST_F(MemoryCards, TheHintPointsAtCardZeroThenAtItsTwinThenGoes) {
    waitForDeal();
    ASSERT_NE(hand(), nullptr);
    EXPECT_NEAR((hand()->transform().position().xy() - at(0)).length(), 0, 1e-5);

    // Any card opened moves the hint on, the hinted ones or not.
    int x = strangerTo(0), y = strangerTo(0, {x, twinOf(x)});
    double opened = tapCard(x);
    game.advanceTo(opened + 1 - kFrame);
    EXPECT_NEAR((hand()->transform().position().xy() - at(0)).length(), 0, 1e-5);
    game.frame();
    ASSERT_NE(hand(), nullptr);
    EXPECT_NEAR((hand()->transform().position().xy() - at(twinOf(0))).length(), 0, 1e-5);

    game.advanceTo(tapCard(y) + 1);
    game.frame();
    EXPECT_EQ(hand(), nullptr);
    EXPECT_EQ(objectsNamed("HandHint"), 0);
    EXPECT_FALSE(manager().hintShow);
    EXPECT_EQ(manager().hintIndex, 3);
}

TEST_F(MemoryCards, FourPairsBringTheCelebrationThenANewDealWithoutHint) {
    waitForDeal();
    double check = solveLevel();
    ASSERT_EQ(manager().count, 4);

    // With the last check at 100, the celebration starts at 101, the new deal at 103, and taps
    // count again at 112.25.
    game.advanceTo(check + 1 - kFrame);
    EXPECT_EQ(sliderValue(), 4);
    EXPECT_EQ(objectsNamed("FullScreenParticle"), 0);
    game.frame();
    EXPECT_EQ(objectsNamed("FullScreenParticle"), 1);
    EXPECT_FALSE(manager().EnableTouch);
    EXPECT_TRUE(manager().isInvoking("GenerateLevel"));

    game.advanceTo(check + 3 - kFrame);
    EXPECT_EQ(manager().count, 4);
    size_t flips = game.played("memory_cards/card_flip");
    game.frame();
    EXPECT_EQ(manager().count, 0);
    EXPECT_EQ(game.played("memory_cards/card_flip"), flips + 1);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(card(i).transform().localScale, engine::Vec3(1, 1, 0)) << i;
        EXPECT_FALSE(cs(i).flipped) << i;
    }
    // The count resets in the frame of the new deal; the slider is given one more frame to follow.
    game.frame();
    EXPECT_EQ(sliderValue(), 0);
    expectFourPairs();

    game.advanceTo(check + 3 + kDeal - kFrame);
    EXPECT_FALSE(manager().EnableTouch);
    game.frame();
    EXPECT_TRUE(manager().EnableTouch);
    EXPECT_EQ(hand(), nullptr);
    EXPECT_EQ(objectsNamed("HandHint"), 0);
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(MemoryCards, LaterLevelsShowNoHint) {
    waitForDeal();
    for (int level = 2; level <= 3; ++level) {
        SCOPED_TRACE(level);
        double check = solveLevel();
        ASSERT_EQ(manager().count, 4);
        game.advanceTo(check + 3 + kDeal);
        ASSERT_TRUE(manager().EnableTouch);
        EXPECT_EQ(objectsNamed("HandHint"), 0);
        // A mismatch on the new level shows that opening cards doesn't bring the hint back, and
        // leaves all four pairs for the next `solveLevel`.
        game.advanceTo(openPair(0, strangerTo(0)) + 1);
        EXPECT_EQ(objectsNamed("HandHint"), 0);
        EXPECT_EQ(manager().count, 0);
    }
}

TEST_F(MemoryCards, TheLookFollowsTheTurnAboutTheYAxis) {
    waitForDeal();
    struct Case {
        float degrees;
        bool open;
    };
    // The values 89.9 and 90 pin the switch: at exactly 90 degrees the picture already shows.
    for (Case c : {Case{0, false}, Case{45, false}, Case{89.9f, false}, Case{90, true},
                   Case{135, true}, Case{180, true}}) {
        SCOPED_TRACE(c.degrees);
        // Sets the angle directly, without a tap, so the look can depend only on the angle and not
        // on `flipped`.
        card(3).transform().localEulerAngles.y = c.degrees;
        game.frame();
        EXPECT_EQ(showsPicture(3), c.open);
        EXPECT_EQ(showsCover(3), !c.open);
    }
}
