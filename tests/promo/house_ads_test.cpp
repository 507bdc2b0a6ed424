// The house ad network under the game's ad manager: the maker's apps from the catalogue in the
// banner, the medium rectangle and the interstitial, each marked as an ad; the catalogue from the
// more-apps loader or fetched by the network itself; no catalogue, no fill; a tap through the
// grown-up gate; the interstitial's close button and its own end; nothing ever paid; and the
// strip the banner keeps at the bottom, with no control of any screen under it.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "ads/google_ads.h"
#include "platform/engine/collider.h"
#include "platform/engine/ui.h"
#include "platform/services/services.h"
#include "promo/firebase_json_load.h"
#include "promo/house_ads.h"
#include "screens/kit/ad_overlay.h"
#include "shell/common_prefab_handler.h"
#include "shell/parental_gate.h"
#include "testkit/grown_ups.h"
#include "testkit/recording_opener.h"
#include "testkit/server_process.h"
#include "testkit/testkit.h"

using ads::GoogleAds;
using engine::GameObject;
using engine::Rect;
using promo::AllAppsKrandle;
using promo::HouseAdNetwork;

namespace {

// Runs the house ad network inside a whole test game and checks the outcome from several sides:
// the overlay views drawn, the analytics events, the log lines and the addresses opened. A test
// builds an AdRun, supplies a catalogue through the loader object or a local server, and only then
// calls start(), because the first banner and interstitial are requested there. After that it
// drives the ad manager, which asks the network for ads, and taps the views on the canvas. AdRun
// puts its network, opener and installed-app list into the current services, which the game uses.
const char* kSelf = "com.tidepool.kids";
const char* kBucket = "catalogue";

// The icon path and the link are built from the bundle, so records with different bundles also
// have different links. The defaults, age 3 and IsCoppa "YES", make a record that passes the
// network's filter; tests then spoil one field at a time.
AllAppsKrandle record(int id, const std::string& name, const std::string& bundle,
                      const std::string& colour, int age = 3) {
    AllAppsKrandle a;
    a.App_ID = id;
    a.AppName = name;
    a.AppBundleID = bundle;
    a.Icon = "icons/" + bundle + ".png";
    a.ColorCode = colour;
    a.Age = age;
    a.UTM_Link = "https://example.org/" + bundle + "?utm_source=tidepool";
    a.IsCoppa = "YES";
    return a;
}

/// This app and the three of the maker's that a child of its age may see.
std::vector<AllAppsKrandle> catalogue() {
    // The order is relied on: entry 0 is the running app, which the network leaves out, and tests
    // use indexes 1 to 3 for the ads expected in turn.
    return {record(1, "Tidepool", kSelf, "#1E90B8"),
            record(2, "Bubble Bath", "com.tidepool.bubblebath", "#3CC4C4", 2),
            record(3, "Sea Garden", "com.tidepool.seagarden", "#5BBF4A"),
            record(4, "Starfish Songs", "com.tidepool.starfishsongs", "#A57FE0")};
}

// Binary mode keeps the PNG bytes unchanged on platforms that translate line ends. A file that
// cannot be opened gives an empty string and no error.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The keys must keep the exact letter case of the schema, since the catalogue reader treats a key
// in another case as missing.
nlohmann::json toJson(const std::vector<AllAppsKrandle>& apps) {
    nlohmann::json list = nlohmann::json::array();
    for (const AllAppsKrandle& a : apps)
        list.push_back({{"App_ID", a.App_ID},
                        {"AppName", a.AppName},
                        {"AppBundleID", a.AppBundleID},
                        {"Icon", a.Icon},
                        {"Link", ""},
                        {"Account", "Tidepool Play Lab"},
                        {"ColorCode", a.ColorCode},
                        {"Age", a.Age},
                        {"UTM_Link", a.UTM_Link},
                        {"IsCoppa", a.IsCoppa}});
    // A brace list of pairs that start with a string becomes a JSON object, so this is an object
    // with one key and not a nested array.
    return {{"AllAppsKrandle", list}};
}

// Searches depth first, parent before children, and starts with the root itself, so it returns the
// first match in that order, or null. Callers need not know how deep the overlay template nests an
// object.
GameObject* findBelow(GameObject& root, const std::string& name) {
    if (root.name == name) return &root;
    for (GameObject* c : root.transform().children())
        if (GameObject* f = findBelow(*c, name)) return f;
    return nullptr;
}

// One game with the house network as its ad network, a grown-up gate that is off unless a test
// turns it on, and a recording opener.
struct AdRun {
    testkit::Game game;
    // The opener gets a pointer to this vector and appends to it, so the AdRun has to stay where
    // it was built.
    std::vector<std::string> opened;
    // Shared with the services, so a test can ask the very network that the manager uses which
    // apps it kept.
    std::shared_ptr<HouseAdNetwork> net;
    // Declared before the server and so destroyed after it: the server goes first, then the folder
    // it serves.
    std::unique_ptr<testkit::TempDir> root;
    std::unique_ptr<testkit::ServerProcess> server;

