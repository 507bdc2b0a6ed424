/*
 * One kept object owns the ad views and full-screen ads and reports what happens to them as
 * analytics events. Banner views are created once and then hidden or shown, while a full-screen ad
 * is used once and replaced: closing it, or failing to show it, starts the next load. Answers from
 * the network come later through callbacks, which hold a Ref to this object and do nothing if it
 * is gone. The child-directed configuration is set in awake, before start initialises the network,
 * and again when the initialisation answers.
 */
#include "ads/google_ads.h"

#include <cstdio>

#include "ads/firebase_initizlise.h"
#include "platform/engine/engine.h"
#include "platform/services/services.h"

namespace ads {

using services::AdListener;

GoogleAds* GoogleAds::instance = nullptr;

namespace {

services::AdRequestConfiguration childDirected() {
    services::AdRequestConfiguration configuration;
    configuration.tagForChildDirectedTreatment = services::AdRequestConfiguration::Tag::True;
    configuration.tagForUnderAgeOfConsent = services::AdRequestConfiguration::Tag::Unspecified;
    configuration.maxAdContentRating = "G";
    return configuration;
}

std::string amountText(double amount) {
    char buf[32];
    // The %g format drops trailing zeros, so 10.0 is logged as "10" and 2.5 as "2.5", where
    // std::to_string would give six decimals.
    std::snprintf(buf, sizeof buf, "%g", amount);
    return buf;
}

}  // namespace

services::AdNetwork* GoogleAds::network() const {
    return services::current().ads.get();
}

void GoogleAds::awake() {
    if (instance == nullptr) {
        engine().log().info("GoogleAd Awake New Object");
        instance = this;
        gameObject().dontDestroyOnLoad();
        // Screens ask for the banner as they start, which can be before the network has
        // answered its initialisation: every request, those included, is child-directed.
        if (network()) network()->setRequestConfiguration(childDirected());
        return;
    }
    if (instance == this) return;
    engine().log().info("GoogleAd Destroy New Object");
    world().destroy(gameObject());
    // The new screen's copy goes, but its arrival still brings the banner up: the kept object
    // shows its existing view or creates the first one.
    instance->LoadBannerAd();
}

void GoogleAds::onDestroy() {
    if (instance == this) instance = nullptr;
}

void GoogleAds::start() {
    if (instance != this || !network()) return;
    // Set before initialize, because the callbacks write this object's fields and use the engine
    // without any locking.
    network()->setEventsOnMainThread(true);
    engine().log().info("GoogleAd Start New Object");
    // Captures nothing and looks the instance up when the answer comes, since the object that
    // asked may be gone by then. A banner that a screen requested earlier is just shown again by
    // LoadBannerAd; the interstitial is fetched ahead so that it can be ready when asked for.
    network()->initialize([] {
        // The status of the initialisation is not looked at.
        GoogleAds* kept = GoogleAds::instance;
        if (!kept || !kept->network()) return;
        kept->network()->setRequestConfiguration(childDirected());
        kept->LoadBannerAd();
        kept->LoadInterstitialAd();
    });
    engine().log().info("Google AD On Start");
}

// ---- Banner and medium rectangle ----

void GoogleAds::CreateBannerView() {
    engine().log().info("Creating banner view");
    _bannerView = network()->createBannerView(
        _adBannerUnitId, services::AdSize::AnchoredAdaptiveBanner, services::AdPosition::Bottom);
}

void GoogleAds::CreateRectView() {
    engine().log().info("Creating banner view");
    _RectView = network()->createBannerView(_adRectUnitId, services::AdSize::MediumRectangle,
                                            services::AdPosition::Top);
}

// An existing view is shown without a new request, so the request event and the listeners belong
// to the first call alone. CreateBannerView uses network() unchecked and relies on the test made
// here.
void GoogleAds::LoadBannerAd() {
    if (_bannerView) {
        _bannerView->show();
        return;
    }
    if (!network()) return;
    CreateBannerView();
    if (!_bannerView) return;
    engine().log().info("Loading banner ad.");
    _bannerView->load({{"orvalis-admob-Banner"}});
    logEvent(EVENT_ADMOB_BANNER, "BannerRequest", SUCCESS);
    listenToBanner(*_bannerView, EVENT_ADMOB_BANNER, "Banner");
}

void GoogleAds::LoadRectAd() {
    if (_RectView) {
        _RectView->show();
        return;
    }
    if (!network()) return;
    CreateRectView();
    if (!_RectView) return;
    engine().log().info("Loading banner ad.");
    _RectView->load({{"orvalis-admob-BannerRect"}});
    listenToBanner(*_RectView, EVENT_ADMOB_RECT, "Rect");
}

void GoogleAds::DestroyBannerAd() {
    // Only hides the view. The pointer stays set, which is how LoadBannerAd knows to show the same
    // view again instead of creating another.
    if (_bannerView) _bannerView->hide();
}

void GoogleAds::DestroyRectAd() {
    if (_RectView) _RectView->hide();
}

void GoogleAds::listenToBanner(services::BannerView& view, const char* event, const char* kind) {
    // The handlers outlive this call, so they keep a Ref and their own copy of the prefix. The
    // event name is kept as a bare pointer and must therefore be a string that lives as long as
    // the listener, such as a constant.
    engine::Ref<GoogleAds> self(this);
    const std::string k = kind;
    services::BannerView* v = &view;
    AdListener& l = view.listener;
    l.loaded = [self, v, event, k] {
        if (!self) return;
        engine::Log& log = self->engine().log();
        log.info("Banner view loaded an ad with response : " + v->responseInfo());
        log.info("Ad Height: " + std::to_string(v->heightInPixels()) +
                 ", width: " + std::to_string(v->widthInPixels()));
        logEvent(event, k + "Loaded", SUCCESS);
    };
    l.loadFailed = [self, event, k](const std::string& error) {
        if (!self) return;
        self->engine().log().error("Banner view failed to load an ad with error : " + error);
        logEvent(event, k + "Failed", error);
    };
    l.paid = [self, event, k](long amount, const std::string& currency) {
        if (!self) return;
        self->engine().log().info("Banner view paid " + std::to_string(amount) + " " + currency +
                                  ".");
        logEvent(event, k + "AdPaid", std::to_string(amount) + " " + currency);
    };
    // Builds the handlers that differ only in their log line and suffix: with the prefix "Banner",
    // the suffix "AdClicked" is reported as "BannerAdClicked".
    auto simple = [self, event, k](const char* line, const char* what) {
        return [self, event, k, line, what] {
            if (!self) return;
            self->engine().log().info(line);
            logEvent(event, k + what, SUCCESS);
        };
    };
    l.impressionRecorded = simple("Banner view recorded an impression.", "AdImpressionRecorded");
    l.clicked = simple("Banner view was clicked.", "AdClicked");
    l.fullScreenContentOpened = simple("Banner view full screen content opened.", "AdOpened");
    l.fullScreenContentClosed = simple("Banner view full screen content closed.", "AdClosed");
}

// ---- Interstitial and rewarded ----

void GoogleAds::listenToFullScreen(services::FullScreenAd& ad, bool interstitial) {
    engine::Ref<GoogleAds> self(this);
    const char* event = interstitial ? EVENT_ADMOB_INTER : EVENT_ADMOB_REWARD;
    const std::string k = interstitial ? "Interstitial" : "Reward";
    const std::string who = interstitial ? "Interstitial ad" : "Rewarded ad";
    AdListener& l = ad.listener;
    l.paid = [self, event, k, who](long amount, const std::string& currency) {
        if (!self) return;
        self->engine().log().info(who + " paid " + std::to_string(amount) + " " + currency + ".");
        logEvent(event, k + "AdPaid", std::to_string(amount) + " " + currency);
    };
    // The log line is taken as a std::string, unlike in listenToBanner, because callers pass a
    // temporary joined from who and a literal; a stored pointer to its text would dangle.
    auto simple = [self, event, k](std::string line, const char* what) {
        return [self, event, k, line, what] {
            if (!self) return;
            self->engine().log().info(line);
            logEvent(event, k + what, SUCCESS);
        };
    };
    l.impressionRecorded = simple(who + " recorded an impression.", "AdImpressionRecorded");
    l.clicked = simple(who + " was clicked.", "AdClicked");
    l.fullScreenContentOpened = simple(who + " full screen content opened.", "AdOpened");
    l.fullScreenContentClosed = [self, event, k, interstitial] {
        if (!self) return;
        self->engine().log().info(interstitial ? "Interstitial ad full screen content closed."
                                               : "Rewarded Ad full screen content closed.");
        // The reference picks the field that holds this ad, and the move out of it leaves that
        // field empty. The load at the end of the handler then finds nothing to discard, so the ad
        // is not destroyed twice.
        std::shared_ptr<services::FullScreenAd>& held =
            interstitial ? self->interstitialAd : self->rewardedAd;
        // The ad is destroyed from inside its own event: keep it alive until the handler ends.
        std::shared_ptr<services::FullScreenAd> closing = std::move(held);
        if (closing) closing->destroy();
        logEvent(event, k + "AdClosed", SUCCESS);
        if (interstitial) {
            self->LoadInterstitialAd();
        } else {
            self->LoadRewardedAd();
        }
    };
    l.fullScreenContentFailed = [self, event, k, who, interstitial](const std::string& error) {
        if (!self) return;
        self->engine().log().error(who +
                                   " failed to open full screen content with error : " + error);
        logEvent(event, k + "AdFailedToShow", error);
        if (interstitial) {
            self->LoadInterstitialAd();
        } else {
            self->LoadRewardedAd();
        }
    };
}

void GoogleAds::LoadInterstitialAd() {
    // At most one interstitial is held, so the old one is destroyed before its successor is
    // requested. Until the answer comes the field is empty and ShowInterstitialAd reports "not
    // ready".
    if (interstitialAd) {
        interstitialAd->destroy();
        interstitialAd.reset();
    }
    engine().log().info("Loading the interstitial ad.");
    logEvent(EVENT_ADMOB_INTER, "InterstitialRequest", SUCCESS);
    if (!network()) return;
    engine::Ref<GoogleAds> self(this);
    network()->loadInterstitial(
        _adInterUnitId, {{"orvalis-admob-Interstitial"}},
        [self](std::shared_ptr<services::FullScreenAd> ad, const std::string& error) {
            if (!self) return;
            // Either a missing ad or an error text counts as failure. The field then stays empty
            // and nothing retries from here; the next ShowInterstitialAd starts a new load.
            if (!ad || !error.empty()) {
                self->engine().log().error("interstitial ad failed to load an ad with error : " +
                                           error);
                logEvent(EVENT_ADMOB_INTER, "InterstitialFailed", error);
                return;
            }
            self->engine().log().info("Interstitial ad loaded with response : " +
                                      ad->responseInfo());
            logEvent(EVENT_ADMOB_INTER, "InterstitialLoaded", SUCCESS);
            // Storing the pointer keeps the ad alive after this callback returns. The flag passed
            // below must match the field, since the close handler uses it to find the ad and to
            // choose what to reload.
            self->interstitialAd = ad;
            self->listenToFullScreen(*ad, true);
        });
}

void GoogleAds::ShowInterstitialAd() {
    // An ad that is held but can no longer be shown is treated like none: the call reports FAILED
    // and LoadInterstitialAd replaces it. The new ad is not shown when it arrives; that takes
    // another call.
    if (interstitialAd && interstitialAd->canShow()) {
        engine().log().info("Showing interstitial ad.");
        logEvent(EVENT_ADMOB_INTER, "InterstitialShow", SUCCESS);
        interstitialAd->show();
        return;
    }
    logEvent(EVENT_ADMOB_INTER, "InterstitialShow", FAILED);
    engine().log().error("Interstitial ad is not ready yet.");
    LoadInterstitialAd();
}

void GoogleAds::LoadRewardedAd() {
    if (rewardedAd) {
        rewardedAd->destroy();
        rewardedAd.reset();
    }
    engine().log().info("Loading the rewarded ad.");
    logEvent(EVENT_ADMOB_REWARD, "RewardRequest", SUCCESS);
    if (!network()) return;
    engine::Ref<GoogleAds> self(this);
    network()->loadRewarded(
        _adRewardUnitId, {{"orvalis-admob-RewaredAd"}},
        [self](std::shared_ptr<services::FullScreenAd> ad, const std::string& error) {
            // The object may have gone while the request was running, and then the answer is
            // dropped without touching any field.
            if (!self) return;
            if (!ad || !error.empty()) {
                self->engine().log().error("Rewarded ad failed to load an ad with error : " +
                                           error);
                logEvent(EVENT_ADMOB_REWARD, "RewardFailed", error);
                return;
            }
            self->engine().log().info("Rewarded ad loaded with response : " + ad->responseInfo());
            logEvent(EVENT_ADMOB_REWARD, "RewardLoaded", SUCCESS);
            self->rewardedAd = ad;
            self->listenToFullScreen(*ad, false);
        });
}

void GoogleAds::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->canShow()) {
        engine::Ref<GoogleAds> self(this);
        // Success is logged when the reward arrives, whereas the interstitial logs it just before
        // show(). The reward's type and amount are only written to the log here; nothing is passed
        // on to the caller.
        rewardedAd->show([self](const std::string& type, double amount) {
            if (!self) return;
            logEvent(EVENT_ADMOB_REWARD, "RewardShow", SUCCESS);
            self->engine().log().info("Rewarded ad rewarded the user. Type: " + type +
                                      ", amount: " + amountText(amount) + ".");
        });
        return;
    }
    logEvent(EVENT_ADMOB_REWARD, "RewardShow", FAILED);
    // Fetches an ad for a later call. The initialisation in start does not load a rewarded ad, so
    // without an earlier LoadRewardedAd the first call ends up here.
    LoadRewardedAd();
}

}  // namespace ads
