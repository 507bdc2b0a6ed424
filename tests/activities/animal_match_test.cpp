// The animal match played as a child plays it: the figure flies in, taps turn its parts from one
// animal to the next, and a figure that shows the target animal three times celebrates and makes
// way for a new one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "activities/puzzles/animal_match/animal_match.h"
#include "platform/engine/render.h"
#include "shell/hints.h"
#include "testkit/testkit.h"

using activities::AnimalMatchScript;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr double kFrame = 1.0 / 60;
const Vec3 kParking{-7.53f, -5.27f, 0};

AnimalMatchScript& managerOf(testkit::Game& game) {
    AnimalMatchScript* m = game.findComponent<AnimalMatchScript>();
    EXPECT_NE(m, nullptr);
    return *m;
}

engine::GameObject& partOf(testkit::Game& game, int i) {
    return managerOf(game).WhiteSprtRnd[static_cast<size_t>(i)]->gameObject();
}

engine::SpriteRenderer& pictureOf(testkit::Game& game, int i) {
    return *partOf(game, i).findChild("AnimalMatch1")->getComponent<engine::SpriteRenderer>();
}

const engine::Sprite* shownBy(testkit::Game& game, int i) {
    return pictureOf(game, i).sprite;
}

class AnimalMatch : public ::testing::Test {
protected:
    testkit::Game game;
    double start = 0;

    void SetUp() override {
        game.loadScreen("AnimalMatching");
        start = game.now();
    }

    AnimalMatchScript& manager() { return managerOf(game); }
    engine::GameObject& part(int i) { return partOf(game, i); }
    Vec3 at(int i) { return part(i).transform().position(); }
    int shows(int i) { return manager().cnt[static_cast<size_t>(i)]; }
    Vec3 home(int i) { return manager().PosOriginal[static_cast<size_t>(i)]; }

    void advanceTo(double t) { game.advance(t - game.now()); }
    void waitUntilReady() { advanceTo(start + 2.6); }
    /// Taps the part where it stands; returns the time of the frame that took the press.
    double tapPart(int i) {
        game.press(at(i).xy());
        double pressed = game.now();
        game.release();
        return pressed;
    }
    /// Taps the part round until it shows the target; returns the time of the last press.
    double turnToTarget(int i) {
        double pressed = game.now();
        while (shows(i) != manager().btnImgNo) pressed = tapPart(i);
        return pressed;
    }
    int logged(const std::string& prefix) {
        int n = 0;
        for (const auto& l : game.log()) n += l.text.rfind(prefix, 0) == 0;
        return n;
    }
    int played(const std::string& prefix) {
        int n = 0;
        for (const std::string& s : game.soundsPlayed()) n += s.rfind(prefix, 0) == 0;
        return n;
    }
    std::vector<engine::GameObject*> objectsNamed(const std::string& name) {
        std::vector<engine::GameObject*> out;
        game.world().forEachObject([&](engine::GameObject& o) {
            if (!o.destroyed() && o.name == name) out.push_back(&o);
        });
        return out;
    }
    shell::HandHint* hand() { return manager().hint.get(); }
    /// The fly-in's own clock starts one frame before "shuffleParts" runs, 1 s after the start:
    /// a sequence made in a frame already moves in that frame.
    double flyClock() const { return start + 1 - kFrame; }
};

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

}  // namespace

TEST_F(AnimalMatch, TheFigureWaitsOffScreenThenFliesInPartByPart) {
    EXPECT_TRUE(manager().isTouchDisable);
    EXPECT_TRUE(manager().isInvoking("shuffleParts"));
    for (int i = 0; i < 3; ++i) {
        Vec3 out = manager().PosOutScreen[static_cast<size_t>(i)];
        EXPECT_FLOAT_EQ(out.x, home(i).x);
        EXPECT_FLOAT_EQ(out.y, i == 1 ? -12.f : 12.f) << i;
        expectNear(at(i), out);
    }
    // Head above body above legs, one under the other down the middle.
    EXPECT_GT(home(0).y, home(1).y);
    EXPECT_GT(home(1).y, home(2).y);

    // Frame by frame: when each part first leaves its start and when it lands. Every part shows
    // its own share of its picture wherever it is drawn, in flight too.
    double left[3] = {0, 0, 0}, landed[3] = {0, 0, 0};
    while (game.now() < start + 3) {
        game.frame();
        for (int i = 0; i < 3; ++i) {
            std::optional<engine::Rect> window = pictureOf(game, i).clipRect;
            ASSERT_TRUE(window.has_value());
            EXPECT_NEAR(window->center().x, at(i).x, 1e-4);
            EXPECT_NEAR(window->center().y, at(i).y, 1e-4) << i << " at " << game.now();
            Vec3 out = manager().PosOutScreen[static_cast<size_t>(i)];
            if (!left[i] && (at(i) - out).length() > 1e-4f) left[i] = game.now();
            if (!landed[i] && (at(i) - home(i)).length() < 1e-4f) landed[i] = game.now();
        }
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(left[i], flyClock() + 0.1 + 0.2 * i + kFrame, 1e-6) << i;
        EXPECT_NEAR(landed[i], flyClock() + 1.1 + 0.2 * i, 1e-6) << i;
    }
}

