// The house ad network: the banner, the medium rectangle and the interstitial show the maker's own
// apps from the catalogue (icon, name, colour), each marked "Ad", on an overlay kept above the
// game. Nothing is ever paid and rewarded ads never fill. A tap opens the app's address behind the
// grown-up gate. Like every network, it raises its answers and events from `poll`.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"
#include "platform/services/ads.h"
#include "platform/services/storage.h"
#include "platform/services/web.h"
#include "promo/catalogue.h"

namespace promo {

/// One of the maker's apps as an ad shows it.
struct HouseApp {
    std::string name;
    std::string bundle;
    /// The address a tap opens (always http or https).
    std::string link;
    engine::Color color;
    const engine::Sprite* icon = nullptr;
};

/// Where on the overlay an ad is drawn.
enum class AdPlace { Banner, Rect, Interstitial };

class HouseAdNetwork;

/// One ad's look on the overlay: the parts that take the app's colour, icon and name.
class HouseAdView : public engine::Script<HouseAdView> {
public:
    /// Tinted in the app's colour.
    engine::Ref<engine::Graphic> tinted;
    engine::Ref<engine::RawImage> icon;
    engine::Ref<engine::Text> name;

    void fill(const HouseApp& app);
};

/// The overlay canvas, kept for the whole run, that the network draws its ads on. It only shows
/// what the network tells it and hands the taps back.
class HouseAdOverlay : public engine::Script<HouseAdOverlay> {
public:
    engine::Ref<HouseAdView> banner;
    engine::Ref<HouseAdView> rect;
    engine::Ref<HouseAdView> interstitial;
    /// Fills the strip kept for the banner while the banner itself is hidden, so the strip never
    /// shows a sliver of the game that cannot be played.
    engine::Ref<engine::GameObject> bannerSlot;
    std::weak_ptr<HouseAdNetwork> network;

    /// What to draw: the app of each place, or nothing there.
    void present(const HouseApp* bannerApp, const HouseApp* rectApp,
                 const HouseApp* interstitialApp, bool stripKept);

    void OnTapBanner();
    void OnTapRect();
    void OnTapInterstitial();
    void OnCloseInterstitial();
};

class HouseAdNetwork : public services::AdNetwork,
                       public std::enable_shared_from_this<HouseAdNetwork> {
public:
    struct Settings {
        /// How long a load takes to answer once the catalogue is in, in game seconds.
        double latencySeconds = 0.5;
        /// An interstitial closes itself after this long on screen.
        double interstitialSeconds = 5;
        /// A banner on screen this long asks for its next ad: the next app, or a fill at last.
        double refreshSeconds = 60;
        /// A catalogue that could not be had is asked for again no sooner than this.
        double retrySeconds = 60;
    };

    /// The banner's height in reference pixels, as the anchored adaptive banner is on a portrait
    /// phone; the strip kept for it is this tall at the UI's scale.
    static constexpr float kBannerHeight = 168;
    /// The medium rectangle's size in canvas pixels.
    static constexpr engine::Vec2 kRectSize{750, 625};
    /// The error every load that finds no app to show answers with.
    static constexpr const char* kNoFill = "No fill.";
    /// The catalogue file, the one the more-apps loader reads.
    static constexpr const char* kCatalogueFile = "qel_android_all_apps.json";

    /// `overlay` builds the overlay canvas with a `HouseAdOverlay` on its root; it is made on the
    /// first poll and kept across screen loads.
    HouseAdNetwork(engine::Engine& engine, engine::Template overlay, Settings settings);
    HouseAdNetwork(engine::Engine& engine, engine::Template overlay)
        : HouseAdNetwork(engine, std::move(overlay), Settings{}) {}
    ~HouseAdNetwork() override;

    void initialize(std::function<void()> done) override;
    void setRequestConfiguration(const services::AdRequestConfiguration& c) override {
        configuration_ = c;
    }
    services::AdRequestConfiguration requestConfiguration() const override {
        return configuration_;
    }
    std::shared_ptr<services::BannerView> createBannerView(const std::string& unitId,
                                                           services::AdSize size,
                                                           services::AdPosition position) override;
    void loadInterstitial(const std::string& unitId, const services::AdRequest& request,
                          LoadCallback done) override;
    void loadRewarded(const std::string& unitId, const services::AdRequest& request,
                      LoadCallback done) override;
    void poll() override;

    /// The apps the ads take turns with, in catalogue order: the maker's child-directed apps
    /// with a web address and an icon, but this one and those installed. Empty until the
    /// catalogue and its icons are in.
    const std::vector<HouseApp>& apps() const { return apps_; }
    /// The app drawn at a place, or null when nothing is drawn there.
    const HouseApp* shown(AdPlace place) const;
    /// The height of the strip the banner keeps at the bottom of the screen, in screen pixels;
    /// 0 until a banner has had an ad.
    float stripPixels() const;

    /// A tap on the ad drawn at a place: the click goes out and the app's address opens through
    /// the grown-up gate.
    void tapped(AdPlace place);
    /// The interstitial's close button.
    void closeInterstitial();

private:
    class Banner;
    class Interstitial;
    class Download;
    struct PendingLoad;
    enum class Catalogue { None, Fetching, Ready, Failed };

    void raise(std::function<void()> event) { events_.push_back(std::move(event)); }
    void ask(PendingLoad load);
    void fetchCatalogue();
    void stepCatalogue();
    void chooseApps(const AllAppList& list);
    void answerDueLoads();
    void stepBanners();
    void stepInterstitial();
    void keepOverlay();
    void showInterstitial(const std::shared_ptr<Interstitial>& ad);
    std::optional<HouseApp> nextApp();
    Banner* drawnBanner(services::AdSize size) const;
    /// The banner's height on this screen, in screen pixels.
    float bannerPixels() const;
    double now() const;

    engine::Engine& engine_;
    engine::Template overlayTemplate_;
    Settings settings_;
    services::AdRequestConfiguration configuration_;
    engine::Ref<HouseAdOverlay> overlay_;

    Catalogue catalogue_ = Catalogue::None;
    double failedAt_ = 0;
    std::unique_ptr<Download> listDownload_;
    struct IconDownload;
    std::vector<IconDownload> iconDownloads_;
    std::vector<HouseApp> candidates_;
    std::vector<HouseApp> apps_;
    size_t nextApp_ = 0;

    std::vector<std::weak_ptr<Banner>> banners_;
    std::shared_ptr<Interstitial> showing_;
    std::vector<PendingLoad> pending_;
    std::deque<std::function<void()>> events_;
    bool stripKept_ = false;
};

}  // namespace promo
