// Long play through the real flow, every frame drawn: the loading screen and the title, the menu,
// every activity in turn with the monkey let loose on it (back presses and the exit popup's
// buttons included), the more-apps panel filled from a catalogue server on the loopback, and
// back to the menu through the popup's yes. Played for an hour under the sanitizers, it finds
// what no single screen's run does: a leak that grows visit by visit, a touch gate that a popup
// or the panel leaves shut, a drawing fault on a rare path. Frames are drawn at a quarter of the
// reference size a side: every drawing path still runs on every frame (rotated, scaled, flipped
// sprites, strokes, text), while the pixels, which cost nearly all of the run, are a sixteenth.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/engine/ui.h"
#include "platform/services/services.h"
#include "platform/services/storage.h"
#include "promo/more_app.h"
#include "shell/common_prefab_handler.h"
#include "shell/data_manager.h"
#include "shell/parental_gate.h"
#include "shell/screen_flow.h"
#include "shell/ui_manager.h"
#include "testkit/files.h"
#include "testkit/grown_ups.h"
#include "testkit/monkey.h"
#include "testkit/scripted_ads.h"
#include "testkit/server_process.h"
#include "testkit/testkit.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr uint64_t kSeed = 17;
const char* kSelf = "com.tidepool.kids";

// Lines the flow may write: the activities still to be built are refused from the menu.
const std::vector<std::string> kTolerated = {"is not built yet"};

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

struct LongPlay : ::testing::Test {
    testkit::TempDir root{"tidepool-long-play"};
    std::unique_ptr<testkit::ServerProcess> server;
    std::shared_ptr<testkit::ScriptedAdNetwork> net =
        std::make_shared<testkit::ScriptedAdNetwork>();
    std::unique_ptr<testkit::Game> game;
    size_t maxObjects = 0, menuObjects = 0;
    int panelsFilled = 0, visits = 0;

    void SetUp() override {
        // The sample catalogue, in both places the game looks: the storage bucket and the plain
        // web server.
        fs::path sample = fs::path(TIDEPOOL_CATALOGUE_SERVER).parent_path() / "catalogue";
        const std::string all = readText(sample / "qel_android_all_apps.json");
        const std::string account = readText(sample / "qel_ostravel_android_more_apps.json");
        const json apps = json::parse(all)["AllAppsKrandle"];
        for (const std::string dir : {"catalogue/", "apps/"}) {
            root.write(dir + "qel_android_all_apps.json", all);
            root.write(dir + "qel_ostravel_android_more_apps.json", account);
            for (const json& app : apps)
                root.write(dir + app["Icon"].get<std::string>(), testkit::kOnePixelPng);
        }
        root.write("probe", "ok");
        server = std::make_unique<testkit::ServerProcess>(root.path());
        ASSERT_TRUE(server->ok()) << server->error();

        testkit::GameOptions options = testkit::GameOptions::drawn(testkit::Frames::Every);
        options.seed = kSeed;
        options.screen = {270, 480};
        game = std::make_unique<testkit::Game>(options);
        ASSERT_TRUE(game->drawing()) << game->drawingError();
        services::Services& s = services::current();
        s.ads = net;
        s.storage = std::make_unique<services::RestStorage>(*s.web, server->storageEndpoint());
        s.apps = std::make_unique<services::ListedApps>(std::vector<std::string>{kSelf});
        services::Deployment& d = s.deployment;
        d.packageName = kSelf;
        d.accountKey = "MoreAppsOstravelquenby";
        d.catalogueBucket = "gs://catalogue";
        d.fallbackServer = server->url("/apps/");
        d.probeAddress = server->url("/probe");
        d.store = "https://store.example";
        d.parentalGate = true;
    }

    testkit::Game& g() { return *game; }
    shell::DataManager& state() { return *shell::DataManager::instance; }
    bool on(const std::string& screen) { return g().engine().activeScreen() == screen; }
    bool popup() {
        bool found = false;
        g().world().forEachObject([&](engine::GameObject& o) {
            found |= !o.destroyed() && o.getComponent<shell::ExitPopScript>() != nullptr;
        });
        return found;
    }

    /// Frames for `seconds`, with real time for the server to answer.
    void wait(double seconds) {
        for (double end = g().now() + seconds; g().now() < end;) {
            g().frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            note();
        }
    }
    void note() { maxObjects = std::max(maxObjects, g().world().objectCount()); }
    void tapWidget(const std::string& path) {
        engine::GameObject* o = g().world().find(path);
        ASSERT_NE(o, nullptr) << path;
        g().tapCanvas(o->getComponent<engine::RectTransform>()->rect().center());
    }
    void play(double seconds, bool allowBack) {
        testkit::MonkeyReport r = testkit::runMonkey(g(), seconds, kSeed + visits, allowBack);
        maxObjects = std::max(maxObjects, r.maxObjects);
    }
    /// The error and warning lines of the whole run that the flow does not expect.
    std::vector<std::string> unexpectedLines() {
        std::vector<std::string> out;
        for (const engine::LogLine& line : g().log()) {
            if (line.level != engine::LogLevel::Error && line.level != engine::LogLevel::Warning)
                continue;
            bool expected = false;
            for (const std::string& t : kTolerated)
                expected |= line.text.find(t) != std::string::npos;
            if (!expected) out.push_back(line.text);
        }
        return out;
    }