TEST_F(AnimalMatch, TapsOpenWhenTheHeadLandsAndAreIgnoredBefore) {
    double lands = flyClock() + 1.1;
    // A child tapping where the parts are about to be, all through the fly-in.
    while (game.now() < lands - 0.5) {
        for (int i = 0; i < 3; ++i) tapPart(i);
        game.tap(Vec2(home(0).x, home(0).y));
        game.advance(0.1);
    }
    // The press in the frame the head lands comes before the landing opens the taps.
    advanceTo(lands - kFrame);
    EXPECT_TRUE(manager().isTouchDisable);
    game.press(home(0).xy());
    EXPECT_FALSE(manager().isTouchDisable);
    game.release();
    EXPECT_EQ(logged("Obj no "), 0);
    EXPECT_EQ(played("common/tap"), 0);

    int before = shows(0);
    tapPart(0);
    EXPECT_EQ(logged("Obj no 0"), 1);
    EXPECT_EQ(shows(0), (before + 1) % 11);
}

TEST_F(AnimalMatch, TheHandPressesOnTheBodyAtTwoPointSixWritesTheMarkerAndATapParksIt) {
    ASSERT_NE(hand(), nullptr);
    advanceTo(start + 2.6 - kFrame);
    EXPECT_FALSE(game.engine().settings().hasKey("IsPrincessHintFirstTime"));
    expectNear(hand()->transform().position(), kParking);

    game.frame();
    EXPECT_EQ(game.engine().settings().getInt("IsPrincessHintFirstTime"), 1);
    expectNear(hand()->transform().position(), home(1));

    // The first tap on a part parks the hand off the screen.
    tapPart(2);
    expectNear(hand()->transform().position(), kParking);
}

TEST_F(AnimalMatch, EachTapTurnsThatPartToTheNextAnimalAndTenWrapsToZero) {
    waitUntilReady();
    struct Case {
        int part;
        int from;
    };
    for (const Case& c : {Case{0, 3}, Case{1, 9}, Case{2, 10}, Case{0, 10}, Case{1, 0}}) {
        SCOPED_TRACE(testing::Message() << "part " << c.part << " from " << c.from);
        manager().cnt[static_cast<size_t>(c.part)] = c.from;
        std::vector<int> others;
        for (int j = 0; j < 3; ++j) others.push_back(shows(j));
        int taps = played("common/tap");
        int lines = logged("Obj no " + std::to_string(c.part));

        tapPart(c.part);
        int next = c.from == 10 ? 0 : c.from + 1;
        EXPECT_EQ(shows(c.part), next);
        EXPECT_EQ(shownBy(game, c.part), manager().AnimalSprt[static_cast<size_t>(next)]);
        EXPECT_EQ(manager().whichPartTap, c.part);
        EXPECT_EQ(manager().selectPieces.get(), &part(c.part));
        EXPECT_EQ(played("common/tap"), taps + 1);
        EXPECT_EQ(logged("Obj no " + std::to_string(c.part)), lines + 1);
        for (int j = 0; j < 3; ++j) {
            if (j == c.part) continue;
            EXPECT_EQ(shows(j), others[static_cast<size_t>(j)]) << j;
        }
    }
    EXPECT_EQ(logged("Obj no "), 5);
}

