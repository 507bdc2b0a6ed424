// The fish tank played as a child plays it: the fish swim by on their belts, the child pulls
// them down onto the shadow, right and wrong, into open water, off the screen and over the back
// button, in quick succession and while things move, through all eighteen shadows into the
// celebration and the fresh tank after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "activities/toys/fish_tank/fish_tank.h"
#include "platform/engine/animator.h"
#include "shell/data_manager.h"
#include "testkit/testkit.h"

using activities::MermaidTankCS;
using activities::ShadowMatchFish;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr Vec2 kShadowAt{-1.63f, -3.69f};
// Open water below the belts, away from the shadow and the mermaid.
constexpr Vec2 kWater{-1.6f, -1.6f};
// The back button's centre, in reference screen pixels.
constexpr Vec2 kBackButton{135, 135};
// Every fish picture is 2.8 × 2.0 units; fitted, its longer side is 2.
constexpr float kFit = 2 / 2.8f;

bool near(Vec2 a, Vec2 b, float tolerance = 1e-4f) {
    return (a - b).length() < tolerance;
}

class FishTank : public ::testing::Test {
public:  // the cases of a table play through the fixture
    testkit::Game game;

    void SetUp() override {
        game.loadScreen("MermaidTankView");
        ASSERT_NE(MermaidTankCS::Instance, nullptr);
    }

    MermaidTankCS& tank() { return *MermaidTankCS::Instance; }
    void advanceTo(double t) { game.advance(t - game.now()); }

    static ShadowMatchFish& fishOf(GameObject& o) { return *o.getComponent<ShadowMatchFish>(); }
    static Vec2 at(const GameObject& o) { return o.transform().position().xy(); }
    ShadowMatchFish& shadow() { return fishOf(*tank().ShadowObject); }
    bool mirrored(int number) {
        return std::count(tank().FlipIndex.begin(), tank().FlipIndex.end(), number) == 1;
    }

    GameObject& swimmer(int number) {
        for (const auto& o : tank().MovingObjects)
            if (fishOf(*o).selectedIndex == number) return *o;
        ADD_FAILURE() << "no fish " << number;
        return *tank().MovingObjects.front();
    }
    /// Waits until the fish swims well inside the view, where a finger reaches it.
    GameObject& reachable(GameObject& f) {
        while (std::abs(at(f).x) > 2.4f) game.frame();
        return f;
    }
    GameObject& reachable(int number) { return reachable(swimmer(number)); }
    /// A fish in view that is not `number`.
    GameObject& otherThan(int number) {
        for (;;) {
            for (const auto& o : tank().MovingObjects)
                if (fishOf(*o).selectedIndex != number && std::abs(at(*o).x) < 2.4f) return *o;
            game.frame();
        }
    }
    std::vector<ShadowMatchFish*> copies() {
        std::vector<ShadowMatchFish*> found;
        game.world().forEachObject([&](GameObject& o) {
            auto* f = o.getComponent<ShadowMatchFish>();
            if (f && !o.destroyed() && f->ObjectType == ShadowMatchFish::kDraggedCopy)
                found.push_back(f);
        });
        return found;
    }
    int count(const std::string& text) {
        const auto& lines = game.log();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const auto& l) { return l.text == text; }));
    }
    int timesPlayed(const std::string& clip) {
        auto sounds = game.soundsPlayed();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
    }
    int fishSounds() {
        return timesPlayed("fish_tank/fish_pop") + timesPlayed("fish_tank/fish_kiss") +
               timesPlayed("fish_tank/fish_wiggle");
    }
    int live(const std::string& name) {
        int n = 0;
        game.world().forEachObject([&](GameObject& o) { n += !o.destroyed() && o.name == name; });
        return n;
    }
    const engine::Sprite* face() { return tank().MermaidSprite->sprite; }

    /// Takes the fish where it swims, carries it to `to` and lets go there.
    void drag(GameObject& fish, Vec2 to) {
        Vec2 from = at(fish);
        game.press(from);
        game.moveTo((from + to) * 0.5f);
        game.moveTo(to);
        game.release();
    }
    /// Takes the shadow's fish, holds it at `held` and lets go as the finger jumps to `jump`.
    void letGoJumping(Vec2 held, Vec2 jump) {
        game.press(at(reachable(shadow().selectedIndex)));
        game.moveTo(held);
        game.backend().input().pointerPosition = game.worldToScreen(jump);
        game.release();
    }
    /// Carries the fish of the shadow onto it; returns the time of the drop.
    double matchNext() {
        drag(reachable(shadow().selectedIndex), kShadowAt);
        return game.now();
    }
    /// No copy anywhere, every fish full size on its belt, the shadow of the moment waiting.
    void expectEverythingInPlace() {
        expectEveryFishOnItsBelt();
        EXPECT_EQ(shadow().ObjectType, ShadowMatchFish::kShadow);
        EXPECT_TRUE(near(at(*tank().ShadowObject), kShadowAt));
        EXPECT_EQ(tank().ShadowObject->transform().localScale, engine::Vec3(kFit, kFit, 0));
    }
    void expectEveryFishOnItsBelt() {
        EXPECT_TRUE(copies().empty());
        EXPECT_FALSE(tank().DummyObj);
        ASSERT_EQ(tank().MovingObjects.size(), 18u);
        for (size_t i = 0; i < 18; ++i) {
            GameObject& o = *tank().MovingObjects[i];
            EXPECT_EQ(fishOf(o).ObjectType, ShadowMatchFish::kSwimming) << i;
            EXPECT_EQ(o.transform().localScale, engine::Vec3(kFit, kFit, 0)) << i;
            EXPECT_FLOAT_EQ(at(o).y, 2.1f * static_cast<float>(i / 6)) << i;
        }
    }
};

