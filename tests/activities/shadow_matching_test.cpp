// The shadow matching played as a child plays it: the shadows swim in, a fish flies to the middle,
// the child drags it onto shadows right and wrong, onto water, off the screen and over the back
// button, grabs at it while it flies, and matches a whole level into the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "activities/puzzles/shadow_matching/shadow_matching.h"
#include "platform/engine/animator.h"
#include "platform/engine/physics.h"
#include "shell/data_manager.h"
#include "shell/hints.h"
#include "testkit/testkit.h"

using activities::ShadowMatchFish;
using activities::ShadowPuzzleManager;
using engine::Vec2;

namespace {

constexpr double kFrame = 1.0 / 60;
// From the screen's start: the shadows come in at 0.5, 1.5, 2.5 and 3.5 s, one second each,
// the first fish flies in at 4.5 s and lands a second later.
constexpr double kFirstFish = 4.5;
constexpr double kFishLands = kFirstFish + 1;

const std::vector<Vec2> kInside = {{-1.75f, 3.7f}, {1.75f, 3.7f}, {-1.75f, -3.7f}, {1.75f, -3.7f}};
const std::vector<Vec2> kOutside = {{-6.5f, 3.7f}, {6.5f, 3.7f}, {-6.5f, -3.7f}, {6.5f, -3.7f}};
// Open water, touching no shadow even with the held fish's drop area around the finger.
constexpr Vec2 kWater{2.6f, 0.6f};
// The back button's centre, in reference screen pixels.
constexpr Vec2 kBackButton{135, 135};

bool near(Vec2 a, Vec2 b) {
    return (a - b).length() < 1e-4f;
}

class ShadowMatching : public ::testing::Test {
public:  // the cases of a table play through the fixture
    testkit::Game game;
    double start = 0;

    void SetUp() override {
        game.loadScreen("ShadowMatching");
        start = game.now();
        ASSERT_NE(ShadowPuzzleManager::Instance, nullptr);
    }

    ShadowPuzzleManager& manager() { return *ShadowPuzzleManager::Instance; }
    void advanceTo(double t) { game.advance(t - game.now()); }

    ShadowMatchFish& shadow(size_t i) {
        return *manager().FishShadow.at(i)->getComponent<ShadowMatchFish>();
    }
    /// The fish to drag on the screen now, or null.
    ShadowMatchFish* fish() {
        ShadowMatchFish* found = nullptr;
        game.world().forEachObject([&](engine::GameObject& o) {
            auto* f = o.getComponent<ShadowMatchFish>();
            if (f && !o.destroyed() && f->ObjectType == ShadowMatchFish::kDraggable) found = f;
        });
        return found;
    }
    size_t shadowIndexOf(const ShadowMatchFish& f) {
        for (size_t i = 0; i < manager().FishShadow.size(); ++i)
            if (shadow(i).selectedIndex == f.selectedIndex) return i;
        ADD_FAILURE() << "no shadow for fish " << f.selectedIndex;
        return 0;
    }
    /// Where the shadow of the fish now in play lies, and where another fish's shadow lies.
    Vec2 ownShadow() { return kInside[shadowIndexOf(*fish())]; }
    Vec2 wrongShadow() { return kInside[(shadowIndexOf(*fish()) + 1) % 4]; }

    static Vec2 at(const ShadowMatchFish& f) { return f.transform().position().xy(); }
    int count(const std::string& text) {
        int n = 0;
        for (const auto& l : game.log()) n += l.text == text;
        return n;
    }
    int played(const std::string& prefix) {
        int n = 0;
        for (const std::string& s : game.soundsPlayed()) n += s.rfind(prefix, 0) == 0;
        return n;
    }
    int objectsNamed(const std::string& name) {
        int n = 0;
        game.world().forEachObject(
            [&](engine::GameObject& o) { n += !o.destroyed() && o.name == name; });
        return n;
    }
    engine::GameObject* hand() { return shell::HintHelperCS::instance->HandHint.get(); }

