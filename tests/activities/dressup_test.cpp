// The mermaid dress-up played as a child plays it: taps on the five slot buttons, each stepping
// its slot through eight pictures with a sparkle, a tap sound and now and then a word of praise.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "activities/creative/dressup/dressup.h"
#include "platform/engine/ui.h"
#include "testkit/testkit.h"

namespace {

using activities::dressupScript;
using engine::Vec2;

/// One slot as the child meets it: its button and what the button changes.
struct Slot {
    const char* button;
    int counter;
    // A pointer to member rather than a pointer, so the table outlives any one screen: it is
    // resolved against the component that dressup() finds at the moment of use.
    engine::Ref<engine::SpriteRenderer> dressupScript::*renderer;
    dressupScript::Pictures dressupScript::*pictures;
    // Where the sparkle of this slot must appear, as world x and y.
    Vec2 effect;
};

// The row order matches the counters 0 to 4, and some tests pick rows with an index modulo 5, so a
// new row means changing those too.
const Slot kSlots[] = {
    {"WandBtn", 0, &dressupScript::WandSprt, &dressupScript::wandSprtArry, {0.87f, 1.33f}},
    {"BottomBtn", 1, &dressupScript::BottomSprt, &dressupScript::bottomSprtArry, {-0.74f, -0.31f}},
    {"CrownBtn", 2, &dressupScript::CrownSprt, &dressupScript::crownSprtArry, {-0.7f, 4.53f}},
    {"AccessoriesBtn",
     3,
     &dressupScript::AccessoriesSprt,
     &dressupScript::accesSprtArry,
     {-0.45f, 2.34f}},
    {"TopBtn", 4, &dressupScript::TopSprt, &dressupScript::topSprtArry, {-0.43f, 1.5f}},
};

// Searching backwards from position 0 can match only at the very start, so this is a prefix test
// that does not scan the whole name.
bool isPraise(const std::string& clip) {
    return clip.rfind("common/praise_", 0) == 0;
}
bool isTap(const std::string& clip) {
    return clip.rfind("common/tap", 0) == 0;
}

class Dressup : public ::testing::Test {
protected:
    testkit::Game game;

    void SetUp() override { game.loadScreen("MermaidDressup"); }

    // Looks the component up on each call instead of keeping it, because several tests load the
    // screen again halfway through. It throws when there is none, since a function that returns a
    // reference has nothing to hand back.
    dressupScript& dressup() {
        auto* d = game.findComponent<dressupScript>();
        if (!d) throw std::runtime_error("no dress-up on the screen");
        return *d;
    }
    const engine::Sprite* shown(const Slot& s) { return (dressup().*s.renderer)->sprite; }
    // Valid for i from 0 to 7; a negative i would turn into a huge index in the cast.
    const engine::Sprite* picture(const Slot& s, int i) {
        return (dressup().*s.pictures)[static_cast<size_t>(i)];
    }

    /// Taps a button where it is on the screen; returns the time of the frame that took the
    /// click.
    double tapButton(const std::string& name) {
        engine::GameObject* o = game.find(name);
        if (!o) throw std::runtime_error("no button " + name);
        // The rectangle's centre is handed straight to tapScreen, so both are in screen pixels,
        // unlike the world points that game.tap takes.
        game.tapScreen(o->getComponent<engine::RectTransform>()->rect().center());
        return game.now();
    }

    // Counts over the whole list of played sounds, so a test that wants the effect of one tap
    // compares the count before and after it.
    int count(bool (*kind)(const std::string&)) {
        int n = 0;
        for (const auto& clip : game.soundsPlayed()) n += kind(clip);
        return n;
    }
    /// When the sounds of one kind started, on the sound device's clock.
    std::vector<double> soundTimes(bool (*kind)(const std::string&)) {
        std::vector<double> out;
        for (const auto& s : game.backend().recorder().played())
            if (kind(s.clip)) out.push_back(s.startedAt);
        return out;
    }
    // Looks only at root objects and leaves out those already marked destroyed. The order of
    // roots() is kept, and the stepping test relies on the newest sparkle being last.
    std::vector<engine::GameObject*> sparkles() {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* root : game.world().roots())
            if (root->name == "Sparkle" && !root->destroyed()) out.push_back(root);
        return out;
    }
};