    bool panelShown() {
        promo::OrvalisMoreApp* panel = promo::OrvalisMoreApp::instance;
        return panel && panel->gameObject().activeSelf();
    }
    /// Something over the screen that takes the touches.
    bool covered() {
        return net->showing() || testkit::parentalGate(g()) || panelShown() || popup();
    }
    /// The way back to the menu that a parent takes, whatever the monkey left open: an
    /// interstitial closed, the grown-up gate closed, the panel closed, the popup's yes, the
    /// title's play button. Fails when the flow is stuck.
    void backToMenu() {
        for (int step = 0; step < 12 && (!on("LevelScreen") || covered()); ++step) {
            if (net->showing()) {
                net->closeShowing();
            } else if (shell::ParentalGate* gate = testkit::parentalGate(g())) {
                gate->close();
            } else if (panelShown()) {
                promo::OrvalisMoreApp::instance->CloseMoreApp();
            } else if (popup()) {
                wait(1.2);  // the card pops in
                tapWidget("ExitPopup/Elements/BtnYes");
            } else if (on("MainScreeen")) {
                g().tap({0, -0.9f});  // play
            } else if (on("Loading")) {
                wait(1);
            } else {
                g().back();
            }
            wait(2.5);
        }
        ASSERT_TRUE(on("LevelScreen") && !covered()) << "stuck on " << g().engine().activeScreen();
        wait(2);
        gatesOpen();
        // Nothing an activity made stays once the menu is back.
        size_t now = g().world().objectCount();
        if (menuObjects == 0) menuObjects = now;
        EXPECT_LE(now, menuObjects + 60) << "objects left after visit " << visits;
    }
    void gatesOpen() {
        EXPECT_TRUE(state().TouchedEnabled);
        EXPECT_FALSE(state().isExitPopOpen);
        EXPECT_FALSE(state().isMoreAppOpen);
        EXPECT_FALSE(state().isContactPopOpen);
    }
    /// Scrolls the menu until the activity's tile shows, then taps it.
    void choose(int number) {
        char id[12];
        std::snprintf(id, sizeof id, "%02d", number);
        auto* menu = g().findComponent<shell::LevelScreenCS>();
        ASSERT_NE(menu, nullptr);
        engine::GameObject* tile = g().world().find(std::string("Level") + id);
        ASSERT_NE(tile, nullptr);
        for (float p = 1; p >= 0; p -= 0.05f) {
            menu->m_ScrollRect->setVerticalNormalizedPosition(p);
            g().frame();
            engine::Rect r = tile->getComponent<engine::RectTransform>()->rect();
            if (r.center().y > 300 && r.center().y < 1700) break;
        }
        tapWidget(std::string("Canvas/Scroll View/Content/Level") + id + "/Button");
        wait(0.5);
        if (net->showing()) net->closeShowing();
        wait(0.5);
    }
    /// The panel from the exit popup's more button, given the time to fetch the catalogue and
    /// its icons; the monkey then plays on it (tiles, the grown-up gate).
    void morePanel() {
        g().back();
        wait(1.5);
        if (!popup()) return;  // the activity had already gone on without a popup
        tapWidget("ExitPopup/Elements/BtnMore");
        wait(4);
        auto tiles = g().world().findObjectsOfType<promo::OrvalisMoreAppScrollTileCS>();
        panelsFilled += !tiles.empty();
        play(5, /*allowBack=*/false);
    }

    void run(double seconds) {
        g().loadScreen("Loading");
        wait(6.5);
        ASSERT_TRUE(on("MainScreeen"));
        play(10, /*allowBack=*/false);
        backToMenu();
        std::vector<int> activities;
        for (int n = 1; n <= 19; ++n)
            if (g().engine().hasScreen(shell::activitySceneName(n))) activities.push_back(n);
        ASSERT_GE(activities.size(), 3u);
        // Each visit gets an equal share of one round, so that a short run still sees every
        // activity; a longer run goes round again.
        const double share = 600.0 / static_cast<double>(activities.size()) - 12;
        double end = g().now() + seconds;
        for (size_t i = 0; i < activities.size() || g().now() < end; ++i) {
            int number = activities[i % activities.size()];
            SCOPED_TRACE(shell::activitySceneName(number));
            ++visits;
            choose(number);
            if (HasFatalFailure()) return;
            play(share, /*allowBack=*/true);
            if (visits % 4 == 1 && !on("LevelScreen")) morePanel();
            backToMenu();
            if (HasFatalFailure()) return;
        }
        EXPECT_GE(static_cast<size_t>(visits), activities.size());
        EXPECT_GT(panelsFilled, 0) << "the panel showed the catalogue's apps";
        EXPECT_EQ(unexpectedLines(), std::vector<std::string>{});
        EXPECT_LE(maxObjects, menuObjects + 6000);
        gatesOpen();
    }
};

// Ten minutes: every activity once. Under the sanitizers this is the drawn monkey's longest run
// in ./check.
TEST_F(LongPlay, TenMinutesThroughEveryActivity) {
    run(600);
}

// The hour, on request only, under a label of its own:
//   TIDEPOOL_SOAK=1 ctest --preset sanitize -L soak
TEST_F(LongPlay, SoakAnHour) {
    if (!std::getenv("TIDEPOOL_SOAK")) GTEST_SKIP() << "set TIDEPOOL_SOAK to run the soak";
    run(3600);
}

}  // namespace
