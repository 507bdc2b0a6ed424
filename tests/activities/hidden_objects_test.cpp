// The hidden objects played as a child plays them: taps on the things where the picture shows
// them, the tray that brings in the waiting thumbnails, the hint, the next button and the round
// of fourteen pictures.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "activities/puzzles/hidden_objects/hidden_objects.h"
#include "platform/engine/physics.h"
#include "shell/data_manager.h"
#include "shell/ui_manager.h"
#include "testkit/testkit.h"

using activities::firstDigits;
using activities::hiddenObjScript;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr double kFrame = 1.0 / 60;
// World positions of the four tray places from left to right, 1.7 units apart.
const Vec2 kSlots[4] = {{-2.55f, -3.86f}, {-0.85f, -3.86f}, {0.85f, -3.86f}, {2.55f, -3.86f}};
// Where thumbnails 4 and 5 wait until a place in the tray falls free, to the left of the first
// slot and at the same height.
const Vec2 kParked{-7.37f, -3.86f};
const Vec2 kHandParked{-7.53f, -5.27f};

bool near(Vec2 a, Vec2 b) {
    return (a - b).length() < 1e-4f;
}

class HiddenObjects : public ::testing::Test {
public:
    testkit::Game game;
    // The clock right after loading; the greeting's delay is measured from it.
    double start = 0;

    void SetUp() override {
        game.loadScreen("MermaidHiddenObject");
        start = game.now();
        ASSERT_NE(game.findComponent<hiddenObjScript>(), nullptr);
    }

    // Finds the script anew on each call and dereferences it unchecked; SetUp has already asserted
    // that it exists.
    hiddenObjScript& script() { return *game.findComponent<hiddenObjScript>(); }
    GameObject& picture(int i) { return script().AllObjects[static_cast<size_t>(i)]->gameObject(); }
    // Part k is the k-th child of the picture now showing. The same k therefore means another
    // object once whichImg changes, so nothing taken from here should be kept across a change of
    // picture.
    GameObject& part(int k) { return *picture(script().whichImg).transform().child(k); }
    engine::PolygonCollider2D& area(int k) {
        return *part(k).getComponent<engine::PolygonCollider2D>();
    }
    // The middle of the bounding box. For an uneven outline that point could lie outside the
    // shape, which is why one test checks for all fourteen pictures that a tap there hits the
    // right area.
    Vec2 centre(int k) { return area(k).bounds().center(); }
    engine::SpriteRenderer& mark(int k) {
        return *part(k).getComponentInChildren<engine::SpriteRenderer>(true);
    }
    engine::SpriteRenderer& thumb(int k) { return *script().bottomObjs[static_cast<size_t>(k)]; }
    Vec2 thumbAt(int k) { return thumb(k).transform().position().xy(); }
    float thumbScale(int k) { return thumb(k).transform().localScale.x; }
    bool ticked(int k) { return thumb(k).gameObject().findChild("doneTick")->activeSelf(); }
    // Maps the picture number, counted from 0, to the script's separate lists, counted from 1: img
    // 0 gives sprBottom1 and img 13 sprBottom14. There is no range check, and the reference points
    // into the script itself.
    const std::vector<const engine::Sprite*>& thumbsOf(int img) {
        const std::vector<const engine::Sprite*>* all[14] = {
            &script().sprBottom1,  &script().sprBottom2,  &script().sprBottom3,
            &script().sprBottom4,  &script().sprBottom5,  &script().sprBottom6,
            &script().sprBottom7,  &script().sprBottom8,  &script().sprBottom9,
            &script().sprBottom10, &script().sprBottom11, &script().sprBottom12,
            &script().sprBottom13, &script().sprBottom14};
        return *all[img];
    }
    GameObject& hintBtn() { return *game.find("hintBtn"); }
    GameObject& nextImage() { return *game.find("front/btnImg"); }
    Vec2 hand() { return game.find("HandHint")->transform().position().xy(); }