TEST_F(AnimalMatch, TapsBesideThePartsDoNothing) {
    waitUntilReady();
    std::vector<int> before = {shows(0), shows(1), shows(2)};
    // The target badge, the water either side of the figure, the sand below it.
    for (Vec2 p : {Vec2(0, 4.75f), Vec2(-3.3f, 0), Vec2(3.3f, -1.6f), Vec2(0, -6.2f)}) game.tap(p);
    EXPECT_EQ(logged("Obj no "), 0);
    EXPECT_EQ(played("common/tap"), 0);
    EXPECT_EQ((std::vector<int>{shows(0), shows(1), shows(2)}), before);
    EXPECT_NE(hand()->transform().position().x, kParking.x);
}

TEST_F(AnimalMatch, EveryTimeAPartReachesTheTargetABurstShowsOnItsPlace) {
    waitUntilReady();
    // Part 2 goes round all eleven animals twice, passing the target twice.
    for (int n = 0; n < 22; ++n) {
        size_t bursts = objectsNamed("EventParticle").size();
        int praised = played("common/praise");
        tapPart(2);
        bool onTarget = shows(2) == manager().btnImgNo;
        EXPECT_EQ(objectsNamed("EventParticle").size(), bursts + (onTarget ? 1 : 0)) << n;
        if (!onTarget) {
            EXPECT_EQ(played("common/praise"), praised) << n;
        } else {
            EXPECT_LE(played("common/praise"), praised + 1) << n;
            engine::GameObject* burst = objectsNamed("EventParticle").back();
            expectNear(burst->transform().position(), home(2));
        }
        game.advance(0.6);
    }
    EXPECT_EQ(objectsNamed("FullScreenParticle").size(), 0u);
}

TEST_F(AnimalMatch, AWholeAnimalCelebratesAndTwoSecondsLaterANewFigureComes) {
    waitUntilReady();
    int first = shows(0) == manager().btnImgNo ? 1 : 0;
    turnToTarget(first);
    EXPECT_FALSE(manager().isTouchDisable);
    EXPECT_EQ(objectsNamed("FullScreenParticle").size(), 0u);

    int sparkles = played("common/sparkle");
    double done = turnToTarget(2);
    EXPECT_TRUE(manager().isTouchDisable);
    EXPECT_TRUE(manager().isInvoking("ReloadScene"));
    EXPECT_EQ(played("common/sparkle"), sparkles + 1);
    auto party = objectsNamed("FullScreenParticle");
    ASSERT_EQ(party.size(), 1u);
    expectNear(party[0]->transform().position(), home(1));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shownBy(game, i), shownBy(game, 0));

    // A finished figure takes no more taps.
    advanceTo(done + 1);
    int lines = logged("Obj no ");
    for (int i = 0; i < 3; ++i) tapPart(i);
    EXPECT_EQ(logged("Obj no "), lines);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shows(i), manager().btnImgNo);

    advanceTo(done + 2 - kFrame);
    EXPECT_EQ(logged("rndm no "), 1);
    game.frame();
    game.frame();
    EXPECT_EQ(logged("rndm no "), 2);
    int screens = 0;
    for (const auto& l : game.log()) screens += l.text == "screen AnimalMatching";
    EXPECT_EQ(screens, 2);
    EXPECT_TRUE(manager().isTouchDisable);
    for (int i = 0; i < 3; ++i) expectNear(at(i), manager().PosOutScreen[static_cast<size_t>(i)]);
    EXPECT_EQ(game.errorCount(), 0u);
}