    // The game member is already built when this body runs, which matters because the network
    // needs its engine. No screen is loaded yet, so the manager finds the replaced services when
    // start() brings it up.
    AdRun() {
        services::Services& s = services::current();
        s.opener = std::make_unique<testkit::RecordingOpener>(&opened);
        // com.tidepool.installed is on the device from the beginning; the filter test gives its
        // candidate this bundle to see it refused.
        s.apps = std::make_unique<services::ListedApps>(
            std::vector<std::string>{kSelf, "com.tidepool.installed"});
        s.deployment.packageName = kSelf;
        s.deployment.parentalGate = false;
        net = std::make_shared<HouseAdNetwork>(game.engine(), screens::adOverlayTemplate());
        s.ads = net;
    }

    /// The more-apps loader holds the catalogue and its icons already, as after the panel was
    /// opened once.
    void loaderHolds(const std::vector<AllAppsKrandle>& apps) {
        // The object is created before any screen is loaded and has to outlive the load in
        // start(), or the network would find no catalogue in memory.
        GameObject& o = game.world().createObject("Loader");
        o.dontDestroyOnLoad();
        auto& loader = o.addComponent<promo::FirebaseJsonLoad>();
        loader.allAppList.AllAppsKrandle = apps;
        loader.AllAppLoaded = true;
        for (const AllAppsKrandle& a : apps) {
            // The two lists are parallel: the sprite at an index belongs to the name at the same
            // index, so they must grow together. The key is the app's name, not its bundle.
            loader.ImageKeys.push_back(a.AppName);
            loader.GameImages.push_back(icon(a.AppName));
        }
    }
    /// A distinct picture for each app, so a test can tell whose icon an ad shows.
    const engine::Sprite* icon(const std::string& app) {
        const char* pictures[] = {"common/star", "common/bubble", "common/sparkle",
                                  "common/icon_app"};
        // The choice depends on the name alone, so the sprite given to the loader and the one
        // expected by expectShows() agree for an app without a stored table. The remainder keeps
        // the index between 0 and 3.
        return game.engine().assets().sprite(pictures[std::hash<std::string>{}(app) % 4]);
    }
    /// Serves the catalogue from the storage bucket and the fallback server (`where`: "both",
    /// "server"), with an icon for every app but those named in `noIcon`.
    void serve(const std::string& catalogueText, const std::string& where,
               const std::vector<std::string>& noIcon = {}) {
        root = std::make_unique<testkit::TempDir>();
        // The fallback folder is filled in both modes and the bucket folder only for "both". With
        // "server" the bucket request therefore finds nothing and the network has to go on to the
        // second address.
        std::vector<std::string> places = {"apps/"};
        if (where == "both") places.push_back(std::string(kBucket) + "/");
        std::string png = fileText(std::string(TIDEPOOL_TEST_ASSETS) + "/sprites/common/star.png");
        for (const std::string& dir : places) {
            root->write(dir + HouseAdNetwork::kCatalogueFile, catalogueText);
            // Icons are written for the fixed catalogue and not for the text being served, so a
            // damaged text still has its icons in place and the text alone is the cause of the
            // failure.
            for (const AllAppsKrandle& a : catalogue())
                if (std::find(noIcon.begin(), noIcon.end(), a.AppName) == noIcon.end())
                    root->write(dir + a.Icon, png);
        }
        server = std::make_unique<testkit::ServerProcess>(root->path());
        // An ASSERT leaves only this function, not the test that called it; the addresses below
        // then stay unset and the test goes on to fail on its own checks.
        ASSERT_TRUE(server->ok()) << server->error();
        services::Services& s = services::current();
        // The bucket and the fallback server are one process with two kinds of address, so
        // stopping it takes away both sources at once.
        s.storage = std::make_unique<services::RestStorage>(*s.web, server->storageEndpoint());
        s.deployment.catalogueBucket = std::string("gs://") + kBucket;
        s.deployment.fallbackServer = server->url("/apps/");
    }
    /// Starts a screen; the manager starts and the first answers come in.
    void start(const std::string& screen = "CardMatch") {
        game.loadScreen(screen);
        game.advance(1);
    }
    /// Frames until `done` holds, letting real time pass for a server to answer (10 s at most).
    bool waitFor(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < until) {
            // Frames move the game's clock, while the short sleep lets real time pass for the
            // server process; advancing the game alone could use up its time before an answer
            // arrives.
            game.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more after the loop, so a condition met by the very last frame still counts
        // as reached.
        return done();
    }
    // Dereferences the global instance, so it may be called only after start() has brought the
    // manager up.
    GoogleAds& manager() { return *GoogleAds::instance; }
    // Needs the whole text of name, parameter and value to match. It searches all events since the
    // game began, so a hit does not prove that the latest action sent it.
    bool sent(const std::string& event) {
        auto e = game.analyticsEvents();
        return std::find(e.begin(), e.end(), event) != e.end();
    }
    std::vector<std::string> appNames() {
        std::vector<std::string> out;
        for (const promo::HouseApp& a : net->apps()) out.push_back(a.name);
        return out;
    }
    GameObject* view(const std::string& name) { return game.find("AdOverlay/" + name); }
    // False both for a view that does not exist and for one that exists but is switched off,
    // itself or through a parent.
    bool drawn(const std::string& name) {
        GameObject* v = view(name);
        return v && v->activeInHierarchy();
    }
    /// The view shows the app: its name, icon and colour, and the "Ad" mark on it.
    void expectShows(const std::string& name, const AllAppsKrandle& app) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(drawn(name));
        auto& v = *view(name)->getComponent<promo::HouseAdView>();
        EXPECT_EQ(v.name->text, app.AppName);
        EXPECT_EQ(v.icon->texture, icon(app.AppName));
        engine::Color want;
        ASSERT_TRUE(promo::parseHtmlColor(app.ColorCode, want));
        // The tolerance of 0.001 is below one step of an 8-bit channel, which is 1/255 or about
        // 0.004, so a colour one step off would fail.
        EXPECT_NEAR(v.tinted->color.g, want.g, 1e-3f);
        EXPECT_NEAR(v.tinted->color.b, want.b, 1e-3f);
        GameObject* badge = findBelow(*view(name), "AdBadge");
        ASSERT_NE(badge, nullptr);
        EXPECT_TRUE(badge->activeInHierarchy());
        EXPECT_EQ(badge->findChild("Label")->getComponent<engine::Text>()->text, "Ad");
        Rect inView = view(name)->getComponent<engine::RectTransform>()->rect();
        Rect mark = badge->getComponent<engine::RectTransform>()->rect();
        // With both opposite corners inside the view, the whole badge is inside it.
        EXPECT_TRUE(inView.contains(mark.min()) && inView.contains(mark.max()))
            << "the mark is on the ad";
    }
    /// Taps the middle of an ad on screen.
    void tapAd(const std::string& name) {
        // Goes through the canvas like a finger, so whatever lies on top takes the tap. The view
        // must be present, and the frame after it lets the tap take effect.
        game.tapCanvas(view(name)->getComponent<engine::RectTransform>()->rect().center());
        game.frame();
    }
    // Counts the text items in the frame about to be drawn rather than objects in the scene, so a
    // badge that is hidden or belongs to an ad not yet shown adds nothing.
    int adMarksDrawn() {
        int n = 0;
        for (const engine::DrawItem& item : game.engine().buildFrame().items)
            n += item.kind == engine::DrawItem::Kind::Text && item.text == "Ad";
        return n;
    }
};

}  // namespace