    // Moves to an absolute time. Tests give it the time of a press plus a delay, so frames already
    // spent on releases and other taps are not counted twice.
    void advanceTo(double t) { game.advance(t - game.now()); }
    /// Taps the world point; returns the time of the frame that took the press.
    double tapAt(Vec2 p) {
        // The time is read between press and release, because the script acts on the press and its
        // delays and tweens count from that frame.
        game.press(p);
        double pressed = game.now();
        game.release();
        return pressed;
    }
    double tapPart(int k) { return tapAt(centre(k)); }
    double tapNext() { return tapAt(nextImage().transform().position().xy()); }
    double tapHint() { return tapAt(hintBtn().transform().position().xy()); }

    /// The log's info lines from `from` on.
    /// The screen's own info lines since `from` (the analytics logger's lines left out).
    std::vector<std::string> linesSince(size_t from) {
        std::vector<std::string> out;
        const auto& all = game.log();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].level == engine::LogLevel::Info && all[i].text.rfind("LogEvent", 0) != 0)
                out.push_back(all[i].text);
        return out;
    }
    // Counts exact matches in the whole log of the test, not from a mark as linesSince does, so
    // the expected numbers add up over a test.
    int count(const std::string& text) {
        int n = 0;
        for (const auto& l : game.log()) n += l.text == text;
        return n;
    }
    int objectsNamed(const std::string& name) {
        int n = 0;
        game.world().forEachObject([&](GameObject& o) { n += !o.destroyed() && o.name == name; });
        return n;
    }
    int played(const std::string& prefix) {
        int n = 0;
        for (const std::string& s : game.soundsPlayed()) n += s.rfind(prefix, 0) == 0;
        return n;
    }
    /// Finds every object of the picture in number order, each once the last shrink is over;
    /// returns the time of the press that completed it.
    double findAll() {
        // Number order matters: only things 0 to 3 can be found at first, and each of the first
        // two finds brings in one more. By the time 4 and 5 are tapped their thumbnails are in the
        // tray. The half second between taps outlasts the 0.4 s shrink.
        double pressed = 0;
        for (int k = 0; k < 6; ++k) {
            pressed = tapPart(k);
            game.advance(0.5);
        }
        return pressed;
    }
    // The full state of an untouched picture, used both on opening and after each change. It
    // covers what a previous picture may have altered: tags, tap areas, marks, ticks, thumbnail
    // sizes and places, and the hint button.
    void expectFreshPicture(int img) {
        SCOPED_TRACE("picture " + std::to_string(img));
        EXPECT_EQ(script().whichImg, img);
        EXPECT_EQ(script().cntHidden, 0);
        // The highest thumbnail number in the tray, not a count: 3 means that 0 to 3 are showing.
        EXPECT_EQ(script().totalVisible, 3);
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ(picture(i).getComponent<engine::SpriteRenderer>()->enabled(), i == img) << i;
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(part(k).tag, "MHiddenPartsTag") << k;
            EXPECT_TRUE(area(k).enabled()) << k;
            EXPECT_FALSE(mark(k).enabled()) << k;
            EXPECT_EQ(thumb(k).sprite, thumbsOf(img)[static_cast<size_t>(k)]) << k;
            EXPECT_EQ(thumbScale(k), 1) << k;
            EXPECT_FALSE(ticked(k)) << k;
            EXPECT_TRUE(near(thumbAt(k), k < 4 ? kSlots[k] : kParked)) << k;
        }
        // The button previews the picture to come, so picture 0 expects entry 1. Callers pass 0 to
        // 2; what the button shows on the last picture is not checked here.
        EXPECT_EQ(nextImage().getComponent<engine::SpriteRenderer>()->sprite,
                  script().NxtBtnImg[static_cast<size_t>(img + 1)]);
        EXPECT_EQ(hintBtn().getComponent<engine::SpriteRenderer>()->materialColor,
                  engine::Color::white());
        EXPECT_TRUE(hintBtn().getComponent<engine::BoxCollider2D>()->enabled());
    }
};

}  // namespace