// The marker goes to the disk at once, and a later visit shows the hint all the same: nothing
// reads the marker.
TEST(AnimalMatchHint, TheMarkerIsOnTheDiskAndTheNextVisitStillShowsTheHint) {
    std::string dir = (std::filesystem::temp_directory_path() / "animal_match_XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    testkit::GameOptions options;
    options.dataDir = dir;
    {
        testkit::Game game(options);
        game.loadScreen("AnimalMatching");
        game.advance(2.6);
        EXPECT_EQ(game.engine().settings().getInt("IsPrincessHintFirstTime"), 1);
    }
    {
        testkit::Game game(options);
        EXPECT_EQ(game.engine().settings().getInt("IsPrincessHintFirstTime"), 1);
        game.loadScreen("AnimalMatching");
        AnimalMatchScript& m = managerOf(game);
        game.advance(2.6);
        ASSERT_NE(m.hint.get(), nullptr);
        expectNear(m.hint->transform().position(), m.PosOriginal[1]);
    }
    std::filesystem::remove_all(dir);
}

// The draw over many starts: the order is a permutation of the eleven animals, the parts show
// its first three, and the target is the animal of part 0 or part 1, never of part 2.
TEST(AnimalMatchDraw, TheTargetIsAlwaysOnPartZeroOrOneAndNeverOnPartTwo) {
    std::set<int> targetParts;
    std::set<int> targets;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        testkit::Game game(testkit::GameOptions::seeded(seed));
        game.loadScreen("AnimalMatching");
        AnimalMatchScript& m = managerOf(game);

        std::vector<int> order = m.finishedList;
        std::sort(order.begin(), order.end());
        std::vector<int> all(11);
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(order, all);
        EXPECT_TRUE(m.uniqueNumbers.empty());

        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(m.cnt[static_cast<size_t>(i)], m.finishedList[static_cast<size_t>(i)]);
            EXPECT_EQ(shownBy(game, i), m.AnimalSprt[static_cast<size_t>(m.cnt[i])]);
        }
        int onTarget = 0;
        for (int i = 0; i < 3; ++i) {
            if (m.cnt[static_cast<size_t>(i)] != m.btnImgNo) continue;
            ++onTarget;
            targetParts.insert(i);
        }
        EXPECT_EQ(onTarget, 1);
        EXPECT_NE(m.cnt[2], m.btnImgNo);
        targets.insert(m.btnImgNo);
        EXPECT_TRUE(game.logged("rndm no " + std::to_string(m.btnImgNo)));
        EXPECT_EQ(game.world().findInScreen<engine::SpriteRenderer>("BtnAnimal")->sprite,
                  m.AnimalSprt[static_cast<size_t>(m.btnImgNo)]);
    }
    EXPECT_EQ(targetParts, (std::set<int>{0, 1}));
    EXPECT_GE(targets.size(), 6u);
}

// Any head fits any body fits any bottom: each part's window ends where the next one's begins,
// and just either side of every such line all eleven pictures are drawn exactly alike, so the
// outline runs on whichever animals meet there.
TEST(AnimalMatchArt, EveryHeadBodyAndBottomMeetAlikeAtTheJoints) {
    testkit::Game game;
    game.loadScreen("AnimalMatching");
    AnimalMatchScript& m = managerOf(game);
    game.advance(2.6);
    ASSERT_EQ(m.AnimalSprt.size(), 11u);
    std::set<const engine::Sprite*> distinct(m.AnimalSprt.begin(), m.AnimalSprt.end());
    EXPECT_EQ(distinct.size(), 11u);

    const engine::Sprite& first = *m.AnimalSprt[0];
    for (const engine::Sprite* s : m.AnimalSprt) {
        EXPECT_FALSE(s->placeholder) << s->name;
        EXPECT_EQ(s->width, first.width) << s->name;
        EXPECT_EQ(s->height, first.height) << s->name;
    }
    for (int joint = 0; joint < 2; ++joint) {
        SCOPED_TRACE(joint == 0 ? "neck" : "hips");
        auto window = [&](int i) {
            std::optional<engine::Rect> clip = pictureOf(game, i).clipRect;
            EXPECT_TRUE(clip.has_value());
            return clip.value_or(engine::Rect{});
        };
        engine::Rect upper = window(joint), lower = window(joint + 1);
        EXPECT_NEAR(upper.y, lower.y + lower.h, 1e-4);
        float line = upper.y;

        // The joint line as a row of the pictures' pixels (rows from the top).
        float top = pictureOf(game, joint).transform().position().y + first.size().y / 2;
        int row = static_cast<int>(std::lround((top - line) * first.pixelsPerUnit));
        const engine::AlphaMask* reference = first.alphaMask();
        ASSERT_NE(reference, nullptr);
        for (int dy = -16; dy <= 16; ++dy) {
            int y = row + dy;
            int opaque = 0;
            for (int x = 0; x < first.width; ++x) opaque += reference->at(x, y) > 128;
            EXPECT_GT(opaque, first.width / 5) << "row " << y;
            for (const engine::Sprite* s : m.AnimalSprt) {
                const engine::AlphaMask* mask = s->alphaMask();
                ASSERT_NE(mask, nullptr) << s->name;
                int differ = 0;
                for (int x = 0; x < first.width; ++x)
                    differ += (mask->at(x, y) > 128) != (reference->at(x, y) > 128);
                EXPECT_EQ(differ, 0) << s->name << " row " << y;
            }
        }
    }
}