TEST(HouseAds, EachPlaceShowsACatalogueAppMarkedAsAnAd) {
    AdRun r;
    r.loaderHolds(catalogue());
    r.start();
    const auto apps = catalogue();
    ASSERT_EQ(r.appNames(),
              (std::vector<std::string>{"Bubble Bath", "Sea Garden", "Starfish Songs"}));
    // The banner asked first, then the interstitial; they take the apps in turn.
    r.expectShows("Banner", apps[1]);
    EXPECT_TRUE(r.game.logged("Banner view loaded an ad with response : House ad: Bubble Bath"));
    EXPECT_TRUE(r.game.logged("Ad Height: 168, width: 1080"));
    EXPECT_TRUE(r.game.logged("Interstitial ad loaded with response : House ad: Sea Garden"));
    // The interstitial is loaded by now but not shown, so the banner's mark is the only one.
    EXPECT_EQ(r.adMarksDrawn(), 1);

    // The exit popup's swap: the rectangle at the top instead of the banner.
    r.manager().DestroyBannerAd();
    r.manager().LoadRectAd();
    r.game.advance(1);
    EXPECT_FALSE(r.drawn("Banner"));
    r.expectShows("Rect", apps[3]);
    Rect rect = r.view("Rect")->getComponent<engine::RectTransform>()->rect();
    EXPECT_NEAR(rect.w, 750, 1e-3f);
    EXPECT_NEAR(rect.h, 625, 1e-3f);
    // Canvas y is measured from the top here, so 0 puts the rectangle against the upper edge.
    EXPECT_NEAR(rect.y, 0, 1e-3f);
    EXPECT_NEAR(rect.center().x, r.game.engine().ui().canvasSize().x / 2, 1e-3f);

    r.manager().DestroyRectAd();
    // This is the fourth request for three apps: banner, interstitial and rectangle took Bubble
    // Bath, Sea Garden and Starfish Songs, so the turn comes round to Bubble Bath. The
    // interstitial still holds the Sea Garden ad it loaded at the start.
    r.manager().LoadBannerAd();
    r.manager().ShowInterstitialAd();
    r.game.frame();
    r.expectShows("Interstitial", apps[2]);
    r.expectShows("Banner", apps[1]);
    EXPECT_EQ(r.adMarksDrawn(), 2);
    for (const char* e : {"Orvalis_Admob_Banner/BannerLoaded=Success",
                          "Orvalis_Admob_Banner/BannerAdImpressionRecorded=Success",
                          "Orvalis_Admob_Rect/RectLoaded=Success",
                          "Orvalis_Admob_Rect/RectAdImpressionRecorded=Success",
                          "Orvalis_Admob_Inter/InterstitialLoaded=Success",
                          "Orvalis_Admob_Inter/InterstitialShow=Success",
                          "Orvalis_Admob_Inter/InterstitialAdOpened=Success",
                          "Orvalis_Admob_Inter/InterstitialAdImpressionRecorded=Success"})
        EXPECT_TRUE(r.sent(e)) << e;
    EXPECT_EQ(r.game.errorCount(), 0u);
}