TEST_F(FishTank, EighteenFishSwimOnThreeBeltsAndTheShadowOfFishZeroWaits) {
    EXPECT_TRUE(shell::DataManager::instance->TouchedEnabled);
    EXPECT_EQ(timesPlayed("fish_tank/hint"), 1);
    ASSERT_EQ(tank().MovingObjects.size(), 18u);
    std::set<int> numbers;
    // One frame of swimming at 1.1 units a second has passed since they were laid out.
    const float step = 1.1f / 60;
    for (int k = 0; k < 18; ++k) {
        SCOPED_TRACE(k);
        GameObject& o = *tank().MovingObjects[static_cast<size_t>(k)];
        ShadowMatchFish& f = fishOf(o);
        numbers.insert(f.selectedIndex);
        const bool middle = k >= 6 && k <= 11;
        EXPECT_TRUE(near(at(o), {-7.5f + 3.0f * static_cast<float>(k % 6) + (middle ? -step : step),
                                 2.1f * static_cast<float>(k / 6)}));
        EXPECT_EQ(o.transform().localScale, engine::Vec3(kFit, kFit, 0));
        EXPECT_EQ(f.ObjectType, ShadowMatchFish::kSwimming);
        EXPECT_EQ(f.sR->sortingOrder, 20);
        EXPECT_EQ(f.sR->color, engine::Color::white());
        EXPECT_EQ(f.animCtrl->currentState(), "FishAnim " + std::to_string(f.selectedIndex));
        EXPECT_EQ(f.sR->flipX, middle);
        EXPECT_EQ(mirrored(f.selectedIndex), middle);
    }
    EXPECT_EQ(numbers.size(), 18u);
    EXPECT_EQ(*numbers.begin(), 0);
    EXPECT_EQ(*numbers.rbegin(), 17);

    ShadowMatchFish& s = shadow();
    EXPECT_EQ(s.selectedIndex, 0);
    EXPECT_EQ(s.ObjectType, ShadowMatchFish::kShadow);
    EXPECT_EQ(s.sR->color, (engine::Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(s.sR->sprite, s.FishImg[0]);
    EXPECT_FALSE(s.animCtrl->enabled());
    EXPECT_EQ(s.sR->flipX, mirrored(0));
    EXPECT_LT(s.sR->sortingOrder, 20);
    EXPECT_TRUE(near(at(*tank().ShadowObject), kShadowAt));
    EXPECT_EQ(tank().ShadowObject->transform().localScale, engine::Vec3(kFit, kFit, 0));
    EXPECT_EQ(tank().Spawnindex, 1);
    EXPECT_FLOAT_EQ(tank().speed, 1.1f);
    EXPECT_EQ(count("collision"), 0);
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(FishTank, TheScreenOpensTheTouchGateItFindsClosed) {
    shell::DataManager::instance->TouchedEnabled = false;
    game.loadScreen("MermaidTankView");
    EXPECT_TRUE(shell::DataManager::instance->TouchedEnabled);
    game.press(at(reachable(0)));
    EXPECT_EQ(copies().size(), 1u);
}

TEST_F(FishTank, EachBeltIsAnEndlessLoopThatWrapsAfterItsFishPassesTheEdge) {
    // Bottom and top belts swim right and wrap from 10.5 to -7.5, the middle one swims left and
    // wraps from -10.5 to 7.5; a fish is one frame at or past the edge before it jumps.
    struct Belt {
        const char* what;
        size_t first;
        float direction;
    };
    const std::vector<Belt> belts = {{"bottom", 0, 1}, {"middle", 6, -1}, {"top", 12, 1}};
    std::vector<float> before;
    for (const auto& o : tank().MovingObjects) before.push_back(at(*o).x);
    std::vector<int> wraps(18, 0);
    const float step = tank().speed * static_cast<float>(kFrame);
    for (int frame = 0; frame < 60 * 20; ++frame) {
        game.frame();
        for (const Belt& belt : belts) {
            for (size_t i = belt.first; i < belt.first + 6; ++i) {
                float x = at(*tank().MovingObjects[i]).x;
                float was = before[i];
                bool past = belt.direction > 0 ? was >= 10.5f : was <= -10.5f;
                float expected = (past ? -7.5f * belt.direction : was) + belt.direction * step;
                ASSERT_NEAR(x, expected, 1e-4f) << belt.what << " fish " << i << " frame " << frame;
                wraps[i] += past;
                before[i] = x;
            }
        }
    }
    // 22 units in 20 s: every fish has gone round at least once.
    for (size_t i = 0; i < 18; ++i) EXPECT_GE(wraps[i], 1) << i;
}

TEST_F(FishTank, APressedFishLeavesItsBeltAsACopyThatFollowsTheFinger) {
    // A fish of the middle belt and the one behind it.
    GameObject& fish = reachable(*tank().MovingObjects[7]);
    GameObject& behind = *tank().MovingObjects[8];
    auto gap = [&] { return std::fmod(at(behind).x - at(fish).x + 18, 18.0f); };
    float gapBefore = gap();
    ShadowMatchFish& f = fishOf(fish);
    Vec2 pressedAt = at(fish);
    game.press(pressedAt);
    ASSERT_EQ(copies().size(), 1u);
    ShadowMatchFish& copy = *copies().front();
    EXPECT_EQ(tank().pickedObject.get(), &fish);
    EXPECT_EQ(tank().DummyObj.get(), &copy.gameObject());
    EXPECT_EQ(copy.selectedIndex, f.selectedIndex);
    EXPECT_EQ(copy.animCtrl->currentState(), "FishAnim " + std::to_string(f.selectedIndex));
    EXPECT_EQ(copy.sR->color, engine::Color::white());
    EXPECT_TRUE(copy.sR->flipX);
    EXPECT_EQ(copy.sR->sortingOrder, 20);
    EXPECT_EQ(copy.transform().localScale, engine::Vec3(kFit, kFit, 0));
    EXPECT_TRUE(near(at(copy.gameObject()), pressedAt));
    EXPECT_EQ(fish.transform().localScale, engine::Vec3(0, 0, 0));

    for (Vec2 p : {Vec2{-2, 1}, Vec2{1, -5}, Vec2{3, 3}}) {
        game.moveTo(p);
        EXPECT_TRUE(near(at(copy.gameObject()), p));
        EXPECT_EQ(copy.transform().position().z, 0);
    }
    // Hidden, the fish keeps its place on the belt.
    EXPECT_NEAR(gap(), gapBefore, 1e-3f);
    EXPECT_LT(at(fish).x, pressedAt.x);
    EXPECT_FLOAT_EQ(at(fish).y, 2.1f);

    game.moveTo(kWater);
    game.release();
    game.frame();
    expectEverythingInPlace();
    EXPECT_EQ(face(), tank().MermaidSprites[1]);
    EXPECT_EQ(timesPlayed("fish_tank/mermaid_swish"), 1);
    EXPECT_EQ(timesPlayed("fish_tank/mermaid_yay"), 0);
    EXPECT_EQ(fishSounds(), 0);
    EXPECT_NEAR(gap(), gapBefore, 1e-3f);
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(FishTank, TheRightFishOnTheShadowBringsItToLifeAndTheNextShadowComesFaster) {
    int swishes = timesPlayed("fish_tank/mermaid_swish");
    double drop = matchNext();
    EXPECT_GT(count("collision"), 0);
    ShadowMatchFish& matched = shadow();
    EXPECT_EQ(matched.ObjectType, ShadowMatchFish::kMatched);
    EXPECT_EQ(matched.sR->color, engine::Color::white());
    EXPECT_TRUE(matched.animCtrl->enabled());
    EXPECT_EQ(matched.animCtrl->currentState(), "FishAnim 0");
    EXPECT_EQ(fishSounds(), 1);
    EXPECT_EQ(live("ParticleBubble"), 1);
    EXPECT_EQ(live("EventParticle"), 1);
    // Both of the mermaid's sounds start; the happy face is the one that stays.
    EXPECT_EQ(timesPlayed("fish_tank/mermaid_yay"), 1);
    EXPECT_EQ(timesPlayed("fish_tank/mermaid_swish"), swishes + 1);
    EXPECT_EQ(face(), tank().MermaidSprites[0]);
    EXPECT_TRUE(copies().empty());
    EXPECT_EQ(swimmer(0).transform().localScale, engine::Vec3(kFit, kFit, 0));

    // Half a second of shrinking, then the shadow of fish 1, and the fish swim faster.
    GameObject& old = *tank().ShadowObject;
    advanceTo(drop + 0.5 - 2 * kFrame);
    EXPECT_GT(old.transform().localScale.x, 0);
    EXPECT_EQ(tank().ShadowObject.get(), &old);
    EXPECT_FLOAT_EQ(tank().speed, 1.1f);
    game.frame();
    EXPECT_EQ(old.transform().localScale, engine::Vec3(0, 0, 0));
    ASSERT_NE(tank().ShadowObject.get(), &old);
    EXPECT_EQ(shadow().selectedIndex, 1);
    EXPECT_EQ(tank().Spawnindex, 2);
    EXPECT_FLOAT_EQ(tank().speed, 1.2f);
    game.frame();
    expectEverythingInPlace();
    // The matched fish swims on and may be taken again.
    game.press(at(reachable(0)));
    EXPECT_EQ(copies().size(), 1u);
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(FishTank, EveryDropButTheRightFishOnTheShadowSendsTheFishBackToItsBelt) {
    // The drop is judged by the contact pass of the release frame, which sees the copy where
    // the finger was in the frame before: a finger that jumps as it lets go does not count.
    struct Case {
        const char* what;
        std::function<void(FishTank&)> play;
        bool matched;
    };
    auto own = [](FishTank& t) -> GameObject& { return t.reachable(t.shadow().selectedIndex); };
    const std::vector<Case> cases = {
        {"the right fish let go on the shadow", [&](FishTank& t) { t.drag(own(t), kShadowAt); },
         true},
        {"another fish let go on the shadow",
         [](FishTank& t) { t.drag(t.otherThan(t.shadow().selectedIndex), kShadowAt); }, false},
        {"let go in open water", [&](FishTank& t) { t.drag(own(t), kWater); }, false},
        {"held on the shadow, the finger jumps away as it lets go",
         [](FishTank& t) { t.letGoJumping(kShadowAt, kWater); }, true},
        {"held in the water, the finger jumps onto the shadow as it lets go",
         [](FishTank& t) { t.letGoJumping(kWater, kShadowAt); }, false},
        {"let go off the screen",
         [&](FishTank& t) {
             t.game.press(at(own(t)));
             t.game.moveToScreen({-200, 1700});
             EXPECT_LT(at(t.copies().front()->gameObject()).x, -3.6f);
             t.game.release();
         },
         false},
        {"off the screen and back onto the shadow",
         [&](FishTank& t) {
             t.game.press(at(own(t)));
             t.game.moveToScreen({1300, 2100});
             t.game.moveTo(kShadowAt);
             t.game.release();
         },
         true},
        {"let go over the back button",
         [&](FishTank& t) {
             t.game.press(at(own(t)));
             t.game.moveTo(kWater);
             t.game.moveToScreen(kBackButton);
             // Over the button the copy waits where the finger left the water.
             EXPECT_TRUE(near(at(t.copies().front()->gameObject()), kWater, 1e-3f));
             t.game.release();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.loadScreen("MermaidTankView");
        int swishes = timesPlayed("fish_tank/mermaid_swish");
        c.play(*this);
        EXPECT_EQ(shadow().ObjectType,
                  c.matched ? ShadowMatchFish::kMatched : ShadowMatchFish::kShadow);
        EXPECT_EQ(face(), tank().MermaidSprites[c.matched ? 0 : 1]);
        EXPECT_EQ(timesPlayed("fish_tank/mermaid_swish"), swishes + 1);
        game.frame();
        if (c.matched) {
            EXPECT_TRUE(copies().empty());
            continue;
        }
        expectEverythingInPlace();
        EXPECT_EQ(tank().Spawnindex, 1);
    }
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(FishTank, QuickDragsAndDropsWhileThingsMoveLeaveNoCopyBehind) {
    // Each case ends with every fish full size on its belt, no copy anywhere and the next
    // shadow waiting; one match after it still works.
    struct Case {
        const char* what;
        std::function<void(FishTank&)> play;
        int shadowAfter;
    };
    const std::vector<Case> cases = {
        {"a tap on a fish", [](FishTank& t) { t.game.tap(at(t.reachable(0))); }, 0},
        {"drags of two fish, one frame apart",
         [](FishTank& t) {
             t.drag(t.otherThan(0), kWater);
             t.drag(t.reachable(0), kWater);
             t.game.tap(at(t.otherThan(0)));
         },
         0},
        {"the matched fish taken again at once and let go on its shrinking shadow",
         [](FishTank& t) {
             t.matchNext();
             t.drag(t.reachable(0), kShadowAt);
             EXPECT_EQ(t.tank().Spawnindex, 1);
         },
         1},
        {"another fish held while the shadow shrinks and the next one comes",
         [](FishTank& t) {
             double drop = t.matchNext();
             t.game.press(at(t.otherThan(1)));
             t.game.moveTo(kWater);
             t.advanceTo(drop + 1);
             ASSERT_EQ(t.shadow().selectedIndex, 1);
             t.game.release();
         },
         1},
        {"a press while the gate is closed",
         [](FishTank& t) {
             shell::DataManager::instance->TouchedEnabled = false;
             t.game.press(at(t.reachable(0)));
             EXPECT_TRUE(t.copies().empty());
             t.game.moveTo(kShadowAt);
             t.game.release();
             shell::DataManager::instance->TouchedEnabled = true;
         },
         0},
        {"the gate closing while a fish is held",
         [](FishTank& t) {
             t.game.press(at(t.reachable(0)));
             t.game.moveTo(kWater);
             shell::DataManager::instance->TouchedEnabled = false;
             t.game.moveTo(kShadowAt);
             t.game.release();
             shell::DataManager::instance->TouchedEnabled = true;
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.loadScreen("MermaidTankView");
        c.play(*this);
        game.advance(0.6);
        expectEverythingInPlace();
        EXPECT_EQ(shadow().selectedIndex, c.shadowAfter);
        EXPECT_EQ(tank().Spawnindex, c.shadowAfter + 1);

        double drop = matchNext();
        EXPECT_EQ(shadow().ObjectType, ShadowMatchFish::kMatched);
        advanceTo(drop + 0.6);
        EXPECT_EQ(shadow().selectedIndex, c.shadowAfter + 1);
        EXPECT_EQ(game.errorCount(), 0u);
    }
}

TEST_F(FishTank, EighteenShadowsInOrderThenACelebrationAndAFreshTank) {
    std::vector<int> firstOrder;
    for (const auto& o : tank().MovingObjects) firstOrder.push_back(fishOf(*o).selectedIndex);
    double drop = 0;
    for (int k = 0; k < 18; ++k) {
        SCOPED_TRACE(k);
        ShadowMatchFish& s = shadow();
        EXPECT_EQ(s.selectedIndex, k);
        EXPECT_EQ(s.ObjectType, ShadowMatchFish::kShadow);
        EXPECT_EQ(s.sR->flipX, mirrored(k));
        EXPECT_TRUE(near(at(*tank().ShadowObject), kShadowAt));
        EXPECT_NEAR(tank().speed, 1.1f + 0.1f * static_cast<float>(k), 1e-4f);
        drop = matchNext();
        EXPECT_EQ(s.ObjectType, ShadowMatchFish::kMatched);
        if (k < 17) advanceTo(drop + 0.5);
    }
    EXPECT_EQ(fishSounds(), 18);
    game.press(at(otherThan(17)));
    game.moveTo(kWater);

    // The last shadow shrinks; then the celebration, the gate shut and the restart called.
    advanceTo(drop + 0.5 - 2 * kFrame);
    EXPECT_EQ(live("FullScreenParticle"), 0);
    int sparkles = 0;
    for (const std::string& s : game.soundsPlayed()) sparkles += s.rfind("common/sparkle", 0) == 0;
    game.frame();
    double celebrated = game.now();
    EXPECT_EQ(live("FullScreenParticle"), 1);
    int sparklesNow = 0;
    for (const std::string& s : game.soundsPlayed())
        sparklesNow += s.rfind("common/sparkle", 0) == 0;
    EXPECT_EQ(sparklesNow, sparkles + 1);
    EXPECT_FALSE(shell::DataManager::instance->TouchedEnabled);
    EXPECT_TRUE(tank().isInvoking("restartLevel"));
    EXPECT_EQ(tank().Spawnindex, 18);
    EXPECT_NEAR(tank().speed, 2.8f, 1e-4f);
    EXPECT_EQ(shadow().selectedIndex, 17);

    // A fish taken while the last shadow shrank is let go after the gate has shut; presses do
    // nothing now.
    game.release();
    expectEveryFishOnItsBelt();
    game.press(at(otherThan(-1)));
    EXPECT_TRUE(copies().empty());
    game.release();

    const int loads = count("screen MermaidTankView");
    advanceTo(celebrated + 2 - kFrame);
    EXPECT_EQ(count("screen MermaidTankView"), loads);
    game.frame();
    EXPECT_EQ(count("screen MermaidTankView"), loads + 1);
    ASSERT_NE(MermaidTankCS::Instance, nullptr);
    game.frame();
    EXPECT_TRUE(shell::DataManager::instance->TouchedEnabled);
    EXPECT_EQ(tank().Spawnindex, 1);
    EXPECT_FLOAT_EQ(tank().speed, 1.1f);
    EXPECT_EQ(shadow().selectedIndex, 0);
    EXPECT_EQ(live("Fish"), 19);
    std::vector<int> secondOrder;
    for (const auto& o : tank().MovingObjects) secondOrder.push_back(fishOf(*o).selectedIndex);
    EXPECT_NE(secondOrder, firstOrder);

    drop = matchNext();
    advanceTo(drop + 0.5);
    EXPECT_EQ(shadow().selectedIndex, 1);
    EXPECT_EQ(game.errorCount(), 0u);
}

}  // namespace
