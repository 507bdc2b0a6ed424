// The ad manager over the scripted network: start-up with the child-directed configuration, the
// banner and the medium rectangle, interstitials and their cadence in the menu, rewarded ads,
// every event the network raises, and a network that misbehaves.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/google_ads.h"
#include "platform/services/services.h"
#include "shell/data_manager.h"
#include "shell/screen_flow.h"
#include "testkit/scripted_ads.h"
#include "testkit/testkit.h"

using ads::GoogleAds;
using testkit::ScriptedAdNetwork;
using Tag = services::AdRequestConfiguration::Tag;

namespace {

// Sets up a game over a scripted ad network that the test also holds. A test starts a screen,
// calls the manager or raises network events, and lets frames run. It then reads the outcome from
// three places: the requests the network recorded, the game's log, and the analytics journal on
// disk.
struct Ads : ::testing::Test {
    // Shared with the services record, so a test can script answers and read back requests while
    // the game uses the same object.
    std::shared_ptr<ScriptedAdNetwork> net = std::make_shared<ScriptedAdNetwork>();
    testkit::Game game;

    // The network and unit ids have to be in place before a screen loads, because the manager asks
    // for its banner as soon as the screen starts. The ids differ so that a request can be traced
    // to its slot.
    void SetUp() override {
        services::current().ads = net;
        services::current().bannerUnit = "ca-app-pub-1/1";
        services::current().rectUnit = "ca-app-pub-1/2";
        services::current().interstitialUnit = "ca-app-pub-1/3";
    }
    /// The screen, with the manager started and the network's first answers in.
    void start(const std::string& screen = "CardMatch") {
        game.loadScreen(screen);
        // Three frames are enough for the answers at the default latency. A test that changes the
        // latency or the kind of answer does so before calling start(), since the first requests
        // go out here.
        game.frames(3);
    }
    // Valid only once a screen has started with a network installed; without one the instance
    // stays null.
    GoogleAds& manager() { return *GoogleAds::instance; }
    /// Analytics events sent so far as "event/parameter=value".
    std::vector<std::string> events() {
        // The journal is read from disk again on each call, so the list covers the whole run so
        // far. To look at one step only, a test notes the size beforehand and searches from there.
        std::vector<std::string> out;
        std::ifstream in(game.dataDir() + "/analytics/journal.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            // Loading a screen adds these entries too; leaving them out lets a test compare the
            // list with ad events alone.
            if (j["event"] == "screen_view") continue;
            out.push_back(j["event"].get<std::string>() + "/" + j["parameter"].get<std::string>() +
                          "=" + j["value"].get<std::string>());
        }
        return out;
    }
    bool sent(const std::string& event) {
        // Kept in a variable because events() returns a new vector each time, and both ends of the
        // search must come from the same one. A match says the event was sent at some point, not
        // when or how often.
        auto e = events();
        return std::find(e.begin(), e.end(), event) != e.end();
    }
};

}  // namespace

TEST_F(Ads, FirstUse) {
    // The kept manager initialises the network, configures it for children, then loads the
    // banner at the bottom and the first interstitial.
    start();
    ASSERT_NE(GoogleAds::instance, nullptr);
    EXPECT_TRUE(net->eventsOnMainThread);
    EXPECT_TRUE(net->initialized);
    EXPECT_EQ(net->requestKinds(), (std::vector<std::string>{"banner", "interstitial"}));
    // Each request carries its own copy of the settings, so the banner and the interstitial are
    // both checked.
    for (const auto& r : net->requests) {
        EXPECT_EQ(r.configuration.tagForChildDirectedTreatment, Tag::True) << r.kind;
        EXPECT_EQ(r.configuration.tagForUnderAgeOfConsent, Tag::Unspecified) << r.kind;
        EXPECT_EQ(r.configuration.maxAdContentRating, "G") << r.kind;
    }
    EXPECT_EQ(net->requests[0].unitId, "ca-app-pub-1/1");
    EXPECT_EQ(net->requests[0].keywords, (std::vector<std::string>{"orvalis-admob-Banner"}));
    EXPECT_EQ(net->requests[1].keywords, (std::vector<std::string>{"orvalis-admob-Interstitial"}));
    // Views are numbered apart from requests: the rectangle made in the next test is view 1 but
    // request 2, because the interstitial's request comes between.
    EXPECT_EQ(net->bannerViews[0]->position, services::AdPosition::Bottom);
    // Each line is looked for on its own, so their order is not checked.
    for (const char* line :
         {"GoogleAd Awake New Object", "GoogleAd Start New Object", "Google AD On Start",
          "Creating banner view", "Loading banner ad.", "Loading the interstitial ad.",
          "Banner view loaded an ad with response : scripted banner", "Ad Height: 168, width: 1080",
          "Interstitial ad loaded with response : scripted full screen"})
        EXPECT_TRUE(game.logged(line)) << line;
    // The screen asked for the banner as it started, before analytics was ready: that request's
    // event is dropped, as every event before the check is.
    EXPECT_EQ(events(), (std::vector<std::string>{
                            "Orvalis_Admob_Inter/InterstitialRequest=Success",
                            "Orvalis_Admob_Banner/BannerLoaded=Success",
                            "Orvalis_Admob_Inter/InterstitialLoaded=Success",
                        }));
}

