// The shared services: game state and the touch gate, the keep-alive rule, sound, hints and the
// small effect helpers.
#include <gtest/gtest.h>

#include "platform/engine/tween.h"
#include "platform/engine/ui.h"
#include "platform/services/services.h"
#include "screens/kit/services.h"
#include "shell/data_manager.h"
#include "shell/effects.h"
#include "shell/hints.h"
#include "shell/sound_helper.h"
#include "testkit/testkit.h"

using engine::Vec3;
using shell::DataManager;

namespace {

// A screen with only the services, a camera and, optionally, a button in front of a collider.
void registerPlain(testkit::Game& game) {
    // The builder runs at every load of "Plain", so each load adds the services again. That is
    // what puts the keep-alive rule to work.
    game.engine().registerScreen("Plain", [](engine::World& w) {
        screens::addServices(w);
        w.createObject("Main Camera").addComponent<engine::Camera>();
        auto& canvas = w.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        auto& btn = w.createObject("Button", &canvas);
        // The size and place put screen point (100, 100) on the button and (540, 1200) off it,
        // which the touch test relies on.
        btn.addComponent<engine::RectTransform>().place({0, 0}, {200, 200}, {0, 0});
        btn.addComponent<engine::Image>();
        btn.addComponent<engine::Button>();
    });
}

// Gives the same time at every call, so what a clock shows can be compared with a fixed text.
struct FixedClock : services::Clock {
    services::LocalTime t;
    explicit FixedClock(services::LocalTime at) : t(at) {}
    services::LocalTime now() const override { return t; }
};

// The services on a screen of their own.
class Services : public ::testing::Test {
protected:
    // The screen has to be registered before it can be loaded by name.
    void SetUp() override {
        registerPlain(game);
        game.loadScreen("Plain");
    }
    testkit::Game game;
};

}  // namespace

TEST_F(Services, KeepAliveKeepsTheFirstInstanceAndItsState) {
    DataManager* first = DataManager::instance;
    ASSERT_NE(first, nullptr);
    first->isFirstTime = true;
    first->disableTouch();
    // Each load builds a second set of services. The newcomers must go and the first set must
    // stay, flags included, which is why the flags are changed before loading.
    game.loadScreen("Plain");
    game.loadScreen("Plain");
    EXPECT_EQ(DataManager::instance, first);
    EXPECT_TRUE(first->isFirstTime);
    EXPECT_FALSE(first->TouchedEnabled) << "the gate is not reset by a screen load";
    EXPECT_EQ(game.world().findObjectsOfType<DataManager>().size(), 1u);
    EXPECT_EQ(game.world().findObjectsOfType<shell::SoundHelperCS>().size(), 1u);
    EXPECT_EQ(game.world().findObjectsOfType<shell::HintHelperCS>().size(), 1u);
}

// True means that a touch is to be ignored: either the pointer is over a button, or the gate is
// closed. With the gate open and nothing pressed the answer is false.
TEST_F(Services, CheckBackTouch) {
    DataManager& d = *DataManager::instance;
    game.pressScreen({100, 100});  // over the button
    EXPECT_TRUE(d.checkBackTouch());
    game.moveToScreen({540, 1200});  // the test uses where the pointer is now
    EXPECT_FALSE(d.checkBackTouch());
    d.disableTouch();
    // The pointer is still away from the button, so only the closed gate can make this true.
    EXPECT_TRUE(d.checkBackTouch());
    d.enableTouch();
    game.release();
    EXPECT_FALSE(d.checkBackTouch());
}

