// The way out, played as a child and a parent play it: back buttons and the back key on the menu
// and on every activity, the exit popup's yes, no and more, the more-apps guard, with the flags,
// sounds, events and ad calls each step makes.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/google_ads.h"
#include "platform/engine/ui.h"
#include "platform/services/services.h"
#include "promo/more_app.h"
#include "shell/common_prefab_handler.h"
#include "shell/data_manager.h"
#include "shell/screen_flow.h"
#include "shell/ui_manager.h"
#include "testkit/scripted_ads.h"
#include "testkit/testkit.h"

using engine::Vec2;
using testkit::ScriptedAdNetwork;

namespace {

// Members are built in order and destroyed in reverse, so the network exists before the game and
// this reference to it goes after the game has gone. SetUp puts it into the services once Game's
// constructor has run and before a test loads its first screen.
struct WayOut : ::testing::Test {
    std::shared_ptr<ScriptedAdNetwork> net = std::make_shared<ScriptedAdNetwork>();
    testkit::Game game;

    void SetUp() override { services::current().ads = net; }

    shell::DataManager& state() { return *shell::DataManager::instance; }
    engine::GameObject* popup() {
        engine::GameObject* found = nullptr;
        game.world().forEachObject([&](engine::GameObject& o) {
            if (!o.destroyed() && o.getComponent<shell::ExitPopScript>()) found = &o;
        });
        return found;
    }
    // Skips objects already marked destroyed, so a popup that has just closed no longer counts
    // even if the world still visits it.
    int popups() {
        int n = 0;
        game.world().forEachObject([&](engine::GameObject& o) {
            n += !o.destroyed() && o.getComponent<shell::ExitPopScript>() != nullptr;
        });
        return n;
    }
    // Counts sounds whose name begins with "common/tap" (rfind at position 0 is a prefix test).
    // The count runs over everything played so far, so a test keeps the value from before a step
    // and compares the difference.
    int taps() {
        int n = 0;
        for (const std::string& s : game.soundsPlayed()) n += s.rfind("common/tap", 0) == 0;
        return n;
    }
    // Reads the journal from disk again on each call, one JSON object per line, and returns the
    // parameters of the named event in the order written. A missing file gives an empty list; a
    // line that is not JSON throws and fails the test.
    std::vector<std::string> events(const std::string& name) {
        std::vector<std::string> out;
        std::ifstream in(game.dataDir() + "/analytics/journal.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (j["event"] == name) out.push_back(j["parameter"].get<std::string>());
        }
        return out;
    }
    /// Taps a widget of the screen (or the popup) in the middle of its rectangle.
    void tapWidget(const std::string& path) {
        engine::GameObject* o = game.world().find(path);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test runs
        // on with the failure recorded.
        ASSERT_NE(o, nullptr) << path;
        engine::Rect r = o->getComponent<engine::RectTransform>()->rect();
        game.tapScreen(r.center());
    }
    /// Scrolls the menu until the tile shows, then taps it.
    void chooseInMenu(int number) {
        char id[12];
        // Object names carry two digits: 7 becomes "07" and finds "Level07". Twelve characters
        // hold the longest int with its sign and the closing zero.
        std::snprintf(id, sizeof id, "%02d", number);
        auto* menu = game.findComponent<shell::LevelScreenCS>();
        ASSERT_NE(menu, nullptr);
        engine::ScrollRect& scroll = *menu->m_ScrollRect;
        engine::GameObject* tile = game.world().find(std::string("Level") + id);
        ASSERT_NE(tile, nullptr);
        // Walks the list from position 1 towards 0 in steps of 0.05. Each step needs a frame
        // before the tile is measured, or the rectangle could still be the one from the previous
        // position.
        for (float p = 1; p >= 0; p -= 0.05f) {
            scroll.setVerticalNormalizedPosition(p);
            game.frame();
            engine::Rect r = tile->getComponent<engine::RectTransform>()->rect();
            // Stops once the tile's centre is well inside the view: at y 1750 the scroll goes on,
            // at 1650 it ends.
            if (r.center().y > 300 && r.center().y < 1700) break;
        }
        tapWidget(std::string("Canvas/Scroll View/Content/Level") + id + "/Button");
    }
    // Takes the first view ever created for the banner, while rectShown() knows the rectangle by
    // its Top position. A change in the order the game creates its views would break this check.
    bool bannerShown() { return net->bannerViews.size() > 0 && net->bannerViews[0]->visible(); }
    bool rectShown() {
        for (auto& v : net->bannerViews)
            if (v->position == services::AdPosition::Top) return v->visible();
        return false;
    }
};

}  // namespace