TEST_F(Dressup, OpensWithEverySlotInItsFirstPictureAndTheFirstTapShowingTheSecond) {
    EXPECT_EQ(game.errorCount(), 0u);
    for (const Slot& s : kSlots) {
        SCOPED_TRACE(s.button);
        EXPECT_EQ(shown(s), picture(s, 0));
        // The counter holds the picture the next tap will show, so it stands at 1 while picture 0
        // is on the screen.
        EXPECT_EQ(dressup().imgNumberCount[static_cast<size_t>(s.counter)], 1);
    }
}

TEST_F(Dressup, EachButtonStepsItsSlotThroughEightPicturesAndBackToTheFirst) {
    for (const Slot& s : kSlots) {
        SCOPED_TRACE(s.button);
        // A fresh screen for each slot: the check on the other slots below expects them in picture
        // 0, which the slot tested before would no longer be.
        game.loadScreen("MermaidDressup");
        for (int tap = 1; tap <= 8; ++tap) {
            SCOPED_TRACE(tap);
            int taps = count(isTap);
            size_t before = sparkles().size();
            tapButton(s.button);

            // Tap 1 shows picture 1 and tap 7 picture 7; tap 8 gives 8 % 8 = 0, the first picture
            // again.
            EXPECT_EQ(shown(s), picture(s, tap % 8));
            EXPECT_EQ(count(isTap), taps + 1);
            // Must stop the test on failure, because back() on an empty list is undefined.
            ASSERT_EQ(sparkles().size(), before + 1);
            engine::Transform& fx = sparkles().back()->transform();
            EXPECT_NEAR(fx.position().x, s.effect.x, 1e-4);
            EXPECT_NEAR(fx.position().y, s.effect.y, 1e-4);
            EXPECT_EQ(fx.position().z, 0);
            EXPECT_EQ(fx.localEulerAngles.z, 0);
            for (const Slot& other : kSlots) {
                if (&other != &s) {
                    EXPECT_EQ(shown(other), picture(other, 0)) << other.button;
                }
            }
            game.advance(0.5);
        }
        // Eight taps take the counter from 1 through 7 and 0 back to 1, the same state as on
        // opening.
        EXPECT_EQ(dressup().imgNumberCount[static_cast<size_t>(s.counter)], 1);
    }
}

TEST_F(Dressup, EverySlotsPicturesShareOneFrameAroundItsSparkle) {
    for (const Slot& s : kSlots) {
        SCOPED_TRACE(s.button);
        for (int i = 0; i < 8; ++i) {
            ASSERT_NE(picture(s, i), nullptr);
            EXPECT_FALSE(picture(s, i)->placeholder) << i;
            EXPECT_EQ(picture(s, i)->width, picture(s, 0)->width) << i;
            EXPECT_EQ(picture(s, i)->height, picture(s, 0)->height) << i;
            // Compares each picture with those before it, 28 pairs in all, so no picture may turn
            // up twice in a slot.
            for (int j = 0; j < i; ++j) EXPECT_NE(picture(s, i), picture(s, j));
        }
        // These are the bounds with the first picture shown; as all eight have the same size, one
        // check stands for the whole slot.
        engine::Rect frame = (dressup().*s.renderer)->bounds();
        EXPECT_TRUE(frame.contains(s.effect));
    }
}

TEST_F(Dressup, TheSparkleRemovesItselfOnceItHasPlayed) {
    // Taken before the taps, so the comparison at the end also catches leftovers that are not
    // called Sparkle.
    size_t objects = game.world().objectCount();
    tapButton("CrownBtn");
    tapButton("TopBtn");
    EXPECT_EQ(sparkles().size(), 2u);
    game.advance(1.5);
    EXPECT_TRUE(sparkles().empty());
    EXPECT_EQ(game.world().objectCount(), objects);
}

