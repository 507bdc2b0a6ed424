// The catalogue loader and the more-apps panel against a real web server on the loopback, in the
// storage's REST form and as the plain fallback server: the two chains and their fallbacks, the
// join and the choice of apps, the layout and the icons, and every fault a server can make.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/services/services.h"
#include "promo/firebase_json_load.h"
#include "promo/more_app.h"
#include "shell/data_manager.h"
#include "shell/loading_timer.h"
#include "shell/services.h"
#include "testkit/files.h"
#include "testkit/recording_opener.h"
#include "testkit/server_process.h"
#include "testkit/testkit.h"

using nlohmann::json;
using promo::FirebaseJsonLoad;
using promo::OrvalisMoreApp;

namespace {

const char* kBucket = "catalogue";
const char* kSelf = "com.tidepool.kids";

// One record of the all-apps file. The defaults make an app that gets a tile beside an own record
// of age 3 in kids mode, so a test changes just the argument it is about. `linked` false leaves
// `UTM_Link` empty; `Link` is empty either way.
json app(int id, const std::string& bundle, int age = 3, const std::string& coppa = "YES",
         bool linked = true) {
    return {{"App_ID", id},
            {"AppName", "App " + bundle},
            {"AppBundleID", bundle},
            {"Icon", "icons/" + bundle + ".png"},
            {"Link", ""},
            {"Account", "Tidepool"},
            {"ColorCode", "#1E90B8"},
            {"Age", age},
            {"UTM_Link", linked ? "https://example.org/" + bundle : ""},
            {"IsCoppa", coppa}};
}

// The account file as the loader reads it: account key, then an array with one object that maps
// the running app to its list. The order of `bundles` becomes the order of the tiles. With no
// bundles the key of the running app is still written, over an empty array.
json accountList(const std::vector<std::string>& bundles) {
    json items = json::array();
    for (const auto& b : bundles) items.push_back({{"bundle_name", b}});
    return {{"MoreAppsOstravelquenby", json::array({{{kSelf, items}}})}};
}

// The three files behind a run. Tests copy the defaults and edit them before `serve()`, which
// writes them to disk.
struct Catalogue {
    // Positions matter here: tests edit record 0 as the running app's own and record 6 as app `f`.
    // Append new records at the end.
    json allApps = {{"AllAppsKrandle",
                     json::array({app(1, kSelf), app(2, "a"), app(3, "b", 4), app(4, "c", 3, "no"),
                                  app(5, "d", 3, "YES", false), app(6, "e"), app(7, "f")})}};
    // Deliberately in another order than the records above, so that a layout in record order would
    // fail. `installed` has no record at all, and the running app lists itself.
    json account = accountList({"f", "a", "b", "c", "d", kSelf, "e", "installed"});
    json rules = {{"rules", json::array()}};
};

// A game with its own web server and files. Call `serve()` first, then `open()`, then the readers
// below. Members are destroyed in reverse order, so the server object goes before the game, and
// both before the directory the files are in.
struct LoaderRun {
    testkit::TempDir root;
    testkit::Game game;
    std::unique_ptr<testkit::ServerProcess> server;

    // Writes the same files for storage and for the fallback server, so a fault in one place
    // leaves a whole copy in the other, then points the services at the server. It must return
    // void, because `ASSERT_TRUE` returns without a value.
    void serve(const Catalogue& c) {
        const std::string all = c.allApps.dump(), account = c.account.dump();
        for (const std::string& dir : {std::string(kBucket) + "/", std::string("apps/")}) {
            root.write(dir + "qel_android_all_apps.json", all);
            root.write(dir + "qel_ostravel_android_more_apps.json", account);
            for (const char* b : {"a", "b", "c", "d", "e", "f"})
                root.write(dir + "icons/" + b + ".png", testkit::kOnePixelPng);
        }
        root.write("probe", "ok");
        // The server is given this file's path at its start, so the rules are written before it is
        // launched.
        root.write("rules.json", c.rules.dump());
        server = std::make_unique<testkit::ServerProcess>(
            root.path(), std::vector<std::string>{"--rules", root.file("rules.json")});
        ASSERT_TRUE(server->ok()) << server->error();
        // The storage endpoint and the addresses below come from the running server, so this part
        // can't move above its start.
        services::Services& s = services::current();
        s.storage = std::make_unique<services::RestStorage>(*s.web, server->storageEndpoint());
        s.apps =
            std::make_unique<services::ListedApps>(std::vector<std::string>{kSelf, "installed"});
        services::Deployment& d = s.deployment;
        d.packageName = kSelf;
        d.accountKey = "MoreAppsOstravelquenby";
        d.catalogueBucket = std::string("gs://") + kBucket;
        d.fallbackServer = server->url("/apps/");
        d.probeAddress = server->url("/probe");
        d.store = "https://store.example";
        // The store page expected in the join test carries the second name, with its space written
        // as `+`; the three names differ so that a wrong choice shows.
        d.developerNames = {"One", "Two Kids", "Three"};
        d.redirectToStore = true;
        d.parentalGate = false;
    }
    void rules(const json& list) { root.write("rules.json", json{{"rules", list}}.dump()); }