    /// Picks the fish up in the middle, carries it to `to` and lets go there; returns the time
    /// of the release frame.
    double dragTo(Vec2 to) {
        game.press({0, 0});
        game.moveTo(to * 0.5f);
        game.moveTo(to);
        game.release();
        return game.now();
    }
    /// Matches the fish in play as soon as it can be taken; returns the time of the drop.
    double matchNext() {
        while (!fish() || fish()->isTouchDisabled) game.frame();
        return dragTo(ownShadow());
    }
    /// The fish rests in the middle, free to take, and every shadow not matched waits in its
    /// place.
    void expectEverythingInPlace() {
        ShadowMatchFish* f = fish();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(near(at(*f), {0, 0})) << at(*f).x << ", " << at(*f).y;
        EXPECT_FALSE(f->isTouched);
        EXPECT_FALSE(f->isTouchDisabled);
        EXPECT_EQ(f->c->size, f->sR->sprite->size());
        for (size_t i = 0; i < manager().FishShadow.size(); ++i) {
            if (shadow(i).ObjectType == ShadowMatchFish::kMatched) continue;
            EXPECT_EQ(shadow(i).ObjectType, ShadowMatchFish::kShadow) << i;
            EXPECT_TRUE(near(at(shadow(i)), kInside[i])) << i;
        }
    }
};

TEST_F(ShadowMatching, FourDifferentShadowsSwimInASecondApartThenALiveFishFliesToTheMiddle) {
    advanceTo(start + 0.5 - kFrame);
    EXPECT_TRUE(manager().FishShadow.empty());
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        advanceTo(start + 0.5 + i);
        ASSERT_EQ(manager().FishShadow.size(), i + 1);
        ShadowMatchFish& s = shadow(i);
        EXPECT_TRUE(
            game.logged("Obj" + std::to_string(i) + " " + std::to_string(manager().FishIndex[i])));
        EXPECT_EQ(s.selectedIndex, manager().FishIndex[i]);
        EXPECT_EQ(s.ObjectType, ShadowMatchFish::kShadow);
        EXPECT_EQ(s.sR->sprite, s.FishImg[static_cast<size_t>(s.selectedIndex)]);
        EXPECT_EQ(s.sR->color, (engine::Color{0, 0, 0, 0.5f}));
        EXPECT_EQ(s.sR->sortingOrder, 10);
        EXPECT_FALSE(s.animCtrl->enabled());
        EXPECT_TRUE(s.isTouchDisabled);
        // From its own side, sliding in towards its place.
        EXPECT_EQ(at(s).y, kOutside[i].y);
        EXPECT_LT(std::abs(at(s).x), std::abs(kOutside[i].x));
        EXPECT_EQ(played("common/putback"), static_cast<int>(i) + 1);
        advanceTo(start + 1.5 + i - 2 * kFrame);
        EXPECT_TRUE(s.isTouchDisabled);
        game.frame();
        EXPECT_FALSE(s.isTouchDisabled);
        EXPECT_TRUE(near(at(s), kInside[i]));
    }
    std::set<int> numbers(manager().FishIndex.begin(), manager().FishIndex.end());
    EXPECT_EQ(numbers.size(), 4u);
    for (int n : numbers) EXPECT_TRUE(n >= 0 && n < 18) << n;

    advanceTo(start + kFirstFish - kFrame);
    EXPECT_EQ(fish(), nullptr);
    game.frame();
    ShadowMatchFish* f = fish();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(game.logged("FishIndex   " + std::to_string(f->selectedIndex)));
    EXPECT_EQ(manager().FishIndex.size(), 3u);
    EXPECT_EQ(numbers.count(f->selectedIndex), 1u);
    EXPECT_EQ(std::count(manager().FishIndex.begin(), manager().FishIndex.end(), f->selectedIndex),
              0);
    EXPECT_EQ(f->sR->color, engine::Color::white());
    EXPECT_TRUE(f->animCtrl->enabled());
    EXPECT_EQ(f->animCtrl->currentState(), "FishAnim " + std::to_string(f->selectedIndex));
    EXPECT_EQ(f->c->size, f->sR->sprite->size());
    EXPECT_GT(f->sR->sortingOrder, 10);
    // It set off from half the screen's width in pixels, as world units, to the left.
    EXPECT_LT(at(*f).x, -500);