// Four of eight equally likely draws have a clip, so about half the calls should sound. Over 4000
// calls the standard deviation is about 0.008, so a margin of 0.03 leaves room for chance but not
// for another rule.
TEST_F(Services, PraiseIsSilentFourTimesInEight) {
    auto& s = *shell::SoundHelperCS::instance;
    ASSERT_EQ(s.appreciationSounds.size(), 4u);
    const int calls = 4000;
    for (int i = 0; i < calls; ++i) s.playAppreciationSounds();
    double heard = static_cast<double>(game.soundsPlayed().size()) / calls;
    EXPECT_NEAR(heard, 0.5, 0.03);
    // With no clips left to choose from, a call must pass quietly instead of logging an error.
    s.appreciationSounds.clear();
    s.playAppreciationSounds();
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(Services, StopSoundKeepsTheTapAndTheMusic) {
    auto& s = *shell::SoundHelperCS::instance;
    s.playBGM();
    s.playTapSounds();
    s.playSound(game.engine().assets().clip("common/praise_yay"));
    s.playSound(game.engine().assets().clip("common/praise_super"));
    s.playParticleSounds();
    game.frame();
    s.stopSound();
    auto& rec = game.backend().recorder();
    for (const auto& p : rec.played()) {
        // rfind with position 0 tests whether the name starts with "common/tap", which covers
        // every tap clip whichever one was played. The praise and particle sounds are the ones
        // that must stop.
        bool keeps = p.clip == "common/music_loop" || p.clip.rfind("common/tap", 0) == 0;
        EXPECT_EQ(rec.playing(p.voice), keeps) << p.clip;
    }
    EXPECT_TRUE(s.BGM->isPlaying());
}

TEST_F(Services, HandHintsReplaceEachOtherAndDieWithTheScreen) {
    auto& h = *shell::HintHelperCS::instance;
    h.hideHandHint();  // nothing shown: nothing happens
    h.showPressHandHint(Vec3(1, 1, 0));
    // A Ref turns empty when its object is destroyed, so it can be tested later where a plain
    // pointer would dangle.
    engine::Ref<engine::GameObject> first = h.HandHint;
    h.showPressHandHint(Vec3(-1, 2, 0));
    // The replaced hand is gone only after a frame, so the checks wait for one.
    game.frame();
    EXPECT_FALSE(first);
    EXPECT_EQ(game.world().findObjectsOfType<shell::HandHint>().size(), 1u);
    EXPECT_EQ(h.HandHint->transform().position(), Vec3(-1, 2, 0));
    EXPECT_EQ(game.engine().tweens().count(), 1u) << "the hand that went took its motion along";
    h.ShowArrowHint(Vec3(0, 0, 0));
    h.hideArrowHint();
    game.frame();
    EXPECT_TRUE(h.HandHint) << "hiding the arrow leaves the hand";
    EXPECT_EQ(game.engine().tweens().count(), 1u) << "and the arrow its own";
    // The hand belongs to the screen while the helper outlives it, so the helper's reference must
    // turn empty by itself, and hiding again must do no harm.
    game.loadScreen("Plain");
    EXPECT_FALSE(h.HandHint);
    EXPECT_EQ(game.engine().tweens().count(), 0u) << "no endless motion outlives its hand";
    h.hideHandHint();
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(Services, HintMotionsLoopWithTheirCycles) {
    auto& h = *shell::HintHelperCS::instance;
    h.showTwoWayHandHint({-2, 0, 0}, {2, 0, 0});
    engine::GameObject* hand = h.HandHint.get();
    // The hand takes one second each way: x is 2 after 1 s, -2 after 2 s and 2 again after 3 s.
    // The third look tells a loop from a single round trip.
    game.advance(1);
    EXPECT_NEAR(hand->transform().position().x, 2, 0.05);
    game.advance(1);
    EXPECT_NEAR(hand->transform().position().x, -2, 0.05) << "back at the start after 2 s";
    game.advance(1);
    EXPECT_NEAR(hand->transform().position().x, 2, 0.05) << "and round again";
    EXPECT_EQ(hand->getComponent<engine::Animator>()->currentState(), "HandTwoWay");

    // A hand the screen drives itself: parked, then pressing again where asked.
    auto* hh = hand->getComponent<shell::HandHint>();
    hh->ShowPressHint({1, 1, 0});
    game.advance(0.5);
    // Half a second into the press the hand has shrunk to 0.9 of its size.
    EXPECT_NEAR(hand->transform().localScale.x, 0.9f, 0.01f);
    hh->HideHandHintOutOfScreen();
    game.frame();
    // Parking moves the hand out of view but keeps the object and its press animation, so the next
    // hint can use the same hand.
    EXPECT_EQ(hand->transform().position(), Vec3(-7.53f, -5.27f, 0));
    EXPECT_EQ(hand->getComponent<engine::Animator>()->currentState(), "HandPressAnimation");
    hh->ShowPressHint({0.5f, -1, 0});
    // After two seconds the hand must stand exactly where asked. A left-over sideways motion would
    // have carried it off.
    game.advance(2);
    EXPECT_EQ(hand->transform().position(), Vec3(0.5f, -1, 0));
    EXPECT_EQ(game.engine().tweens().count(), 1u) << "each new motion replaced the last";
}

TEST(Effects, ShuffleIsInPlaceAndFair) {
    engine::Random r(3);
    std::vector<int> one{7};
    // Comparing addresses shows that the caller's own vector is returned, not a copy.
    EXPECT_EQ(&shell::MathHelperCS::Shuffle(one, r), &one);
    EXPECT_EQ(one, std::vector<int>{7});
    int swapped = 0;
    const int runs = 10000;
    for (int i = 0; i < runs; ++i) {
        std::vector<int> two{1, 2};
        shell::MathHelperCS::Shuffle(two, r);
        // The comparison counts as 1 when the pair was swapped. A fair shuffle swaps half the
        // time, and over 10000 runs the margin of 0.02 is four standard deviations.
        swapped += two[0] == 2;
    }
    EXPECT_NEAR(static_cast<double>(swapped) / runs, 0.5, 0.02);
    std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
    shell::MathHelperCS::Shuffle(many, r);
    // Once sorted, the values must be 1 to 8 again, so nothing was lost or doubled.
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Effects, DriftersRestartOrGoAtTheirEnd) {
    testkit::Game game(testkit::GameOptions::bare());
    struct Case {
        float startX;
        bool destroy;
        bool gone;
    };
    // Starting at 3, the drifter is already at its end: it restarts without the destroy flag and
    // goes with it. Starting at -3 it still has its way ahead, so the flag does nothing within
    // three frames.
    for (Case c : {Case{3, false, false}, Case{3, true, true}, Case{-3, true, false}}) {
        auto& o = game.world().createObject("Fish");
        o.transform().localPosition = {c.startX, 1, 0};
        auto& m = o.addComponent<shell::MoveAnimation>();
        m.DestoryifOutside = c.destroy;
        engine::Ref<engine::GameObject> ref(&o);
        game.frames(3);
        EXPECT_EQ(!ref, c.gone) << c.startX;
        // A left-to-right drifter that starts right of the middle is at its end at once and
        // keeps being put back at its start.
        if (ref && c.startX > 0) {
            EXPECT_NEAR(ref->transform().position().x, 3, 0.05);
        }
        // A survivor is removed, and a frame run, so that the next case starts without it.
        if (ref) game.world().destroy(*ref);
        game.frame();
    }
}

TEST(Effects, CameraFitAndClock) {
    struct Fit {
        float screenAspect;
        float want;
    };
    const engine::Vec2 backdrop{16, 9};  // a 16:9 backdrop, 9 units tall
    // The size is half the height in view. At 4:3 the full width of 16 needs a height of 12, so
    // the size is 6; at 21:9 the height of 9 decides, giving 4.5.
    for (Fit f : {Fit{4.f / 3, (16.f / 9) / (4.f / 3) * 4.5f}, Fit{21.f / 9, 4.5f}}) {
        EXPECT_NEAR(shell::CameraScript::fitSize(f.screenAspect, backdrop), f.want, 1e-4);
    }
    // Screen and backdrop are both 9:16 here, so width and height agree on half of 12.8.
    EXPECT_NEAR(shell::CameraScript::fitSize(1080.f / 1920, {7.2f, 12.8f}), 6.4f, 1e-4);

    testkit::Game game(testkit::GameOptions::bare());
    auto& label = game.world().createObject("Clock").addComponent<engine::WorldText>();
    auto& panel = label.gameObject().addComponent<shell::TimePanel>();
    panel.Timer = &label;
    // Hours and minutes are padded to two digits on a 24-hour clock, so 21:05 does not become
    // 9:05.
    for (auto [h, m, text] : {std::tuple{9, 5, "09:05"}, std::tuple{21, 5, "21:05"}}) {
        services::Services s;
        s.clock = std::make_unique<FixedClock>(services::LocalTime{h, m, 0});
        services::install(std::move(s));
        game.frame();
        EXPECT_EQ(label.text, text);
    }
    // Replaces the services holding the fixed clock, so that later tests in the same process do
    // not read 21:05.
    services::install({});
}