    /// Presses the more-apps button of a screen and lets the loader run until it settles.
    void open(double settle = 3.0) {
        // Only a game without a screen loads one, so a second call presses the button on the
        // screen that is already there.
        if (game.engine().activeScreen().empty()) {
            game.loadScreen("CardMatch");
            game.frame();  // analytics is ready
        }
        shell::loadMoreApp();
        run(settle);
    }
    /// Frames for `seconds` of game time, letting real time pass for the server to answer.
    void run(double seconds, int realMillisecondsPerFrame = 2) {
        // The loop counts game time in steps of a sixtieth, while the sleep gives the server real
        // time: the default 3 seconds of `open()` are about 180 frames, at least 0.36 s on the
        // clock. A test that waits for a real timeout must raise the sleep, not just `seconds`.
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            game.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(realMillisecondsPerFrame));
        }
    }
    // Dereferences the instance unchecked, so the loader must exist already: call it after the
    // more-apps button has been pressed.
    FirebaseJsonLoad& loader() { return *FirebaseJsonLoad::instance; }
    OrvalisMoreApp& panel() { return *OrvalisMoreApp::instance; }
    // The tiles' captions in the order the world returns them, which the tests compare with the
    // order of the account list.
    std::vector<std::string> tiles() {
        std::vector<std::string> names;
        for (const auto* t : game.world().findObjectsOfType<promo::OrvalisMoreAppScrollTileCS>())
            names.push_back(t->gameText->text);
        return names;
    }
    std::vector<std::string> lines(const std::string& prefix) {
        std::vector<std::string> out;
        // `rfind` with position 0 matches only at the start of the text, so a prefix in the middle
        // of a line doesn't count.
        for (const auto& l : game.log())
            if (l.text.rfind(prefix, 0) == 0) out.push_back(l.text);
        return out;
    }
    bool indicatorShown() {
        // Before the indicator has been created there is no instance, which counts as not shown.
        return shell::LoadingTimerCS::instance &&
               shell::LoadingTimerCS::instance->gameObject().activeSelf();
    }
    std::vector<std::string> events() {
        std::vector<std::string> out;
        // Reads the journal from disk, one JSON object a line, and keeps the parameters of the
        // `MoreApp` events in the order written. Without a file the result is empty.
        std::ifstream in(game.dataDir() + "/analytics/journal.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto j = json::parse(line);
            if (j["event"] == "MoreApp") out.push_back(j["parameter"]);
        }
        return out;
    }
};

}  // namespace

TEST(Loader, FirstUse) {
    LoaderRun r;
    // The listed apps that are not installed, have a link, are for children and fit the age
    // limit, in the account list's order, with their icons.
    r.serve({});
    r.open();
    // From the account order f, a, b, c, d, self, e, installed: b is for age 4 against the own
    // record's 3, c is not marked `YES`, d has no link, and the running app and `installed` are on
    // the device. That leaves f, a and e.
    EXPECT_EQ(r.tiles(), (std::vector<std::string>{"App f", "App a", "App e"}));
    EXPECT_TRUE(r.panel().isJsonLoaded);
    EXPECT_TRUE(r.panel().MoreLayoutCreated);
    EXPECT_TRUE(shell::DataManager::instance->isMoreAppOpen);
    EXPECT_FALSE(r.indicatorShown());
    // Storage answers at the first try, so each chain counts one request; asking the fallback
    // server as well would make it 2.
    EXPECT_EQ(r.loader().AllAppRequestCount, 1);
    EXPECT_EQ(r.loader().AccountAppsRequestCount, 1);
    EXPECT_EQ(r.loader().CheckEndBlockCount, 2);
    EXPECT_EQ(r.loader().indexCount, 3);
    // The `ColorCode` that `app()` gives every record.
    EXPECT_EQ(r.loader().Maincolor, engine::Color::hex(0x1E90B8));
    EXPECT_EQ(r.events(), (std::vector<std::string>{"MoreBtnTap", "MoreAPILoad"}));
    // Five lines against three tiles: records that end without a tile are logged too, so this
    // count must not be taken for the number of apps shown.
    EXPECT_EQ(r.lines("UTM LINK ").size(), 5u) << "kids mode looks at every linked, listed record";
    EXPECT_EQ(r.lines("FirebaseJsonLoad 4-4 Final App Packages Count : 3").size(), 1u);
    for (const auto* t : r.game.world().findObjectsOfType<promo::OrvalisMoreAppScrollTileCS>()) {
        // An assertion that stops the test, since the next line reads through the pointer. The
        // served icons are one pixel wide, which tells them from a picture of another size.
        ASSERT_NE(t->gameImage->texture, nullptr);
        EXPECT_EQ(t->gameImage->texture->width, 1) << "the downloaded icon shows";
    }
    EXPECT_EQ(r.game.errorCount(), 0u);
}