    advanceTo(start + kFishLands - 2 * kFrame);
    EXPECT_TRUE(f->isTouchDisabled);
    game.frame();
    EXPECT_FALSE(f->isTouchDisabled);
    EXPECT_TRUE(near(at(*f), {0, 0}));
    // Nothing touched on the way: the shadows' paths and the fish's place are apart.
    EXPECT_EQ(count("collision"), 0);
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(ShadowMatching, TheFishFollowsTheFingerFromThePressAndGetsAGenerousDropArea) {
    advanceTo(start + kFishLands);
    ShadowMatchFish& f = *fish();
    Vec2 sprite = f.sR->sprite->size();

    // Taken off its centre, it jumps under the finger in the next frame, moved or not.
    game.press({0.8f, -0.4f});
    EXPECT_TRUE(f.isTouched);
    EXPECT_EQ(f.c->size, Vec2(1.5f, 1.5f));
    EXPECT_TRUE(near(f.currentPosition.xy(), {0, 0}));
    game.frame();
    EXPECT_TRUE(near(at(f), {0.8f, -0.4f}));
    for (Vec2 p : {Vec2{-2, 1}, Vec2{1, -5}, Vec2{3, 3}}) {
        game.moveTo(p);
        EXPECT_TRUE(near(at(f), p));
        EXPECT_EQ(f.transform().position().z, 0);
    }
    game.moveTo(kWater);
    game.release();
    EXPECT_TRUE(game.logged("Mouse Up"));
    EXPECT_EQ(f.c->size, sprite);
    EXPECT_FALSE(f.isTouched);
}

TEST_F(ShadowMatching, PressesAreIgnoredWhileTheGateIsClosed) {
    advanceTo(start + kFishLands);
    ShadowMatchFish& f = *fish();
    shell::DataManager::instance->TouchedEnabled = false;
    game.press({0, 0});
    game.moveTo(ownShadow());
    EXPECT_FALSE(f.isTouched);
    EXPECT_TRUE(near(at(f), {0, 0}));
    game.release();
    EXPECT_EQ(count("Mouse Up"), 0);

    shell::DataManager::instance->TouchedEnabled = true;
    game.press({0, 0});
    EXPECT_TRUE(f.isTouched);
}

TEST_F(ShadowMatching, TheFishSentInFirstShowsTheHintOnceAndTheFirstMatchHidesIt) {
    advanceTo(start + kFishLands - kFrame);
    EXPECT_EQ(hand(), nullptr);
    EXPECT_TRUE(manager().isInvoking("invokeHint"));
    game.frame();
    ASSERT_NE(hand(), nullptr);
    EXPECT_FALSE(manager().isHintShow);
    EXPECT_TRUE(near(manager().hintpos.xy(), ownShadow()));
    // The hand slides from the middle to the shadow in one second, over and over.
    game.advance(0.5);
    Vec2 h = hand()->transform().position().xy();
    EXPECT_GT(h.length(), 0.5f);
    EXPECT_LT((h - ownShadow()).length(), ownShadow().length() - 0.5f);

    matchNext();
    game.frame();
    EXPECT_EQ(hand(), nullptr);
    EXPECT_EQ(objectsNamed("HandHint"), 0);

    // Neither the next fish nor the next level brings it back.
    for (int i = 0; i < 3; ++i) matchNext();
    advanceTo(game.now() + 1 + 0.5 + 4 + 1 + 1);
    EXPECT_NE(fish(), nullptr);
    EXPECT_EQ(objectsNamed("HandHint"), 0);
    EXPECT_FALSE(manager().isInvoking("invokeHint"));

    // A new visit of the screen shows it again.
    game.loadScreen("ShadowMatching");
    game.advance(kFishLands);
    EXPECT_NE(hand(), nullptr);
}

TEST_F(ShadowMatching, ADropOnItsOwnShadowBringsTheShadowToLifeWithBubblesAndASound) {
    advanceTo(start + kFishLands);
    ShadowMatchFish* f = fish();
    int number = f->selectedIndex;
    size_t s = shadowIndexOf(*f);
    int putbacks = played("common/putback");

    game.press({0, 0});
    game.moveTo(kInside[s]);
    game.release();
    double drop = game.now();
    EXPECT_GT(count("collision"), 0);

    ShadowMatchFish& target = shadow(s);
    EXPECT_EQ(target.ObjectType, ShadowMatchFish::kMatched);
    EXPECT_EQ(target.sR->color, engine::Color::white());
    EXPECT_TRUE(target.animCtrl->enabled());
    EXPECT_EQ(target.animCtrl->currentState(), "FishAnim " + std::to_string(number));
    EXPECT_EQ(played("shadow_matching/fish_"), 1);
    EXPECT_EQ(objectsNamed("ParticleBubble"), 1);
    // The release of the matched fish is handled too.
    EXPECT_EQ(count("Mouse Up"), 1);
    EXPECT_EQ(played("common/putback"), putbacks + 1);
    EXPECT_EQ(fish(), nullptr);
    for (size_t i = 0; i < 4; ++i) {
        if (i == s) continue;
        EXPECT_EQ(shadow(i).ObjectType, ShadowMatchFish::kShadow) << i;
    }

    // The shadow shrinks away in a second, then the next fish comes, one of the three left.
    advanceTo(drop + 1 - 2 * kFrame);
    EXPECT_GT(target.transform().localScale.x, 0);
    EXPECT_EQ(fish(), nullptr);
    game.frame();
    EXPECT_EQ(target.transform().localScale, engine::Vec3(0, 0, 0));
    ShadowMatchFish* next = fish();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->selectedIndex, number);
    EXPECT_EQ(manager().FishIndex.size(), 2u);
    EXPECT_EQ(objectsNamed("Fish"), 5);
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(ShadowMatching, EveryDropButOnItsOwnShadowSendsTheFishBackToWhereItWasTaken) {
    // The drop is judged by the frame's contact pass, which sees the fish where the drag of the
    // frame before left it: a finger that jumps in the release frame does not count.
    struct Case {
        const char* what;
        std::function<void(ShadowMatching&)> play;
        bool matched;
    };
    const std::vector<Case> cases = {
        {"let go on its own shadow", [](ShadowMatching& t) { t.dragTo(t.ownShadow()); }, true},
        {"let go on another fish's shadow", [](ShadowMatching& t) { t.dragTo(t.wrongShadow()); },
         false},
        {"let go in open water", [](ShadowMatching& t) { t.dragTo(kWater); }, false},
        {"held on its shadow, the finger jumps away as it lets go",
         [](ShadowMatching& t) {
             t.game.press({0, 0});
             t.game.moveTo(t.ownShadow());
             t.game.backend().input().pointerPosition = t.game.worldToScreen(kWater);
             t.game.release();
         },
         true},
        {"held in the water, the finger jumps onto its shadow as it lets go",
         [](ShadowMatching& t) {
             t.game.press({0, 0});
             t.game.moveTo(kWater);
             t.game.backend().input().pointerPosition = t.game.worldToScreen(t.ownShadow());
             t.game.release();
         },
         false},
        {"let go off the screen",
         [](ShadowMatching& t) {
             t.game.press({0, 0});
             t.game.moveToScreen({-200, 900});
             EXPECT_LT(at(*t.fish()).x, -3.6f);
             t.game.release();
         },
         false},
        {"off the screen and back onto its shadow",
         [](ShadowMatching& t) {
             t.game.press({0, 0});
             t.game.moveToScreen({1300, 1700});
             t.game.moveTo(t.ownShadow());
             t.game.release();
         },
         true},
        {"let go over the back button",
         [](ShadowMatching& t) {
             t.game.press({0, 0});
             t.game.moveTo(kWater);
             t.game.moveToScreen(kBackButton);
             t.game.release();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case plays on a screen of its own.
        game.loadScreen("ShadowMatching");
        advanceTo(game.now() + kFishLands);
        ShadowMatchFish* f = fish();
        ASSERT_NE(f, nullptr);
        int number = f->selectedIndex;
        size_t s = shadowIndexOf(*f);
        c.play(*this);
        double released = game.now();
        EXPECT_EQ(shadow(s).ObjectType,
                  c.matched ? ShadowMatchFish::kMatched : ShadowMatchFish::kShadow);
        if (c.matched) {
            EXPECT_EQ(fish(), nullptr);
            continue;
        }
        ASSERT_EQ(fish(), f);
        EXPECT_EQ(f->selectedIndex, number);
        EXPECT_FALSE(f->isTouched);
        EXPECT_TRUE(f->isTouchDisabled);
        advanceTo(released + 0.5 - 2 * kFrame);
        EXPECT_TRUE(f->isTouchDisabled);
        game.frame();
        expectEverythingInPlace();
    }
}

TEST_F(ShadowMatching, QuickDragsAndGrabsAtAFlyingFishLeaveEveryFishInItsPlace) {
    // Each case ends with the fish resting in the middle, free to take, and the game goes on.
    struct Case {
        const char* what;
        std::function<void(ShadowMatching&)> play;
    };
    const std::vector<Case> cases = {
        {"a second drag taken while the first flies back",
         [](ShadowMatching& t) {
             t.advanceTo(t.start + kFishLands);
             t.dragTo(kWater);
             t.game.frame();
             t.game.press(at(*t.fish()));
             t.game.moveTo(t.ownShadow());
             t.game.release();
         }},
        {"a finger on the fish as it flies in, let go on its shadow after it landed",
         [](ShadowMatching& t) {
             t.advanceTo(t.start + kFishLands - 0.05);
             ASSERT_LT(at(*t.fish()).x, -0.3f);
             t.game.press({-0.3f, 0});
             t.advanceTo(t.game.now() + 0.1);
             t.game.moveTo(t.ownShadow());
             t.game.release();
         }},
        {"a release during the fly-in",
         [](ShadowMatching& t) {
             t.advanceTo(t.start + kFishLands - 0.5);
             t.game.tap(t.ownShadow());
             t.game.tap({0, 0});
         }},
        {"a tap in the water while the fish flies back over its own shadow",
         [](ShadowMatching& t) {
             // Let go beyond its shadow, touching nothing; the way back crosses the shadow.
             t.advanceTo(t.start + kFishLands);
             Vec2 own = t.ownShadow();
             t.dragTo({own.x, own.y + (own.y > 0 ? 2.2f : -2.2f)});
             ShadowMatchFish& f = *t.fish();
             engine::Ref<engine::BoxCollider2D> fishBox = f.c;
             engine::Ref<engine::BoxCollider2D> shadowBox = t.shadow(t.shadowIndexOf(f)).c;
             while (!engine::Physics2D::overlaps(*fishBox, *shadowBox)) t.game.frame();
             t.game.tap(kWater);
             ASSERT_TRUE(fishBox) << "the tap matched the fish";
             EXPECT_TRUE(t.game.engine().physics().touching(*fishBox, *shadowBox));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.loadScreen("ShadowMatching");
        start = game.now();
        c.play(*this);
        game.advance(1.5);
        expectEverythingInPlace();
        EXPECT_EQ(manager().FishIndex.size(), 3u);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(shadow(i).ObjectType, ShadowMatchFish::kShadow);

        matchNext();
        EXPECT_EQ(fish(), nullptr);
        EXPECT_EQ(game.errorCount(), 0u);
    }
}

TEST_F(ShadowMatching, FourMatchesClearTheShadowsAndANewLevelSwimsIn) {
    std::vector<int> first = manager().FishIndex;
    advanceTo(start + kFishLands);
    first.assign(manager().FishIndex.begin(), manager().FishIndex.end());
    double drop = 0;
    for (int i = 0; i < 4; ++i) drop = matchNext();
    EXPECT_TRUE(manager().FishIndex.empty());
    EXPECT_EQ(manager().FishShadow.size(), 4u);
    EXPECT_EQ(played("shadow_matching/fish_"), 4);
    EXPECT_EQ(objectsNamed("FullScreenParticle"), 0);

    // The last shadow shrinks for a second; then the shadows go and the next level begins.
    advanceTo(drop + 1 - 2 * kFrame);
    EXPECT_EQ(manager().FishShadow.size(), 4u);
    game.frame();
    EXPECT_TRUE(manager().FishShadow.empty());
    game.frame();
    EXPECT_EQ(objectsNamed("Fish"), 0);
    double cleared = game.now() - kFrame;

    advanceTo(cleared + 0.5 - kFrame);
    EXPECT_TRUE(manager().FishShadow.empty());
    game.frame();
    ASSERT_EQ(manager().FishShadow.size(), 1u);
    EXPECT_TRUE(game.logged("Obj0 " + std::to_string(manager().FishIndex[0])));
    std::set<int> numbers(manager().FishIndex.begin(), manager().FishIndex.end());
    EXPECT_EQ(numbers.size(), 4u);

    advanceTo(cleared + kFishLands);
    EXPECT_EQ(manager().FishShadow.size(), 4u);
    expectEverythingInPlace();
    matchNext();
    EXPECT_EQ(fish(), nullptr);
    EXPECT_EQ(manager().FishIndex.size(), 3u);
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST(ShadowMatchingLevels, EachLevelHasFourDifferentFishAndTheFishComeInAnyOrder) {
    // Over many screens: the fish of a level always differ, a fish comes in for any of the four
    // shadows, and every fish number turns up.
    std::set<size_t> firstShadows;
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        testkit::Game game(testkit::GameOptions::seeded(seed));
        game.loadScreen("ShadowMatching");
        game.advance(kFirstFish);
        ShadowPuzzleManager& m = *ShadowPuzzleManager::Instance;
        ASSERT_EQ(m.FishShadow.size(), 4u);
        std::vector<int> numbers;
        for (const auto& s : m.FishShadow)
            numbers.push_back(s->getComponent<ShadowMatchFish>()->selectedIndex);
        EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), 4u);
        seen.insert(numbers.begin(), numbers.end());
        ASSERT_EQ(m.FishIndex.size(), 3u);
        for (size_t i = 0; i < 4; ++i) {
            if (std::find(m.FishIndex.begin(), m.FishIndex.end(), numbers[i]) == m.FishIndex.end())
                firstShadows.insert(i);
        }
    }
    EXPECT_EQ(firstShadows.size(), 4u);
    EXPECT_EQ(seen.size(), 18u);
}

}  // namespace