TEST(HouseAds, OnlyTheMakersChildDirectedAppsThatAreNotInstalledAreAdvertised) {
    struct Case {
        const char* name;
        std::function<void(AllAppsKrandle&)> change;
        bool advertised;
    };
    // A row changes one field of a record that would otherwise pass, so the result can be put down
    // to that field. Against the running app's age of 3, ages 1 and 3 pass and 4 does not; IsCoppa
    // must be exactly "YES".
    const Case cases[] = {
        {"a child-directed app for the same age", [](AllAppsKrandle&) {}, true},
        {"for younger children", [](AllAppsKrandle& a) { a.Age = 1; }, true},
        {"for older children", [](AllAppsKrandle& a) { a.Age = 4; }, false},
        {"not child-directed", [](AllAppsKrandle& a) { a.IsCoppa = "NO"; }, false},
        {"child-directed only in other letters", [](AllAppsKrandle& a) { a.IsCoppa = "Yes"; },
         false},
        {"installed already", [](AllAppsKrandle& a) { a.AppBundleID = "com.tidepool.installed"; },
         false},
        {"without an address", [](AllAppsKrandle& a) { a.UTM_Link = ""; }, false},
        {"with an address that is not for the web",
         [](AllAppsKrandle& a) { a.UTM_Link = "market://details?id=x"; }, false},
        {"without a name", [](AllAppsKrandle& a) { a.AppName = ""; }, false},
        {"with a colour the catalogue garbled", [](AllAppsKrandle& a) { a.ColorCode = "teal"; },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdRun r;
        AllAppsKrandle candidate = record(5, "Candidate", "com.tidepool.candidate", "#FF6F59");
        c.change(candidate);
        // Coral Counting always qualifies, so the banner has something to show even when the
        // candidate is refused. It stands after the candidate, which is why an accepted candidate
        // is expected first.
        r.loaderHolds({record(1, "Tidepool", kSelf, "#1E90B8"), candidate,
                       record(6, "Coral Counting", "com.tidepool.coralcount", "#FF6F59")});
        r.start();
        std::vector<std::string> want = {"Coral Counting"};
        if (c.advertised) want.insert(want.begin(), candidate.AppName);
        EXPECT_EQ(r.appNames(), want);
        ASSERT_TRUE(r.drawn("Banner"));
        // For the colour "teal", which does not parse, the app must still get an opaque colour to
        // draw with.
        EXPECT_EQ(r.net->apps().front().color.a, 1.f);
    }
}

TEST(HouseAds, TheNetworkFetchesTheCatalogueAndItsIconsItself) {
    const std::string good = toJson(catalogue()).dump();
    struct Case {
        const char* name;
        std::string text;
        std::string where;
        std::vector<std::string> noIcon;
        std::vector<std::string> apps;
    };
    const Case cases[] = {
        {"from the storage bucket",
         good,
         "both",
         {},
         {"Bubble Bath", "Sea Garden", "Starfish Songs"}},
        {"from the fallback server when the bucket has nothing",
         good,
         "server",
         {},
         {"Bubble Bath", "Sea Garden", "Starfish Songs"}},
        {"an app whose icon is nowhere makes no ad",
         good,
         "both",
         {"Sea Garden"},
         {"Bubble Bath", "Starfish Songs"}},
        {"a damaged catalogue is no catalogue", "{\"AllAppsKrandle\": [", "both", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdRun r;
        r.serve(c.text, c.where, c.noIcon);
        r.start();
        // Waits for either outcome, so the damaged catalogue ends with its no-fill line instead of
        // using up the ten seconds.
        ASSERT_TRUE(r.waitFor([&] {
            return r.drawn("Banner") ||
                   r.game.logged("Banner view failed to load an ad with error : No fill.");
        }));
        EXPECT_EQ(r.appNames(), c.apps);
        EXPECT_EQ(r.drawn("Banner"), !c.apps.empty());
        if (!c.apps.empty()) {
            EXPECT_EQ(r.view("Banner")->getComponent<promo::HouseAdView>()->name->text,
                      c.apps.front());
            // The icon is the downloaded picture, under the name the more-apps panel uses.
            EXPECT_EQ(r.net->apps().front().icon->name, "more_apps/icon/" + c.apps.front());
        }
    }
}

TEST(HouseAds, WithoutACatalogueEveryAdIsANoFill) {
    for (bool serverDown : {false, true}) {
        SCOPED_TRACE(serverDown ? "the server is down" : "no catalogue addresses");
        AdRun r;
        if (serverDown) {
            // Serving first and stopping afterwards leaves real addresses that no longer answer.
            // The other pass has no addresses at all, so the two take different ways to the same
            // no fill.
            r.serve(toJson(catalogue()).dump(), "both");
            r.server->stop();
        }
        r.start();
        // One error is due from the banner and one from the interstitial; waiting for both makes
        // the exact list below independent of how fast the failures arrive.
        ASSERT_TRUE(r.waitFor([&] { return r.game.errorCount() >= 2; }));
        EXPECT_EQ(r.game.logTexts(engine::LogLevel::Error),
                  (std::vector<std::string>{
                      "Banner view failed to load an ad with error : No fill.",
                      "interstitial ad failed to load an ad with error : No fill."}));
        EXPECT_TRUE(r.sent("Orvalis_Admob_Banner/BannerFailed=No fill."));
        EXPECT_TRUE(r.sent("Orvalis_Admob_Inter/InterstitialFailed=No fill."));
        EXPECT_FALSE(r.drawn("Banner"));
        EXPECT_EQ(r.game.engine().bottomInset(), 0) << "without a banner the game keeps it all";
        // The menu's next interstitial finds none and asks again: no fill again.
        r.manager().ShowInterstitialAd();
        EXPECT_TRUE(r.sent("Orvalis_Admob_Inter/InterstitialShow=Failed"));
        r.game.advance(1);
        EXPECT_EQ(r.game.logTexts(engine::LogLevel::Error).back(),
                  "interstitial ad failed to load an ad with error : No fill.");
        EXPECT_FALSE(r.drawn("Interstitial"));
    }
}

TEST(HouseAds, TheInterstitialClosesByItsButtonOrByItselfAndTheNextLoads) {
    struct Case {
        const char* how;
        double shownFor;
        bool button;
    };
    const Case cases[] = {
        {"the close button at once", 0, true},
        {"the close button after a while", 3, true},
        {"by itself after five seconds", 5, false},
    };
    // One game serves all the rows, so each round shows the interstitial that the manager loaded
    // after the round before.
    AdRun r;
    r.loaderHolds(catalogue());
    r.start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_NE(r.manager().interstitialAd, nullptr);
        // Kept beyond the closing, to check that this ad is spent and that the manager's next one
        // is a different object.
        auto shown = r.manager().interstitialAd;
        // The log keeps growing over the rounds, so the test compares counts before and after
        // instead of looking for a line that an earlier round may have left.
        size_t closes = 0, loads = 0;
        for (const std::string& l : r.game.logTexts(engine::LogLevel::Info)) {
            closes += l == "Interstitial ad full screen content closed.";
            loads += l == "Loading the interstitial ad.";
        }
        r.manager().ShowInterstitialAd();
        r.game.frame();
        ASSERT_TRUE(r.drawn("Interstitial"));
        if (c.button) {
            r.game.advance(c.shownFor);
            ASSERT_TRUE(r.drawn("Interstitial"));
            GameObject* close = findBelow(*r.view("Interstitial"), "CloseBtn");
            r.game.tapCanvas(close->getComponent<engine::RectTransform>()->rect().center());
        } else {
            // Stops at 4.9 seconds, where the ad must still be up, and then adds the last 0.1 to
            // reach five. Checking only at the end would also accept an ad that closed too early.
            r.game.advance(c.shownFor - 0.1);
            EXPECT_TRUE(r.drawn("Interstitial")) << "still up just before";
            r.game.advance(0.1);
        }
        r.game.frame();
        EXPECT_FALSE(r.drawn("Interstitial"));
        size_t closesNow = 0, loadsNow = 0;
        for (const std::string& l : r.game.logTexts(engine::LogLevel::Info)) {
            closesNow += l == "Interstitial ad full screen content closed.";
            loadsNow += l == "Loading the interstitial ad.";
        }
        EXPECT_EQ(closesNow, closes + 1);
        EXPECT_EQ(loadsNow, loads + 1) << "the manager loads the next one";
        EXPECT_FALSE(shown->canShow()) << "a shown interstitial is spent";
        r.game.advance(1);
        ASSERT_NE(r.manager().interstitialAd, nullptr);
        EXPECT_NE(r.manager().interstitialAd, shown);
        EXPECT_TRUE(r.manager().interstitialAd->canShow());
    }
    EXPECT_TRUE(r.sent("Orvalis_Admob_Inter/InterstitialAdClosed=Success"));
    EXPECT_EQ(r.opened, std::vector<std::string>{}) << "closing opens nothing";
}

TEST(HouseAds, ATapOnAnAdOpensItsAppThroughTheGrownUpGate) {
    struct Case {
        const char* view;
        const char* clicked;
        bool gate;
    };
    const Case cases[] = {
        {"Banner", "Orvalis_Admob_Banner/BannerAdClicked=Success", false},
        {"Banner", "Orvalis_Admob_Banner/BannerAdClicked=Success", true},
        {"Rect", "Orvalis_Admob_Rect/RectAdClicked=Success", false},
        {"Rect", "Orvalis_Admob_Rect/RectAdClicked=Success", true},
        {"Interstitial", "Orvalis_Admob_Inter/InterstitialAdClicked=Success", false},
        {"Interstitial", "Orvalis_Admob_Inter/InterstitialAdClicked=Success", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.view) + (c.gate ? " behind the gate" : " without the gate"));
        AdRun r;
        r.loaderHolds(catalogue());
        r.start();
        // Set after start(), since the handler's instance belongs to the running game; AdRun
        // begins with the gate off.
        shell::CommonPrefabHandler::instance->parentalGate = c.gate;
        std::string view = c.view;
        if (view == "Rect") {
            r.manager().DestroyBannerAd();
            r.manager().LoadRectAd();
            r.game.advance(1);
        } else if (view == "Interstitial") {
            r.manager().ShowInterstitialAd();
            r.game.frame();
        }
        ASSERT_TRUE(r.drawn(view));
        std::string link;
        // Finds the expected address by the name on display, so the test does not depend on whose
        // turn it is in that view.
        for (const promo::HouseApp& a : r.net->apps())
            if (a.name == r.view(view)->getComponent<promo::HouseAdView>()->name->text)
                link = a.link;
        r.tapAd(view);
        // The click is reported in both modes, so with the gate on it is counted before a grown-up
        // has answered and before anything opens.
        EXPECT_TRUE(r.sent(c.clicked));
        if (!c.gate) {
            EXPECT_EQ(r.opened, std::vector<std::string>{link});
            EXPECT_EQ(testkit::parentalGate(r.game), nullptr);
            continue;
        }
        EXPECT_TRUE(r.opened.empty()) << "nothing opens before a grown-up passes the gate";
        ASSERT_NE(testkit::parentalGate(r.game), nullptr);
        EXPECT_EQ(testkit::parentalGate(r.game)->address, link);
        // The gate stands above the ads: its numbers take the parent's taps, even over the
        // interstitial.
        ASSERT_TRUE(testkit::passParentalGate(r.game));
        r.game.frame();
        EXPECT_EQ(r.opened, std::vector<std::string>{link});
    }
}