// Follows the all-apps chain through its log lines while the account list loads normally, so the
// result depends on this one file.
TEST(Loader, TheChainsFallBackToTheServerFileByFile) {
    struct Case {
        const char* name;
        json rules;
        std::vector<std::string> allAppSteps;  // the 2-n lines in order
        int allAppRequests;
        bool loaded;
    };
    // A rule on `metadata` fails the lookup of the storage address, so the chain goes from 2-0 to
    // 2-2. A rule on `media` lets the lookup pass (2-1) and fails the download (2-3, 2-4). Both
    // then ask the server, which makes two requests, and end in 2-6 and 2-7 if its file arrives or
    // in 2-5 if it doesn't.
    const Case cases[] = {
        {"from storage", json::array(), {"2-0", "2-1", "2-6", "2-7"}, 1, true},
        {"no storage address, the server's file",
         json::array({{{"match", "catalogue/qel_android_all_apps.json"},
                       {"fault", "404"},
                       {"on", "metadata"}}}),
         {"2-0", "2-2", "2-6", "2-7"},
         2,
         true},
        {"storage download fails, the server's file",
         json::array({{{"match", "catalogue/qel_android_all_apps.json"},
                       {"fault", "500"},
                       {"on", "media"}}}),
         {"2-0", "2-1", "2-3", "2-4", "2-6", "2-7"},
         2,
         true},
        {"both fail",
         json::array({{{"match", "catalogue/qel_android_all_apps.json"},
                       {"fault", "404"},
                       {"on", "metadata"}},
                      {{"match", "apps/qel_android_all_apps.json"}, {"fault", "500"}}}),
         {"2-0", "2-2", "2-5"},
         2,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoaderRun r;  // a game of its own per case
        Catalogue cat;
        cat.rules = {{"rules", c.rules}};
        r.serve(cat);
        r.open();
        std::vector<std::string> steps;
        // `FirebaseJsonLoad ` is 17 characters long, so the three from index 17 are the step, such
        // as `2-0`. A changed log prefix or a step of two digits would break this cut.
        for (const std::string& l : r.lines("FirebaseJsonLoad 2-"))
            steps.push_back(l.substr(17, 3));
        EXPECT_EQ(steps, c.allAppSteps);
        EXPECT_EQ(r.loader().AllAppRequestCount, c.allAppRequests);
        EXPECT_EQ(r.loader().AllAppLoaded, c.loaded);
        EXPECT_EQ(r.lines("FirebaseJsonLoad 4-1 -> API failed").size(), c.loaded ? 0u : 1u);
        EXPECT_FALSE(r.indicatorShown());
    }
}

using testkit::RecordingOpener;

TEST(Loader, TheJoinChoosesFromTheRunningAppsOwnRecord) {
    struct Case {
        const char* name;
        // Edits the catalogue before it is served; a change made after `serve()` would not reach
        // the files.
        std::function<void(Catalogue&)> change;
        bool redirect;
        std::vector<std::string> tiles;
        bool storePage;
        bool fallback;  // the store fallback ran, whether or not it opened the page
    };
    // An own record of age 4 lifts the limit, so b joins. `Yes` instead of `YES` ends kids mode,
    // so c joins, while b stays out by age and d for want of a link. With `redirect` off, an own
    // record numbered 0 still runs the fallback without opening a page, but an empty account list
    // doesn't run it.
    const Case cases[] = {
        {"the later of two own records wins",
         [](Catalogue& c) { c.allApps["AllAppsKrandle"].push_back(app(9, kSelf, 4)); },
         true,
         {"App f", "App a", "App b", "App e"},
         false,
         false},
        {"kids mode off unless YES exactly",
         [](Catalogue& c) { c.allApps["AllAppsKrandle"][0]["IsCoppa"] = "Yes"; },
         true,
         {"App f", "App a", "App c", "App e"},
         false,
         false},
        {"an own record numbered 0 counts as missing",
         [](Catalogue& c) { c.allApps["AllAppsKrandle"][0]["App_ID"] = 0; },
         false,
         {},
         false,
         true},
        {"no entry for the running app in the account list, with the store page",
         [](Catalogue& c) { c.account = accountList({}); },
         true,
         {},
         true,
         true},
        {"no entry for the running app, without the store page",
         [](Catalogue& c) { c.account = accountList({}); },
         false,
         {},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoaderRun r;
        Catalogue cat;
        c.change(cat);
        r.serve(cat);
        std::vector<std::string> opened;
        services::current().opener = std::make_unique<RecordingOpener>(&opened);
        // Set after `serve()`, which turns the redirect on for every run, and before the button is
        // pressed.
        services::current().deployment.redirectToStore = c.redirect;
        r.open();
        EXPECT_EQ(r.tiles(), c.tiles);
        EXPECT_EQ(
            opened,
            c.storePage
                ? std::vector<std::string>{"https://store.example/store/apps/developer?id=Two+Kids"}
                : std::vector<std::string>{});
        EXPECT_EQ(r.loader().FailedWithInvalidJson, c.fallback);
        // The flag is set by a filled panel and by the store fallback alike, so it alone doesn't
        // prove that there are tiles. In the last case neither happens and it stays false.
        EXPECT_EQ(r.panel().isJsonLoaded, !c.tiles.empty() || c.fallback);
        EXPECT_FALSE(r.indicatorShown());
        if (c.tiles.empty()) {
            EXPECT_FALSE(r.panel().gameObject().activeSelf()) << "the panel closed";
            EXPECT_FALSE(shell::DataManager::instance->isMoreAppOpen);
        }
    }
}

TEST(Loader, EveryServerFaultEndsInItsFallbackWithTheGameStillPlaying) {
    // These paths match only the storage copy, so the fallback server still delivers. Rules that
    // start with `*` hit both places and leave the chain nothing to fall back on.
    const json allAppsFile = "catalogue/qel_android_all_apps.json";
    const json accountFile = "catalogue/qel_ostravel_android_more_apps.json";
    struct Case {
        const char* name;
        json rules;
        // Beginnings of log lines, each of which must occur somewhere in the log; their order
        // isn't checked.
        std::vector<std::string> expectLines;
        bool loads;
    };
    // The stall of 4 s and the body of 8 MiB are chosen to exceed the limits set below, 1 s and 1
    // MiB. Bad icons still count as loading: the tiles appear, only their pictures fail.
    const Case cases[] = {
        {"the probe gets a 404",
         json::array({{{"match", "probe"}, {"fault", "404"}}}),
         {"FirebaseJsonLoad 0-1 -> Internet Not Connected HTTP", "FirebaseJsonLoad 0-2"},
         false},
        {"a download that stalls past the timeout",
         json::array(
             {{{"match", allAppsFile}, {"fault", "stall"}, {"seconds", 4}, {"on", "media"}}}),
         {"FirebaseJsonLoad 2-3 -> Firebase AllApp Get Json Data Fail Operation timed out",
          "FirebaseJsonLoad 2-6"},
         true},
        {"a body cut short",
         json::array({{{"match", allAppsFile}, {"fault", "cut"}, {"on", "media"}}}),
         {"FirebaseJsonLoad 2-3 -> Firebase AllApp Get Json Data Fail transfer closed",
          "FirebaseJsonLoad 2-6"},
         true},
        {"bodies over the cap from both places",
         json::array({{{"match", "*qel_ostravel_android_more_apps.json"},
                       {"fault", "huge"},
                       {"bytes", 8 << 20}}}),
         {"Varnel AccountApp Josn Failbody larger than", "FirebaseJsonLoad 3-5",
          "FirebaseJsonLoad 4-1 -> API failed"},
         false},
        {"malformed JSON everywhere",
         json::array({{{"match", "*qel_android_all_apps.json"}, {"fault", "malformed"}}}),
         {"FirebaseJsonLoad 2-8 -> Error Parse AllApp", "FirebaseJsonLoad 4-1 -> API failed"},
         false},
        {"a redirect to another scheme",
         json::array({{{"match", allAppsFile},
                       {"fault", "redirect"},
                       {"to", "ftp://127.0.0.1/x"},
                       {"on", "media"}}}),
         {"FirebaseJsonLoad 2-3", "FirebaseJsonLoad 2-6"},
         true},
        {"icons that are not images, from both places",
         json::array({{{"match", "*icons/*"}, {"fault", "malformed"}}}),
         {"Error Loading Image "},
         true},
        {"a 500 from storage and the server for the account list",
         json::array({{{"match", "*qel_ostravel_android_more_apps.json"}, {"fault", "500"}}}),
         {"FirebaseJsonLoad 3-2", "FirebaseJsonLoad 3-5", "FirebaseJsonLoad 4-1 -> API failed"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoaderRun r;
        Catalogue cat;
        cat.rules = {{"rules", c.rules}};
        r.serve(cat);
        r.game.loadScreen("CardMatch");
        r.game.frame();
        // Spelled out instead of calling `open()`, because the limits belong to the loader: they
        // can be lowered only once its instance exists, and must be before the downloads that they
        // are to stop.
        shell::loadMoreApp();
        r.game.frame();
        r.loader().limits.totalSeconds = 1;
        r.loader().limits.maxBodyBytes = 1 << 20;
        // About 360 frames of at least 6 ms, so 2.16 s or more on the clock. With the default
        // sleep it could be as little as 0.72 s, less than the timeout.
        r.run(6, 6);  // long enough in real time for the 1 s timeout to pass
        for (const std::string& line : c.expectLines) {
            bool found = false;
            for (const auto& l : r.game.log()) found = found || l.text.rfind(line, 0) == 0;
            EXPECT_TRUE(found) << line;
        }
        // Tiles must appear exactly in the cases that load; a failed chain may not leave some
        // behind.
        EXPECT_EQ(r.tiles().empty(), !c.loads);
        EXPECT_FALSE(r.indicatorShown());
        // Even malformed JSON or a refused redirect is handled as an ordinary outcome and must not
        // count as an error of the game.
        EXPECT_EQ(r.game.errorCount(), 0u);
        // The cards still play under whatever the panel did.
        EXPECT_EQ(r.game.engine().activeScreen(), "CardMatch");
    }
}

TEST(Loader, ATileOpensOnlyWebAddressesAndAReopenedPanelMakesNoRequest) {
    LoaderRun r;
    Catalogue cat;
    // Record 6 is app `f`. Its link isn't empty, so it still gets the first tile; the address is
    // turned down only at the tap.
    cat.allApps["AllAppsKrandle"][6]["UTM_Link"] = "javascript:alert(1)";
    r.serve(cat);
    std::vector<std::string> opened;
    services::current().opener = std::make_unique<RecordingOpener>(&opened);
    r.open();
    ASSERT_EQ(r.tiles(), (std::vector<std::string>{"App f", "App a", "App e"}));
    for (auto* t : r.game.world().findObjectsOfType<promo::OrvalisMoreAppScrollTileCS>())
        t->OnTapBtn();
    // Three taps, two addresses: the tile of `f` opens nothing, and the others follow in tile
    // order.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/a", "https://example.org/e"}));

    r.panel().CloseMoreApp();
    EXPECT_FALSE(r.panel().gameObject().activeSelf());
    // Counted before the reopening, so that the comparison below sees only what the second press
    // adds.
    size_t before = r.lines("FirebaseJsonLoad 0-0").size();
    r.game.advance(2.1);
    shell::loadMoreApp();
    r.run(0.5);
    EXPECT_EQ(r.lines("FirebaseJsonLoad MoreApp new Instance Destory").size(), 1u);
    EXPECT_EQ(r.lines("FirebaseJsonLoad 0-0").size(), before) << "no new load";
    EXPECT_TRUE(r.panel().gameObject().activeSelf());
    EXPECT_TRUE(shell::DataManager::instance->isMoreAppOpen);
    // Still three: reopening shows the tiles already laid out and doesn't add a second set.
    EXPECT_EQ(r.tiles().size(), 3u);
}