TEST_F(WayOut, FromTheTitleThroughEveryActivityAndBack) {
    game.loadScreen("Loading");
    game.advance(6.5);
    ASSERT_EQ(game.engine().activeScreen(), "MainScreeen");
    game.advance(2.5);
    game.tap({0, -0.9f});  // the play button
    game.advance(2.5);
    ASSERT_EQ(game.engine().activeScreen(), "LevelScreen");
    game.advance(2);  // the opening scroll

    int activities = 0;
    for (int number = 1; number <= 19; ++number) {
        std::string scene = shell::activitySceneName(number);
        // Numbers without a screen are passed over; the check for at least three activities after
        // the loop keeps the test from succeeding with nothing visited.
        if (!game.engine().hasScreen(scene)) continue;
        SCOPED_TRACE(scene);
        ++activities;
        chooseInMenu(number);
        game.advance(0.5);
        // Every second choice shows an interstitial; the child closes it.
        if (net->showing()) net->closeShowing();
        // closeShowing() only queues the close, so its handlers need a poll before the activity
        // can be expected on screen.
        game.frames(3);
        ASSERT_EQ(game.engine().activeScreen(), scene);
        EXPECT_TRUE(bannerShown()) << "the banner comes back on every screen with a back button";

        // Taken after the menu taps, so the difference below belongs to the back button alone.
        int before = taps();
        tapWidget("BackBar/BackBtn");
        game.frames(2);
        ASSERT_EQ(popups(), 1);
        EXPECT_TRUE(state().isExitPopOpen);
        EXPECT_EQ(taps(), before + 1);
        game.frames(2);
        EXPECT_TRUE(rectShown());
        EXPECT_FALSE(bannerShown()) << "the rectangle replaces the banner";
        game.advance(1.2);  // the card pops in
        tapWidget("ExitPopup/Elements/BtnNo");
        game.frames(2);
        EXPECT_EQ(popups(), 0);
        EXPECT_FALSE(state().isExitPopOpen);
        EXPECT_FALSE(rectShown());
        EXPECT_TRUE(bannerShown());
        EXPECT_EQ(game.engine().activeScreen(), scene) << "the activity goes on";

        // The second way round opens the popup with the back key instead of the button and leaves
        // with yes, which also puts the next turn of the loop back on the menu.
        game.back();
        game.frames(2);
        ASSERT_EQ(popups(), 1);
        game.advance(1.2);
        tapWidget("ExitPopup/Elements/BtnYes");
        game.frames(3);
        EXPECT_EQ(game.engine().activeScreen(), "LevelScreen");
        EXPECT_FALSE(state().isExitPopOpen);
        game.frames(2);
        EXPECT_TRUE(bannerShown()) << "the menu brings the banner back";
        EXPECT_FALSE(rectShown());
    }
    EXPECT_GE(activities, 3);
    auto exits = events("ExitPop");
    // Each activity writes four events, so three activities make twelve and the second one owns
    // entries 4 to 7. This must be an ASSERT, because the slices below would run past the end of a
    // shorter list.
    ASSERT_EQ(exits.size(), static_cast<size_t>(activities) * 4);
    for (int i = 0; i < activities; ++i) {
        EXPECT_EQ(std::vector<std::string>(exits.begin() + i * 4, exits.begin() + i * 4 + 4),
                  (std::vector<std::string>{"Show", "NoBtn", "Show", "YesBtn"}));
    }
    game.back();
    game.frames(3);
    EXPECT_EQ(game.engine().activeScreen(), "MainScreeen");
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(WayOut, AHeldBackKeyOpensOnePopupWithOneTap) {
    game.loadScreen("CardMatch");
    int before = taps();
    auto& in = game.backend().input();
    // Sets the raw key state and leaves it down for 30 frames, so a game that reacted to the key
    // being down rather than to its going down would open more popups or play more taps.
    in.backPressed = true;
    game.frames(30);
    in.backPressed = false;
    game.frame();
    EXPECT_EQ(popups(), 1);
    EXPECT_EQ(taps(), before + 1);
    EXPECT_EQ(events("ExitPop"), (std::vector<std::string>{"Show"}));
}

TEST_F(WayOut, BackOnTheMenuGoesToTheTitleAndNothingHappensWhileThePopupIsOpen) {
    game.loadScreen("LevelScreen");
    game.back();
    game.frames(2);
    EXPECT_EQ(game.engine().activeScreen(), "MainScreeen");

    game.loadScreen("ColoringMermaid");
    game.back();
    game.frames(2);
    ASSERT_EQ(popups(), 1);
    // Counted after the popup has opened, so the tap sound of the first back press is not part of
    // the comparison.
    int before = taps();
    game.back();
    tapWidget("BackBar/BackBtn");
    game.frames(2);
    EXPECT_EQ(popups(), 1);
    EXPECT_EQ(taps(), before) << "no sound either";
}

TEST_F(WayOut, MoreOnThePopupOpensThePanelOverItAndBackWaitsForThePanel) {
    game.loadScreen("CardMatch");
    game.back();
    game.frames(2);
    game.advance(1.2);
    tapWidget("ExitPopup/Elements/BtnMore");
    game.frames(2);
    ASSERT_NE(promo::OrvalisMoreApp::instance, nullptr);
    EXPECT_EQ(events("ExitPop"), (std::vector<std::string>{"Show", "MoreBtn"}));
    EXPECT_EQ(events("MoreApp"), (std::vector<std::string>{"MoreBtnTap"}));
    EXPECT_EQ(popups(), 1) << "the popup stays under the panel";
    state().isMoreAppOpen = true;  // as an open panel leaves it
    game.back();
    game.frames(2);
    EXPECT_EQ(popups(), 1);
    // No frame runs between closing the panel and the checks, so CloseMoreApp() itself has to
    // clear the flag and bring the rectangle back.
    promo::OrvalisMoreApp::instance->CloseMoreApp();
    EXPECT_FALSE(state().isMoreAppOpen);
    EXPECT_TRUE(rectShown()) << "with the popup open the rectangle comes back";
}

TEST_F(WayOut, MoreAppsPressesWithinTwoSecondsMakeOnePanelCopy) {
    game.loadScreen("CardMatch");
    auto copies = [&] {
        int n = 0;
        game.world().forEachObject([&](engine::GameObject& o) {
            n += o.getComponent<promo::OrvalisMoreApp>() != nullptr;
        });
        return n;
    };
    tapWidget("BackBar/MoreAppsBtn");
    game.advance(1);
    // The panel covers the bar now; the guard is what stops a second press of the button.
    shell::CommonPrefabHandler::instance->loadMoreApp();
    game.frame();
    EXPECT_EQ(copies(), 1);
    EXPECT_EQ(events("MoreApp"), (std::vector<std::string>{"MoreBtnTap"}));
    // The first press was at about 0 seconds and the refused one at 1; this brings the clock to
    // about 2.1. The third press is accepted only if the refused one did not start the two seconds
    // again, since it is just 1.1 seconds old.
    game.advance(1.1);
    shell::CommonPrefabHandler::instance->loadMoreApp();
    game.frame();
    EXPECT_EQ(events("MoreApp"), (std::vector<std::string>{"MoreBtnTap", "MoreBtnTap"}));
}