TEST(HouseAds, RewardedAdsNeverFillAndNothingIsEverPaid) {
    AdRun r;
    r.loaderHolds(catalogue());
    r.start();
    r.manager().LoadRewardedAd();
    r.game.advance(1);
    // The list must hold this one line, which also shows that the banner and the interstitial
    // loaded without an error.
    EXPECT_EQ(r.game.logTexts(engine::LogLevel::Error),
              std::vector<std::string>{"Rewarded ad failed to load an ad with error : No fill."});
    EXPECT_TRUE(r.sent("Orvalis_Admob_Reward/RewardFailed=No fill."));
    r.manager().ShowRewardedAd();
    EXPECT_TRUE(r.sent("Orvalis_Admob_Reward/RewardShow=Failed"));
    // A whole session of ads: banners refreshing, the rectangle, interstitials shown, tapped
    // and closed.
    for (int round = 0; round < 3; ++round) {
        r.manager().ShowInterstitialAd();
        r.game.frame();
        r.tapAd("Interstitial");
        // Six seconds is past the five after which an interstitial ends by itself, so the next tap
        // reaches the banner and not an ad lying over it.
        r.game.advance(6);
        r.tapAd("Banner");
        r.manager().DestroyBannerAd();
        r.manager().LoadRectAd();
        r.game.advance(1);
        r.tapAd("Rect");
        r.manager().DestroyRectAd();
        r.manager().LoadBannerAd();
        r.game.advance(61);
    }
    // Three taps a round over three rounds make nine openings; with fewer, the search for payments
    // below would cover less than a full session.
    EXPECT_GE(r.opened.size(), 9u);
    for (const std::string& e : r.game.analyticsEvents())
        EXPECT_EQ(e.find("Paid"), std::string::npos) << e;
    for (const engine::LogLine& l : r.game.log())
        EXPECT_EQ(l.text.find(" paid "), std::string::npos) << l.text;
}

