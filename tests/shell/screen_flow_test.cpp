// The road from the loading screen through the title to the activity menu, played as a child
// plays it.
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/animator.h"
#include "platform/engine/particles.h"
#include "platform/engine/physics.h"
#include "platform/engine/ui.h"
#include "shell/data_manager.h"
#include "shell/screen_flow.h"
#include "testkit/testkit.h"

namespace {

// Plays the loading screen, the title and the activity menu by tapping and advancing the game's
// time, then reads back the log, the sounds, the animator states and the active screen. Loads are
// counted from the log, so a screen loaded twice shows up even though it ends up active either
// way. Each test builds its own game, and within one game DataManager carries the chosen level and
// the opening scroll's flag from screen to screen.
size_t loadsOf(testkit::Game& game, const std::string& screen) {
    return game.logCount("screen " + screen);
}

}  // namespace

TEST(ScreenFlow, LoadingFillsToThreeHundredThenLoadsTheTitleOnce) {
    testkit::Game game;
    game.loadScreen("Loading");
    auto* slider = game.find("Canvas/Slider")->getComponent<engine::Slider>();
    // At 60 frames a second 4.9 s is 294 frames and 5.2 s is 312, so the load expected in frame
    // 302 falls between the two looks.
    game.advance(4.9);
    EXPECT_LT(slider->value(), 300);
    // The screen's name has three e's in a row. With another spelling this count would be 0
    // whatever happened.
    EXPECT_EQ(loadsOf(game, "MainScreeen"), 0u);
    game.advance(0.3);
    EXPECT_EQ(loadsOf(game, "MainScreeen"), 1u);
    // The title loads at the end of the frame whose step took the value to 300: the screen
    // started in frame 2, the first step ran in frame 3 (due at 0.016 s), one a frame after.
    EXPECT_NEAR(game.logTime("screen MainScreeen"), 302.0 / 60, 1e-6);
    // Three more seconds would show a fill step that kept running and loaded the title again.
    game.advance(3);
    EXPECT_EQ(loadsOf(game, "MainScreeen"), 1u);
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST(ScreenFlow, TitleVoiceAtThreeSecondsIdleAtFourPointThree) {
    testkit::Game game;
    game.loadScreen("MainScreeen");
    double start = game.now();
    auto* anim = game.find("Elements")->getComponent<engine::Animator>();
    EXPECT_FALSE(anim->enabled());
    game.advance(2.0);
    EXPECT_TRUE(anim->enabled());
    EXPECT_EQ(anim->currentState(), "Entry");
    game.advance(1.0);
    // Comparing the whole list also rules out any other sound, or the voice playing twice, in the
    // first three seconds.
    EXPECT_EQ(game.soundsPlayed(), std::vector<std::string>{"shell/title_voice"});
    // The recorder's clock runs a frame behind the game's, which counts from the first frame.
    EXPECT_NEAR(game.backend().recorder().played()[0].startedAt + 1.0 / 60, start + 3.0, 1e-6);
    // The two looks fall at 4.28 s and 4.30 s after the load, so the change to idle is pinned to
    // about one frame.
    game.advance(1.28);
    EXPECT_EQ(anim->currentState(), "Entry");
    game.advance(0.02);
    EXPECT_EQ(anim->currentState(), "idleEffect");
}

TEST(ScreenFlow, PlayPressedTwiceWithinTwoSecondsLoadsTheMenuOnce) {
    testkit::Game game;
    game.loadScreen("MainScreeen");
    game.tap({0, -0.9f});
    game.advance(0.5);
    game.tap({0, -0.9f});
    // The first press switches the button's collider off, which leaves the second tap nothing to
    // hit. That is why the pop sounds once and the menu loads once.
    EXPECT_FALSE(game.find("play-button")->getComponent<engine::BoxCollider2D>()->enabled());
    game.advance(2);
    EXPECT_EQ(loadsOf(game, "LevelScreen"), 1u);
    EXPECT_EQ(game.engine().activeScreen(), "LevelScreen");
    EXPECT_EQ(game.soundCount("shell/play_pop"), 1u);
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST(ScreenFlow, PressOnNothingOrAnotherNameIsIgnored) {
    testkit::Game game;
    game.loadScreen("MainScreeen");
    game.tap({-3, 0});
    game.tap({0, 3.7f});
    // Three seconds is longer than the 2.5 s within which a real press has loaded the menu in the
    // test above.
    game.advance(3);
    EXPECT_EQ(loadsOf(game, "LevelScreen"), 0u);
}

TEST(ScreenFlow, OpeningScrollRepeatsWhenTheMenuWasLeftEarly) {
    testkit::Game game;
    game.loadScreen("LevelScreen");
    auto* scroll = game.find("Canvas/Scroll View")->getComponent<engine::ScrollRect>();
    // The list cannot be dragged while it glides. Position 0 is the bottom and 1 the top, so the
    // glide runs upwards.
    EXPECT_FALSE(scroll->enabled());
    game.advance(0.5);
    float midway = scroll->verticalNormalizedPosition();
    EXPECT_GT(midway, 0.2f);
    EXPECT_LT(midway, 0.5f);
    // Leave for the title and come back before the glide reached the top.
    game.loadScreen("MainScreeen");
    game.loadScreen("LevelScreen");
    // The scroll view is looked up again after each load, because the old pointer belongs to the
    // screen that was left.
    scroll = game.find("Canvas/Scroll View")->getComponent<engine::ScrollRect>();
    EXPECT_LT(scroll->verticalNormalizedPosition(), 0.05f) << "from the bottom again";
    game.advance(1.8);
    EXPECT_GE(scroll->verticalNormalizedPosition(), 1.f);
    EXPECT_TRUE(scroll->enabled());
    // Despite its name, the flag is true once the opening scroll has run to its end. Leaving
    // halfway does not set it, so the glide starts over.
    EXPECT_TRUE(shell::DataManager::instance->isFirstTimeScroll);
    // A later visit does not glide.
    game.loadScreen("MainScreeen");
    game.loadScreen("LevelScreen");
    scroll = game.find("Canvas/Scroll View")->getComponent<engine::ScrollRect>();
    EXPECT_TRUE(scroll->enabled());
}

TEST(ScreenFlow, MenuChoiceLoadsTheActivityOrStaysWithOneErrorLine) {
    testkit::Game game;
    game.loadScreen("LevelScreen");
    game.advance(2);
    auto* menu = game.findComponent<shell::LevelScreenCS>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(shell::DataManager::instance->CurrentLevel, 0);
    size_t before = game.soundsPlayed().size();
    // No activity has number 42, yet the choice is recorded and the tap sounds, without an error
    // line.
    menu->Redirect(42);
    game.frame();
    EXPECT_EQ(shell::DataManager::instance->CurrentLevel, 42);
    EXPECT_EQ(game.soundsPlayed().size(), before + 1) << "the tap still sounds";
    EXPECT_EQ(game.errorCount(), 0u);
    EXPECT_EQ(shell::activitySceneName(17), "CardMatch");
    EXPECT_EQ(shell::activitySceneName(19), "ColoringMermaid");
    EXPECT_EQ(shell::activitySceneName(0), "");
    // This part runs only where the ChatView screen is not registered. Choosing it then logs one
    // error and leaves the menu up.
    if (!game.engine().hasScreen("ChatView")) {
        menu->Redirect(2);
        game.frame();
        EXPECT_EQ(game.engine().activeScreen(), "LevelScreen");
        EXPECT_EQ(game.errorCount(), 1u);
    }
}

TEST(ScreenFlow, ButtonsWobbleAtRandomEverySecond) {
    testkit::Game game;
    game.loadScreen("LevelScreen");
    auto* menu = game.findComponent<shell::LevelScreenCS>();
    ASSERT_EQ(menu->LevelBtns.size(), 19u);
    std::set<std::string> seen;
    // 1200 frames are 20 seconds, about twenty rounds for 19 buttons, enough for random picks to
    // show every state. Comparing whole sets also fails on a state that is not one of the four.
    for (int f = 0; f < 1200; ++f) {
        game.frame();
        for (auto& a : menu->LevelBtns) seen.insert(a->currentState());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Idle", "Wobble", "Bounce", "Shake"}));
    EXPECT_TRUE(menu->isInvoking("AnimBtns"));
}

TEST(ScreenFlow, MoreGamesSoundsAndSparklesAndStaysPressable) {
    testkit::Game game;
    game.loadScreen("MainScreeen");
    for (int i = 0; i < 2; ++i) {
        game.tap({2.7f, 5.6f});
        game.frames(5);
    }
    EXPECT_EQ(game.soundCount("shell/play_pop"), 2u);
    // Both bursts are still there a few frames after the second tap, so a new one does not replace
    // the last.
    EXPECT_EQ(game.world().findObjectsOfType<engine::ParticleSystem>().size(), 2u);
    game.advance(3);
    EXPECT_EQ(game.engine().activeScreen(), "MainScreeen");
}

// Pixel column 540 lies midway between the names at 290 and 790, so a tap there must open neither.
TEST(ScreenFlow, ATileOpensByItsPictureAndByItsName) {
    // Screen pixels of the first view, once the opening scroll is over.
    struct Case {
        const char* what;
        engine::Vec2 pixel;
        int level;
    } cases[] = {
        {"phone picture", {290, 470}, 1},
        {"phone name", {290, 758}, 1},
        {"chat name", {790, 758}, 2},
        {"between the names", {540, 758}, 0},
    };
    // A fresh game for each case starts with level 0, so 0 afterwards means that no tile took the
    // tap.
    for (const Case& c : cases) {
        testkit::Game game;
        game.loadScreen("LevelScreen");
        game.advance(3);
        game.tapScreen(c.pixel);
        game.frame();
        EXPECT_EQ(shell::DataManager::instance->CurrentLevel, c.level) << c.what;
    }
}