TEST_F(Ads, BannerAndRectangleAreMadeOnceAndThenOnlyShown) {
    start();
    // Only hides the banner: the view is still there to be asked, and the load below shows it
    // again without a new request.
    manager().DestroyBannerAd();
    EXPECT_FALSE(manager()._bannerView->visible());
    // Marks where the journal stands, so that the count further down sees only events sent from
    // here on.
    size_t before = events().size();
    manager().LoadBannerAd();
    EXPECT_TRUE(manager()._bannerView->visible());
    manager().LoadRectAd();
    // The second call finds the rectangle already made, which is why a single "rect" appears among
    // the requests.
    manager().LoadRectAd();
    game.frames(2);
    EXPECT_EQ(net->requestKinds(), (std::vector<std::string>{"banner", "interstitial", "rect"}));
    EXPECT_EQ(net->bannerViews[1]->position, services::AdPosition::Top);
    EXPECT_EQ(net->requests[2].keywords, (std::vector<std::string>{"orvalis-admob-BannerRect"}));
    auto e = events();
    EXPECT_EQ(std::count(e.begin() + static_cast<long>(before), e.end(),
                         "Orvalis_Admob_Banner/BannerRequest=Success"),
              0);
    EXPECT_TRUE(sent("Orvalis_Admob_Rect/RectLoaded=Success"));
    // A substring search, so a rectangle request event is ruled out whatever its value, Success or
    // Failed.
    for (const std::string& ev : e) EXPECT_EQ(ev.find("RectRequest"), std::string::npos);
    manager().DestroyRectAd();
    EXPECT_FALSE(manager()._RectView->visible());
}

TEST_F(Ads, AnInterstitialShownBeforeOneLoadedFailsAndLoadsAgain) {
    // Must be set before start(), which sends the first interstitial request. The manager then
    // holds no ad when it is told to show one.
    net->interstitials = ScriptedAdNetwork::Answer::Never;
    start();
    // No frame runs between this call and the checks, so the failed event, the log line and the
    // new request all have to come from within the call.
    manager().ShowInterstitialAd();
    EXPECT_TRUE(sent("Orvalis_Admob_Inter/InterstitialShow=Failed"));
    EXPECT_TRUE(game.logged("Interstitial ad is not ready yet."));
    EXPECT_EQ(net->requestKinds(),
              (std::vector<std::string>{"banner", "interstitial", "interstitial"}));
}

TEST_F(Ads, ClosingAnInterstitialLoadsTheNext) {
    start();
    manager().ShowInterstitialAd();
    game.frames(2);
    // closeShowing() needs an ad on screen, so the test stops here if none opened.
    ASSERT_NE(net->showing(), nullptr);
    net->closeShowing();
    // Gives time for the closing to be handled, the next request to go out and its answer to come
    // back.
    game.frames(3);
    EXPECT_EQ(net->requestKinds(),
              (std::vector<std::string>{"banner", "interstitial", "interstitial"}));
    EXPECT_NE(manager().interstitialAd, nullptr) << "the next one is held";
    // A held ad could still be the old one; that the first ad is destroyed shows it has been
    // replaced.
    EXPECT_TRUE(net->fullScreenAds[0]->destroyed);
    for (const char* e : {"Orvalis_Admob_Inter/InterstitialShow=Success",
                          "Orvalis_Admob_Inter/InterstitialAdOpened=Success",
                          "Orvalis_Admob_Inter/InterstitialAdImpressionRecorded=Success",
                          "Orvalis_Admob_Inter/InterstitialAdClosed=Success"})
        EXPECT_TRUE(sent(e)) << e;
}