TEST(HouseAds, TheBannerKeepsItsStripAndNoControlOfAnyScreenIsUnderIt) {
    AdRun r;
    r.loaderHolds(catalogue());
    r.start();
    ASSERT_TRUE(r.drawn("Banner"));
    engine::Engine& e = r.game.engine();
    const float strip = HouseAdNetwork::kBannerHeight;  // on the 1080 × 1920 test screen
    ASSERT_EQ(e.bottomInset(), strip);
    const float stripTop = r.game.backend().screenSize().y - strip;  // screen pixels, from the top
    // The same game walks through all screens, so the banner also has to survive every load and
    // keep its place.
    for (const std::string& screen : e.screenNames()) {
        SCOPED_TRACE(screen);
        r.game.loadScreen(screen);
        r.game.advance(0.5);
        // View rectangles are in canvas units; multiplying by this factor gives the screen pixels
        // in which the strip is measured.
        float scale = engine::Canvas::scaleFactor(e.screenSize());
        Rect banner = r.view("Banner")->getComponent<engine::RectTransform>()->rect();
        EXPECT_NEAR(banner.y * scale, stripTop, 0.5f);
        EXPECT_NEAR((banner.y + banner.h) * scale, r.game.backend().screenSize().y, 0.5f);
        EXPECT_NEAR(banner.w * scale, r.game.backend().screenSize().x, 0.5f);
        // Wherever a finger lands in the strip, only the ad overlay is there to take it...
        std::set<std::string> underBanner;
        for (float y = 2; y < strip; y += 20)
            for (float x = 2; x < r.game.backend().screenSize().x; x += 20)
                for (engine::Graphic* g : e.ui().raycastAll({x, y - strip}))
                    if (!engine::canvasOf(g->gameObject())->coversBottomInset)
                        underBanner.insert(g->gameObject().name);
        EXPECT_EQ(underBanner, std::set<std::string>{});
        // ...and every play object in the camera's view ends above the strip.
        engine::Camera* cam = engine::Camera::main(r.game.world());
        // A screen without a main camera has no world view to measure, so only its interface was
        // checked above.
        if (!cam) continue;
        Rect view = cam->viewRect(e.screenSize());
        r.game.world().forEachObject([&](GameObject& o) {
            auto* col = o.getComponent<engine::Collider2D>();
            // Destroyed or inactive objects and switched-off colliders cannot be touched, so they
            // may lie anywhere.
            if (o.destroyed() || !o.activeInHierarchy() || !col || !col->enabled()) return;
            Rect b = col->bounds();
            // Tests whether the two boxes overlap; the strict comparisons leave out a collider
            // that merely touches the edge of the view.
            bool inView = b.x < view.x + view.w && b.x + b.w > view.x && b.y < view.y + view.h &&
                          b.y + b.h > view.y;
            if (inView) {
                // The collider's lowest point is measured in pixels from the bottom of the screen;
                // half a pixel is allowed for rounding.
                EXPECT_GE(e.worldToScreen({b.x, b.y}).y, strip - 0.5f) << o.name;
            }
        });
    }
    // A tap in the strip is the banner's, and nothing of the game's.
    r.game.loadScreen("ColoringMermaid");
    r.game.advance(0.5);
    // Taps are given from the top of the screen, so this is the middle of the strip: with a height
    // of 168, y is 1836.
    r.game.tapScreen({540, 1920 - strip / 2});
    r.game.frame();
    EXPECT_TRUE(r.sent("Orvalis_Admob_Banner/BannerAdClicked=Success"));
    // Exactly one opening shows that the tap was handled once and that the colouring screen
    // beneath did not react as well.
    EXPECT_EQ(r.opened.size(), 1u);
    // Swapped for the rectangle, the banner leaves its strip to a plain slot: the game does not
    // jump in size under the exit popup.
    r.manager().DestroyBannerAd();
    r.manager().LoadRectAd();
    r.game.advance(1);
    EXPECT_FALSE(r.drawn("Banner"));
    EXPECT_TRUE(r.drawn("BannerSlot"));
    // The inset stays while the slot holds the place, in contrast to a start without any fill,
    // where it is 0.
    EXPECT_EQ(e.bottomInset(), strip);
}