TEST(HiddenObjectNames, TheNumberIsTheFirstRunOfDigits) {
    struct Case {
        const char* name;
        const char* digits;
    };
    // Leading zeros stay because the result is text, a second run of digits is ignored, and a name
    // without digits gives an empty string.
    for (Case c : {Case{"hidden (3)", "3"}, Case{"bottomObj (12)", "12"}, Case{"a1b22", "1"},
                   Case{"007 shell", "007"}, Case{"no number", ""}, Case{"", ""}}) {
        EXPECT_EQ(firstDigits(c.name), c.digits) << c.name;
    }
}

TEST_F(HiddenObjects, TheFirstPictureOpensWithFourThumbnailsAndTheGreetingAfterAFifthOfASecond) {
    expectFreshPicture(0);
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(near(script().PosBottom[k].xy(), kSlots[k])) << k;
    EXPECT_EQ(script().PosBottom.size(), 20u);
    EXPECT_FALSE(script().isHintShown);
    EXPECT_TRUE(near(hand(), kHandParked));

    // One frame early the greeting must still be silent; the next frame brings it. Checking both
    // sides pins the delay to a single frame.
    advanceTo(start + 0.2 - kFrame);
    EXPECT_EQ(played("hidden_objects/greeting"), 0);
    game.frame();
    EXPECT_EQ(played("hidden_objects/greeting"), 1);
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(HiddenObjects, EveryPictureHidesSixDifferentThingsEachATargetOfAtLeastOneUnit) {
    for (int img = 0; img < 14; ++img) {
        SCOPED_TRACE("picture " + std::to_string(img));
        engine::Rect frame = picture(img).getComponent<engine::SpriteRenderer>()->bounds();
        // A set drops repeated sprites, so a size of six means that no two thumbnails of the
        // picture are alike.
        std::set<const engine::Sprite*> thumbs(thumbsOf(img).begin(), thumbsOf(img).end());
        EXPECT_EQ(thumbs.size(), 6u);
        for (int k = 0; k < 6; ++k) {
            engine::Rect b = area(k).bounds();
            EXPECT_GE(b.w, 1.0f) << k;
            EXPECT_GE(b.h, 1.0f) << k;
            // With two opposite corners inside the frame, the whole box is inside.
            EXPECT_TRUE(frame.contains({b.x, b.y}) && frame.contains({b.x + b.w, b.y + b.h})) << k;
            // The tap lands on this object and on no other.
            EXPECT_EQ(game.engine().physics().overlapPointAll(centre(k)).size(), 1u) << k;
            EXPECT_EQ(game.engine().physics().overlapPoint(centre(k)), &area(k)) << k;
        }
        // Calls the change directly instead of tapping the button. After the last round this leads
        // on from picture 13 as well, so the wrap runs here too.
        script().showNxtImg();
    }
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(HiddenObjects, AFoundObjectIsMarkedTickedAndItsSlotGoesToTheNextThumbnail) {
    // The length of the log now is the mark from which linesSince reads.
    size_t from = game.log().size();
    double pressed = tapPart(3);
    // The lines follow the script's path: the tag and name of the thing hit, then the thumbnails
    // one by one until the number 3 from both names agrees. The search stops there, so thumbnails
    // 4 and 5 do not appear.
    EXPECT_EQ(linesSince(from),
              (std::vector<std::string>{"MHiddenPartsTag", "tagpartsNamehidden (3)",
                                        "bottomObj (0)", "bottomObj (1)", "bottomObj (2)",
                                        "bottomObj (3)", "same collide 3", "whichBottomDone 3"}));
    // The changed tag and the disabled area together take the thing out of play;
    // expectFreshPicture checks that both come back.
    EXPECT_EQ(part(3).tag, "MHiddenPartsDone");
    EXPECT_FALSE(area(3).enabled());
    EXPECT_EQ(script().col1.get(), &area(3));
    EXPECT_EQ(script().selectPieces.get(), &part(3));
    EXPECT_TRUE(mark(3).enabled());
    EXPECT_EQ(mark(3).sprite, script().spTexture);
    EXPECT_EQ(mark(3).sortingOrder, 5);
    EXPECT_TRUE(near(mark(3).transform().position().xy(), centre(3)));
    EXPECT_EQ(script().cntHidden, 1);
    // Thumbnail 4 counts as visible from the press on, though it reaches its slot only when the
    // shrink ends.
    EXPECT_EQ(script().totalVisible, 4);
    EXPECT_EQ(script().resultString, "3");
    EXPECT_TRUE(ticked(3));
    EXPECT_EQ(objectsNamed("EventParticle"), 1);
    EXPECT_TRUE(near(game.find("EventParticle")->transform().position().xy(), centre(3)));
    EXPECT_EQ(played("common/sparkle"), 1);

    // Thumbnail 3 shrinks away in 0.4 s (the press frame moves it first); only then does
    // thumbnail 4 take its slot.
    advanceTo(pressed + 0.4 - 2 * kFrame);
    EXPECT_GT(thumbScale(3), 0);
    // By now 23 of the 24 frames of the shrink have run, so an even shrink would leave about 0.04.
    EXPECT_LT(thumbScale(3), 0.1f);
    EXPECT_TRUE(near(thumbAt(4), kParked));
    game.frame();
    EXPECT_EQ(thumbScale(3), 0);
    // The newcomer takes the slot of the thing that was found, here the last one, and the other
    // thumbnails do not move up.
    EXPECT_TRUE(near(thumbAt(4), kSlots[3]));
    EXPECT_EQ(thumbScale(4), 1);
    EXPECT_FALSE(ticked(4));
    EXPECT_TRUE(near(thumbAt(5), kParked));
}

TEST_F(HiddenObjects, TapsThatFindNothing) {
    struct Case {
        const char* what;
        std::function<Vec2(HiddenObjects&)> where;
        std::vector<std::string> lines;
    };
    // Each case gives a place to tap and the exact lines it may log. Thing 4 is hit and named, but
    // as its number is above totalVisible no thumbnail is compared; the other two places hit no
    // hidden thing and log nothing.
    std::vector<Case> cases = {
        {"a thing whose thumbnail waits",
         [](HiddenObjects& t) { return t.centre(4); },
         {"MHiddenPartsTag", "tagpartsNamehidden (4)"}},
        {"the sea between the things",
         [](HiddenObjects&) {
             return Vec2{-2.9f, 4.2f};
         },
         {}},
        {"the tray", [](HiddenObjects&) { return kSlots[1]; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The hand is brought out first so that the case can show whether the tap puts it away.
        tapHint();
        ASSERT_TRUE(script().isHintShown);
        size_t from = game.log().size();
        tapAt(c.where(*this));
        EXPECT_EQ(linesSince(from), c.lines);
        EXPECT_EQ(script().cntHidden, 0);
        EXPECT_EQ(script().totalVisible, 3);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(part(k).tag, "MHiddenPartsTag") << k;
        // Any tap on a hidden thing puts the hand away, found or not.
        EXPECT_EQ(script().isHintShown, c.lines.empty());
        // Two of the cases leave the hand showing, so it is put away here and each case starts
        // alike.
        script().HideHints();
    }

    // A found thing is not found twice: its tap area is gone.
    tapPart(0);
    game.advance(0.5);
    size_t from = game.log().size();
    tapAt(centre(0));
    EXPECT_EQ(linesSince(from), std::vector<std::string>{});
    EXPECT_EQ(script().cntHidden, 1);
}

TEST_F(HiddenObjects, PressesUnderTheBackBarOrWithTheGateClosedAreIgnored) {
    // The back button lies over nothing of the picture, so aim at its centre on screen.
    size_t from = game.log().size();
    game.tapScreen({135, 135});
    EXPECT_EQ(linesSince(from), std::vector<std::string>{});
    // The button asked whether to leave; the answer is no.
    auto* popup = game.findComponent<shell::ExitPopScript>();
    ASSERT_NE(popup, nullptr);
    // The question has to be closed before the next part, or the taps below might be ignored
    // because of it and not because of the gate.
    popup->noBtn();
    game.frame();

    shell::DataManager::instance->TouchedEnabled = false;
    tapPart(0);
    tapHint();
    tapNext();
    // The mark is still the one from the start, so this covers the back button and the three taps
    // at the closed gate together.
    EXPECT_EQ(linesSince(from), std::vector<std::string>{});
    EXPECT_EQ(script().cntHidden, 0);
    EXPECT_EQ(script().whichImg, 0);
    // Opening the gate and repeating the first tap proves that the gate alone held it back.
    shell::DataManager::instance->TouchedEnabled = true;
    tapPart(0);
    EXPECT_EQ(script().cntHidden, 1);
}

TEST_F(HiddenObjects, TwoQuickFindsEachBringTheirOwnThumbnailIntoTheirOwnSlot) {
    double first = tapPart(1);
    game.advance(0.1);
    double second = tapPart(3);
    // Makes sure the second find really falls inside the first shrink; otherwise the two would not
    // overlap and the test would prove nothing.
    ASSERT_LT(second - first, 0.4);
    // Thumbnail 5 was just brought in: its thing can be found at once.
    EXPECT_EQ(script().totalVisible, 5);
    advanceTo(second + 0.4);
    // Thumbnails are handed out in the order of the finds: the first find, in slot 1, gets 4 and
    // the second, in slot 3, gets 5.
    EXPECT_TRUE(near(thumbAt(4), kSlots[1]));
    EXPECT_TRUE(near(thumbAt(5), kSlots[3]));
    EXPECT_EQ(thumbScale(1), 0);
    EXPECT_EQ(thumbScale(3), 0);
    // The two slots without a find must stay as they were while both exchanges run.
    EXPECT_TRUE(near(thumbAt(0), kSlots[0]));
    EXPECT_TRUE(near(thumbAt(2), kSlots[2]));
}

TEST_F(HiddenObjects, TheLastFindCelebratesAndTheNextPictureFollowsThreeSecondsLater) {
    double done = findAll();
    EXPECT_EQ(count("Complete"), 1);
    EXPECT_EQ(script().cntHidden, 6);
    // Nothing waited after the second find: the last four thumbnails stay with their ticks.
    std::vector<int> inTray = {4, 5, 2, 3};
    // Finds 0 and 1 gave their slots to thumbnails 4 and 5, while 2 and 3 never left theirs. Read
    // from left to right the tray therefore holds 4, 5, 2, 3.
    for (int slot = 0; slot < 4; ++slot) {
        int k = inTray[static_cast<size_t>(slot)];
        EXPECT_TRUE(near(thumbAt(k), kSlots[slot])) << k;
        EXPECT_EQ(thumbScale(k), 1) << k;
        EXPECT_TRUE(ticked(k)) << k;
    }
    // The button is dimmed to half and loses its collider; the next picture must undo both, which
    // expectFreshPicture checks.
    EXPECT_EQ(hintBtn().getComponent<engine::SpriteRenderer>()->materialColor.a, 0.5f);
    EXPECT_FALSE(hintBtn().getComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_EQ(objectsNamed("FullScreenParticle"), 1);
    EXPECT_TRUE(script().isInvoking("showNxtImg"));

    // The dimmed hint button takes no taps.
    size_t from = game.log().size();
    tapHint();
    EXPECT_EQ(linesSince(from), std::vector<std::string>{});

    // The three seconds run from the press that found the last thing, not from the end of the half
    // second findAll waits after it.
    advanceTo(done + 3 - kFrame);
    EXPECT_EQ(script().whichImg, 0);
    game.frame();
    EXPECT_EQ(count("changeImage"), 1);
    expectFreshPicture(1);
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(HiddenObjects, TheCelebrationsFullParticleStandsWhereTheGameSays) {
    findAll();
    GameObject* full = game.find("FullScreenParticle");
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(near(full->transform().position().xy(), {-0.48f, 0.27f}));
}

TEST_F(HiddenObjects, TheNextButtonBouncesAndSkipsAtOnceButOnlyOnceAfterACompletePicture) {
    double pressed = tapNext();
    EXPECT_EQ(count("MHiddenImgChngBtn"), 1);
    expectFreshPicture(1);
    EXPECT_EQ(played("common/tap"), 1);
    // The bounce has two steps of 0.1 s, down to 0.95 and then up to 1.37. The press frame already
    // moves the tween, so each step ends one frame before the round time.
    advanceTo(pressed + 0.1 - kFrame);
    EXPECT_NEAR(nextImage().transform().localScale.x, 0.95f, 1e-4);
    advanceTo(pressed + 0.2 - 2 * kFrame);
    // A frame before the end the button must still be growing, so a bounce that finishes too soon
    // fails here.
    EXPECT_LT(nextImage().transform().localScale.x, 1.37f);
    advanceTo(pressed + 0.2 - kFrame);
    EXPECT_NEAR(nextImage().transform().localScale.x, 1.37f, 1e-4);

    double done = findAll();
    // One second after the last find is well inside the three-second wait, so the automatic change
    // is still pending when the button is tapped.
    advanceTo(done + 1);
    tapNext();
    EXPECT_FALSE(script().isInvoking("showNxtImg"));
    // Goes past the moment when the pending change would have come. The two changes counted are
    // the two taps; a leftover call would make three and show picture 3.
    advanceTo(done + 4);
    EXPECT_EQ(count("changeImage"), 2);
    expectFreshPicture(2);
}

TEST_F(HiddenObjects, TheHintPointsAtTheLowestThingStillToFind) {
    size_t from = game.log().size();
    double pressed = tapHint();
    EXPECT_EQ(linesSince(from),
              (std::vector<std::string>{"MHiddenHntBtn", "Show hint tap", "Hint fun"}));
    EXPECT_TRUE(script().isHintShown);
    EXPECT_TRUE(near(hand(), centre(0)));
    // The press frame moves a tween made in it, so each 0.1 s step ends a frame early.
    advanceTo(pressed + 0.1 - 2 * kFrame);
    // Two frames before the round time the button has not yet reached its smallest size, which it
    // does in the next frame.
    EXPECT_GT(hintBtn().transform().localScale.x, 0.8f);
    advanceTo(pressed + 0.1 - kFrame);
    EXPECT_NEAR(hintBtn().transform().localScale.x, 0.8f, 1e-4);
    advanceTo(pressed + 0.2 - kFrame);
    EXPECT_NEAR(hintBtn().transform().localScale.x, 1, 1e-4);

    tapPart(0);
    EXPECT_FALSE(script().isHintShown);
    EXPECT_TRUE(near(hand(), kHandParked));
    // With 0 and 2 found, the lowest thing left is 1, so the hint has to skip found things and not
    // simply point past the last find.
    tapPart(2);
    tapHint();
    EXPECT_TRUE(near(hand(), centre(1)));

    // Skipping to the next picture takes the hand away from a spot of the old one.
    tapNext();
    // The hint was still out when the button was tapped, so the change of picture itself must have
    // put it away.
    EXPECT_FALSE(script().isHintShown);
    EXPECT_TRUE(near(hand(), kHandParked));
}

TEST_F(HiddenObjects, ANewPictureDuringAShrinkStartsWithAWholeTray) {
    tapPart(0);
    // Only a quarter of the 0.4 s shrink has passed when the picture changes.
    game.advance(0.1);
    tapNext();
    // Waits beyond the time the old shrink would have ended. If it were still running, thumbnail 0
    // would be shrunk to nothing and 4 would sit in its slot on the new picture.
    game.advance(0.5);
    expectFreshPicture(1);
}

TEST_F(HiddenObjects, AfterPictureThirteenComesPictureZeroWithEveryThingFindableAgain) {
    // Two things are found first so that picture 0 is left with changed tags, disabled areas and
    // visible marks, which the return has to restore.
    tapPart(0);
    tapPart(1);
    game.advance(0.5);
    // Fourteen changes lead through pictures 1 to 13 and back to 0.
    for (int i = 0; i < 14; ++i) tapNext();
    game.advance(0.5);
    expectFreshPicture(0);
    EXPECT_EQ(count("changeImage"), 14);
    // Finding everything again shows that the restored things really take taps, beyond having the
    // right tags.
    findAll();
    EXPECT_EQ(count("Complete"), 1);
}