TEST_F(Ads, EveryEventIsLoggedAndSent) {
    start();
    // Start-up loads neither the rectangle nor the rewarded ad. Both must exist before the table
    // below takes the addresses of their listeners.
    manager().LoadRectAd();
    manager().LoadRewardedAd();
    game.frames(3);
    struct Case {
        services::AdListener* listener;
        const char* kind;
        const char* who;
        const char* event;
    };
    // The rectangle logs under the same name as the banner, "Banner view". Its log checks are
    // therefore already met by the banner's case, and only the analytics names tell the two apart.
    const Case cases[] = {
        {&manager()._bannerView->listener, "Banner", "Banner view", "Orvalis_Admob_Banner"},
        {&manager()._RectView->listener, "Rect", "Banner view", "Orvalis_Admob_Rect"},
        {&manager().interstitialAd->listener, "Interstitial", "Interstitial ad",
         "Orvalis_Admob_Inter"},
        {&manager().rewardedAd->listener, "Reward", "Rewarded ad", "Orvalis_Admob_Reward"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        services::AdListener& l = *c.listener;
        net->raise([&l] {
            l.paid(1200, "EUR");
            l.impressionRecorded();
            l.clicked();
            l.fullScreenContentOpened();
        });
        game.frame();
        // The event name is put together from the parts: for the rewarded ad,
        // "Orvalis_Admob_Reward" and "Reward" give "Orvalis_Admob_Reward/RewardAdPaid=1200 EUR".
        std::string k = c.kind, who = c.who, ev = c.event;
        EXPECT_TRUE(game.logged(who + " paid 1200 EUR."));
        EXPECT_TRUE(game.logged(who + " recorded an impression."));
        EXPECT_TRUE(game.logged(who + " was clicked."));
        EXPECT_TRUE(game.logged(who + " full screen content opened."));
        EXPECT_TRUE(sent(ev + "/" + k + "AdPaid=1200 EUR"));
        EXPECT_TRUE(sent(ev + "/" + k + "AdImpressionRecorded=Success"));
        EXPECT_TRUE(sent(ev + "/" + k + "AdClicked=Success"));
        EXPECT_TRUE(sent(ev + "/" + k + "AdOpened=Success"));
    }
    // A banner that fails to load reports the error's text as an error line.
    net->raise([this] { manager()._bannerView->listener.loadFailed("No fill."); });
    game.frame();
    EXPECT_TRUE(sent("Orvalis_Admob_Banner/BannerFailed=No fill."));
    // The list must match exactly, so it also proves that none of the events raised above was
    // logged as an error.
    EXPECT_EQ(game.logTexts(engine::LogLevel::Error),
              (std::vector<std::string>{"Banner view failed to load an ad with error : No fill."}));
}

TEST_F(Ads, RewardedAdsGrantNothingButAreReported) {
    start();
    // Start-up loads no rewarded ad, so this first show fails, but it also requests one, which is
    // held two frames later.
    manager().ShowRewardedAd();
    EXPECT_TRUE(sent("Orvalis_Admob_Reward/RewardShow=Failed"));
    game.frames(2);
    ASSERT_NE(manager().rewardedAd, nullptr);
    manager().ShowRewardedAd();
    game.frames(2);
    net->closeShowing();
    game.frames(3);
    EXPECT_TRUE(sent("Orvalis_Admob_Reward/RewardShow=Success"));
    EXPECT_TRUE(game.logged("Rewarded ad rewarded the user. Type: coins, amount: 10."));
    EXPECT_TRUE(game.logged("Rewarded Ad full screen content closed."));
    // Compared letter by letter with what the manager sends, so the spelling has to stay as it is
    // on both sides.
    EXPECT_EQ(net->requests.back().keywords, (std::vector<std::string>{"orvalis-admob-RewaredAd"}));
}

TEST_F(Ads, AFullScreenAdThatFailsToOpenIsReplaced) {
    // The ad loads normally and fails only when it is shown, unlike the Never answer, where there
    // is nothing to show.
    net->interstitials = ScriptedAdNetwork::Answer::FailToOpen;
    start();
    manager().ShowInterstitialAd();
    game.frames(2);
    EXPECT_TRUE(sent("Orvalis_Admob_Inter/InterstitialAdFailedToShow=Ad not ready."));
    EXPECT_TRUE(game.logged(
        "Interstitial ad failed to open full screen content with error : Ad not ready."));
    EXPECT_EQ(net->requestKinds().back(), "interstitial");
    // Banner, first interstitial and one replacement. A fourth request would mean that the failure
    // sets off repeated loading.
    EXPECT_EQ(net->requests.size(), 3u);
}

TEST_F(Ads, ASecondManagerIsDiscardedAndTheKeptOneShowsItsBanner) {
    start();
    GoogleAds* kept = GoogleAds::instance;
    // Hidden first, so that the banner being visible after the next screen loads can only come
    // from the kept manager showing it again.
    kept->DestroyBannerAd();
    game.loadScreen("ColoringMermaid");
    EXPECT_EQ(GoogleAds::instance, kept);
    EXPECT_TRUE(game.logged("GoogleAd Destroy New Object"));
    EXPECT_TRUE(kept->_bannerView->visible());
    int managers = 0;
    game.world().forEachObject([&](engine::GameObject& o) {
        // Destroyed objects are skipped, so the discarded manager does not count even if the world
        // still lists it.
        managers += !o.destroyed() && o.getComponent<GoogleAds>() != nullptr;
    });
    EXPECT_EQ(managers, 1);
}

TEST_F(Ads, TheMenuShowsAnInterstitialOnEverySecondChoice) {
    start("LevelScreen");
    auto* menu = game.findComponent<shell::LevelScreenCS>();
    ASSERT_NE(menu, nullptr);
    std::vector<bool> shown;
    for (int choice = 1; choice <= 6; ++choice) {
        // Taken anew for each choice, because the Success of an earlier choice stays in the
        // journal.
        size_t before = events().size();
        // Choices are made from the menu each time; an unknown number counts like any other.
        menu->Redirect(choice % 2 ? 17 : 99);
        auto e = events();
        shown.push_back(std::find(e.begin() + static_cast<long>(before), e.end(),
                                  "Orvalis_Admob_Inter/InterstitialShow=Success") != e.end());
        game.frames(3);
        // Closing the ad makes the manager load the next one. Without that, the next due choice
        // would have nothing to show and would report Failed.
        if (net->showing()) net->closeShowing();
        game.loadScreen("LevelScreen");
        game.frames(3);
        // Loading the screen builds a new menu, so the old pointer must not be used again. The
        // cadence carries on across these reloads, so it does not live in the menu object.
        menu = game.findComponent<shell::LevelScreenCS>();
    }
    // Choices 2, 4 and 6 show an ad; 1, 3 and 5 do not.
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false, true}));
}