TEST(HouseAds, TheExitPopupStandsClearOfTheRectangleShownWithIt) {
    AdRun r;
    r.loaderHolds(catalogue());
    r.start();
    // The test does not touch the manager itself: going back raises the popup, and the popup makes
    // the swap from banner to rectangle.
    r.game.back();
    r.game.advance(2);  // the popup's entry
    ASSERT_TRUE(r.drawn("Rect"));
    EXPECT_FALSE(r.drawn("Banner"));
    Rect ad = r.view("Rect")->getComponent<engine::RectTransform>()->rect();
    for (const char* part : {"Elements", "Elements/BtnNo", "Elements/BtnMore", "Elements/BtnYes"}) {
        GameObject* o = r.game.find(std::string("ExitPopup/") + part);
        ASSERT_NE(o, nullptr) << part;
        Rect p = o->getComponent<engine::RectTransform>()->rect();
        // y grows downwards on the canvas, so a part is clear of the ad when its top is at or past
        // the ad's lower edge, y plus height.
        EXPECT_GE(p.y, ad.y + ad.h) << part << " is below the rectangle";
    }
    // Answering No must undo the swap: the popup goes, the rectangle with it, and the banner is
    // back in its strip.
    r.game.tapCanvas(r.game.find("ExitPopup/Elements/BtnNo")
                         ->getComponent<engine::RectTransform>()
                         ->rect()
                         .center());
    r.game.frames(2);
    EXPECT_EQ(r.game.find("ExitPopup"), nullptr);
    EXPECT_FALSE(r.drawn("Rect"));
    EXPECT_TRUE(r.drawn("Banner"));
}