TEST_F(Dressup, PraiseComesATenthOfASecondAfterTheLastOfQuickTaps) {
    // Two buttons tapped within a tenth of a second, then a pause, over and over: each pair
    // earns one chance of praise, counted from its second tap.
    const int pairs = 80;
    for (int i = 0; i < pairs; ++i) {
        // The second index is two rows further on, so a pair never taps the same button twice.
        tapButton(kSlots[i % 5].button);
        tapButton(kSlots[(i + 2) % 5].button);
        double lastTap = soundTimes(isTap).back();
        size_t before = soundTimes(isPraise).size();
        // Five frames of a sixtieth of a second stop just short of the tenth, and the sixth
        // reaches it. Had the first tap's call survived the second tap, it would come due earlier
        // and break the checks here.
        game.frames(5);
        EXPECT_TRUE(dressup().isInvoking("playAppreSnd"));
        EXPECT_EQ(soundTimes(isPraise).size(), before);
        game.frame();
        EXPECT_FALSE(dressup().isInvoking("playAppreSnd"));
        std::vector<double> praise = soundTimes(isPraise);
        ASSERT_LE(praise.size(), before + 1);
        if (praise.size() > before) {
            EXPECT_NEAR(praise.back() - lastTap, 0.1, 1e-6);
        }
        game.advance(0.4);
    }
    int praised = static_cast<int>(soundTimes(isPraise).size());
    // A quarter of the 80 pairs would be 20; anything from 9 to 31 passes, which leaves room for
    // chance.
    EXPECT_GT(praised, pairs / 10);
    EXPECT_LT(praised, pairs * 4 / 10);
}

TEST_F(Dressup, AboutAQuarterOfTheTapsArePraised) {
    // Half of the chances ask for praise, and the sound service stays silent for half of its
    // draws with four praise clips.
    const int taps = 200;
    for (int i = 0; i < taps; ++i) {
        tapButton(kSlots[i % 5].button);
        // Longer than the tenth of a second praise waits, so each tap gets its own chance instead
        // of replacing the one before.
        game.advance(0.3);
    }
    EXPECT_EQ(count(isTap), taps);
    int praised = count(isPraise);
    // About 50 of 200 are expected and 31 to 69 pass. Multiplying before dividing matters, as 15 /
    // 100 alone is 0 in whole numbers.
    EXPECT_GT(praised, taps * 15 / 100);
    EXPECT_LT(praised, taps * 35 / 100);
}

TEST_F(Dressup, ACounterOutsideThePicturesSwitchesItsButtonOff) {
    // 8 is the first index past the eight pictures, 100 lies far beyond and -1 below the first.
    for (int counter : {8, 100, -1}) {
        SCOPED_TRACE(counter);
        game.loadScreen("MermaidDressup");
        // Comes after the load, which sets the counters back to 1.
        dressup().imgNumberCount.fill(counter);
        for (const Slot& s : kSlots) {
            tapButton(s.button);
            EXPECT_EQ(shown(s), picture(s, 0)) << s.button;
        }
        EXPECT_EQ(count(isTap), 0);
        EXPECT_TRUE(sparkles().empty());
        EXPECT_FALSE(dressup().isInvoking("playAppreSnd"));
        // The bad value must stay as it was, neither wrapped nor reset, so the button remains off.
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(dressup().imgNumberCount[static_cast<size_t>(k)], counter);
        game.backend().recorder().clear();
    }
}

TEST_F(Dressup, TapsOffTheButtonsChangeNothing) {
    // On the mermaid herself, on the tray between two buttons, and a press that slides off its
    // button before it lets go.
    game.tap({-0.45f, 2.0f});
    game.tap({-0.6f, -1.0f});
    engine::Rect crown = game.find("CrownBtn")->getComponent<engine::RectTransform>()->rect();
    engine::Rect necklace =
        game.find("AccessoriesBtn")->getComponent<engine::RectTransform>()->rect();
    // Takes the crown button's x and the height halfway between the two centres, which lands in
    // the gap between them.
    game.tapScreen({crown.center().x, (crown.center().y + necklace.center().y) / 2});
    game.pressScreen(crown.center());
    game.moveToScreen({crown.center().x - 400, crown.center().y});
    game.release();

    // Waits well past the praise delay, so a late word of praise would show up in the list of
    // sounds as well.
    game.advance(0.5);
    EXPECT_TRUE(game.soundsPlayed().empty());
    EXPECT_TRUE(sparkles().empty());
    for (const Slot& s : kSlots) EXPECT_EQ(shown(s), picture(s, 0)) << s.button;
}

TEST_F(Dressup, AVisitStartsAgainFromTheFirstPictures) {
    // Leaves the crown at picture 2 and the bottom at picture 1, so state carried over into the
    // next visit would be seen.
    tapButton("CrownBtn");
    tapButton("CrownBtn");
    tapButton("BottomBtn");
    game.loadScreen("MermaidDressup");
    for (const Slot& s : kSlots) {
        EXPECT_EQ(shown(s), picture(s, 0)) << s.button;
        EXPECT_EQ(dressup().imgNumberCount[static_cast<size_t>(s.counter)], 1) << s.button;
    }
}

}  // namespace