// Does not use the fixture, whose SetUp would install a network.
TEST(AdsOff, WithoutANetworkThereIsNoManagerAndTheCadenceAsksNothing) {
    testkit::Game game;
    game.loadScreen("LevelScreen");
    EXPECT_EQ(GoogleAds::instance, nullptr);
    auto* menu = game.findComponent<shell::LevelScreenCS>();
    menu->Redirect(99);
    // The second choice is the one that would show an ad, so two are needed to reach the point
    // where a manager would be used.
    menu->Redirect(99);
    ASSERT_NE(shell::DataManager::instance, nullptr);
    // Both flags keep these values through two choices: with no manager the cadence does not move
    // on.
    EXPECT_TRUE(shell::DataManager::instance->isFirstTime);
    EXPECT_FALSE(shell::DataManager::instance->ShowAd) << "left as it was";
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(Ads, ANetworkThatAnswersLateOrTwiceBreaksNothing) {
    // Far longer than the three frames of start(), so the answers are still outstanding when the
    // screens change.
    net->latency = 30;
    start();
    // The first screen is gone long before the network answers.
    game.loadScreen("ColoringMermaid");
    game.loadScreen("LevelScreen");
    // Outlasts the latency, so the banner's real answer has arrived before the extra ones are
    // raised.
    game.frames(40);
    ASSERT_NE(manager()._bannerView, nullptr);
    auto& banner = manager()._bannerView->listener;
    net->raise([&banner] {
        banner.loaded();
        banner.loaded();
    });
    game.frame();
    auto e = events();
    // One event from the real answer and two from those raised here: 1 + 2 = 3. Repeated answers
    // are each reported, not merged.
    EXPECT_EQ(std::count(e.begin(), e.end(), "Orvalis_Admob_Banner/BannerLoaded=Success"), 3);
    EXPECT_EQ(game.errorCount(), 0u);
}
