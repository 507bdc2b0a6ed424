/*
 * Serves ads for the maker's other apps from a downloaded catalogue, behind the same interfaces a
 * real ad network offers. Loads wait in a queue; each poll moves the catalogue on, answers the
 * loads that are due, counts time on screen, then runs the queued events and redraws the overlay.
 * Listeners and load callbacks are reached only through that event queue, so game code runs after
 * the steps have finished with their lists. Banners are held weakly and belong to the caller,
 * while the interstitial on screen is kept alive by the network.
 */
#include "promo/house_ads.h"

#include <algorithm>
#include <cmath>

#include "platform/services/services.h"
#include "promo/firebase_json_load.h"
#include "shell/services.h"

namespace promo {

using services::AdSize;

// ---- The overlay ----

void HouseAdView::fill(const HouseApp& app) {
    if (tinted) tinted->color = app.color;
    if (icon) icon->texture = app.icon;
    if (name) name->text = app.name;
}

void HouseAdOverlay::present(const HouseApp* bannerApp, const HouseApp* rectApp,
                             const HouseApp* interstitialApp, bool stripKept) {
    auto set = [](engine::Ref<HouseAdView>& view, const HouseApp* app) {
        if (!view) return;
        view->gameObject().setActive(app != nullptr);
        if (app) view->fill(*app);
    };
    set(banner, bannerApp);
    set(rect, rectApp);
    set(interstitial, interstitialApp);
    if (bannerSlot) bannerSlot->setActive(stripKept);
    if (!stripKept) return;
    // The banner and its slot fill the strip exactly, whatever the screen's shape.
    float strip = engine().bottomInset() / engine::Canvas::scaleFactor(engine().screenSize());
    // The strip height is in canvas units: an inset of 252 screen pixels at a UI scale of 1.5
    // gives 168. Banner and slot get the same height so that one can stand in for the other;
    // either may be absent, which the null entries stand for.
    for (engine::GameObject* o : {banner ? &banner->gameObject() : nullptr, bannerSlot.get()}) {
        if (!o) continue;
        if (auto* rt = o->getComponent<engine::RectTransform>()) rt->sizeDelta.y = strip;
    }
}

void HouseAdOverlay::OnTapBanner() {
    if (auto n = network.lock()) n->tapped(AdPlace::Banner);
}

void HouseAdOverlay::OnTapRect() {
    if (auto n = network.lock()) n->tapped(AdPlace::Rect);
}

void HouseAdOverlay::OnTapInterstitial() {
    if (auto n = network.lock()) n->tapped(AdPlace::Interstitial);
}

void HouseAdOverlay::OnCloseInterstitial() {
    if (auto n = network.lock()) n->closeInterstitial();
}

// ---- The network's parts ----

// One file of the maker's bucket: through its storage address first, from the fallback server
// when that fails, as the more-apps loader fetches it.
class HouseAdNetwork::Download {
public:
    // Asks for the storage address at once; the file itself is requested by a later step. The path
    // is put straight after the fallback server's text, so any slash between them must come from
    // one of the two.
    explicit Download(const std::string& path) {
        const services::Deployment& d = services::current().deployment;
        if (!d.fallbackServer.empty()) fallback_ = d.fallbackServer + path;
        address_ = downloadUrl(services::current().storage.get(),
                               services::referenceFromUrl(d.catalogueBucket).child(path));
    }

    /// Moves the download on; true once it has ended, well or not.
    bool step() {
        // First phase: wait for the address. Taking the answer out of address_ ends this phase, so
        // later steps look at request_ instead. A failed, cancelled or empty address goes straight
        // to the fallback.
        if (address_) {
            if (address_->pending) return false;
            services::DownloadUrlTask answered = std::move(address_);
            if (answered->faulted || answered->cancelled || answered->url.empty())
                return fallBack();
            request_ = services::current().web->get(answered->url, kLimits);
            fromStorage_ = true;
            return false;
        }
        if (!request_) return true;
        if (!request_->done()) return false;
        // Only a failed storage request leads to the fallback. fallBack clears fromStorage_, so a
        // failure of the second request ends the download instead of asking again for ever. An
        // ended download keeps returning true, which the icon loop relies on while a finished icon
        // waits to be decoded.
        if (!request_->ok() && fromStorage_) return fallBack();
        return true;
    }
    bool ok() const { return request_ && request_->ok(); }
    const std::string& body() const { return request_->body; }
    std::string error() const { return request_ ? request_->error : "no address for it"; }

private:
    // Small files: the list and 512-pixel icons at most.
    static constexpr services::WebLimits kLimits{10, 30, 1u << 20};

    bool fallBack() {
        fromStorage_ = false;
        if (fallback_.empty()) {
            request_.reset();
            return true;
        }
        request_ = services::current().web->get(fallback_, kLimits);
        return false;
    }

    std::string fallback_;
    services::DownloadUrlTask address_;
    services::WebRequest request_;
    bool fromStorage_ = false;
};

// The candidate is an index into candidates_, not a pointer, because that vector still grows while
// icons are queued. A null download marks an icon that is finished with, whether it loaded or not.
struct HouseAdNetwork::IconDownload {
    size_t candidate;
    std::unique_ptr<Download> download;
};

// One load waiting for its answer. A banner load names its banner and leaves done empty, since the
// banner's listener gets the answer; the other kinds carry done and leave banner empty. The due
// time is set by ask.
struct HouseAdNetwork::PendingLoad {
    enum class Kind { Banner, Interstitial, Rewarded } kind;
    std::weak_ptr<Banner> banner;
    LoadCallback done;
    double due = 0;
};

class HouseAdNetwork::Banner : public services::BannerView,
                               public std::enable_shared_from_this<Banner> {
public:
    Banner(std::weak_ptr<HouseAdNetwork> network, AdSize size)
        : size(size), network_(std::move(network)) {}

    // A load asked for while another is under way is dropped, so a banner has at most one entry in
    // pending_. The flag is cleared again by answerDueLoads.
    void load(const services::AdRequest&) override {
        auto n = network_.lock();
        if (!n || loading) return;
        asked = loading = true;
        n->ask({PendingLoad::Kind::Banner, weak_from_this(), {}, 0});
    }
    void show() override { shown_ = true; }
    void hide() override { shown_ = false; }
    bool visible() const override { return shown_; }
    std::string responseInfo() const override {
        return app ? "House ad: " + app->name : "House ad";
    }
    int heightInPixels() const override { return static_cast<int>(std::lround(pixels().y)); }
    int widthInPixels() const override { return static_cast<int>(std::lround(pixels().x)); }

    const AdSize size;
    std::optional<HouseApp> app;
    /// Asked for an ad at least once: only such a banner refreshes.
    bool asked = false;
    bool loading = false;
    bool impressed = false;
    /// Time on screen since the ad shown came, or since the last answer without one.
    double onScreen = 0;

private:
    // The banner spans the screen's width at the strip's height, while the rectangle has a fixed
    // size that only scales: at a UI scale of 1.5 it is 1125 by 937.5, reported as 1125 by 938.
    engine::Vec2 pixels() const {
        auto n = network_.lock();
        if (!n) return {};
        engine::Engine& e = n->engine_;
        float scale = engine::Canvas::scaleFactor(e.screenSize());
        if (size == AdSize::MediumRectangle) return kRectSize * scale;
        return {e.backend().screenSize().x, n->bannerPixels()};
    }

    std::weak_ptr<HouseAdNetwork> network_;
    bool shown_ = true;
};

class HouseAdNetwork::Interstitial : public services::FullScreenAd,
                                     public std::enable_shared_from_this<Interstitial> {
public:
    Interstitial(std::weak_ptr<HouseAdNetwork> network, HouseApp app)
        : app(std::move(app)), network_(std::move(network)) {}

    bool canShow() const override { return !destroyed && !shown && !network_.expired(); }
    void show(std::function<void(const std::string&, double)>) override {
        auto n = network_.lock();
        if (!n) return;
        if (!canShow()) {
            n->raise([self = weak_from_this()] {
                auto ad = self.lock();
                if (ad && ad->listener.fullScreenContentFailed)
                    ad->listener.fullScreenContentFailed("The ad was shown already.");
            });
            return;
        }
        n->showInterstitial(shared_from_this());
    }
    void destroy() override {
        destroyed = true;
        // Destroyed while on screen: it goes without a close.
        if (auto n = network_.lock(); n && n->showing_.get() == this) n->showing_.reset();
    }
    std::string responseInfo() const override { return "House ad: " + app.name; }

    const HouseApp app;
    bool shown = false;
    bool destroyed = false;
    double shownAt = 0;

private:
    std::weak_ptr<HouseAdNetwork> network_;
};

// ---- The network ----

HouseAdNetwork::HouseAdNetwork(engine::Engine& engine, engine::Template overlay, Settings settings)
    : engine_(engine), overlayTemplate_(std::move(overlay)), settings_(settings) {}

// The engine may be gone by now (the services outlive it): nothing here may reach it.
HouseAdNetwork::~HouseAdNetwork() = default;

double HouseAdNetwork::now() const {
    return engine_.time().time();
}

// The callback does not wait for the catalogue: it runs at the next poll while the fetch goes on.
// A second call does not fetch again, as catalogue_ has left None by then.
void HouseAdNetwork::initialize(std::function<void()> done) {
    if (catalogue_ == Catalogue::None) fetchCatalogue();
    raise(std::move(done));
}

std::shared_ptr<services::BannerView> HouseAdNetwork::createBannerView(const std::string&,
                                                                       AdSize size,
                                                                       services::AdPosition) {
    // The game asks for the banner at the bottom and the rectangle at the top; those are where
    // the overlay draws them.
    auto view = std::make_shared<Banner>(weak_from_this(), size);
    // Banners their owners have let go are dropped here and in stepBanners. New ones go to the
    // end, and drawnBanner searches from there, so the newest visible banner wins.
    std::erase_if(banners_, [](const std::weak_ptr<Banner>& b) { return b.expired(); });
    banners_.push_back(view);
    return view;
}

void HouseAdNetwork::loadInterstitial(const std::string&, const services::AdRequest&,
                                      LoadCallback done) {
    ask({PendingLoad::Kind::Interstitial, {}, std::move(done), 0});
}

void HouseAdNetwork::loadRewarded(const std::string&, const services::AdRequest&,
                                  LoadCallback done) {
    ask({PendingLoad::Kind::Rewarded, {}, std::move(done), 0});
}

void HouseAdNetwork::ask(PendingLoad load) {
    load.due = now() + settings_.latencySeconds;
    // Only the maker's apps fill, so a rewarded ad never needs the catalogue.
    bool retry = catalogue_ == Catalogue::Failed && now() - failedAt_ >= settings_.retrySeconds;
    if (load.kind != PendingLoad::Kind::Rewarded && (catalogue_ == Catalogue::None || retry))
        fetchCatalogue();
    pending_.push_back(std::move(load));
}

void HouseAdNetwork::fetchCatalogue() {
    catalogue_ = Catalogue::Fetching;
    candidates_.clear();
    iconDownloads_.clear();
    // What the more-apps panel already downloaded is not asked for twice.
    if (FirebaseJsonLoad* loader = FirebaseJsonLoad::instance; loader && loader->AllAppLoaded) {
        // The list is in, but catalogue_ stays Fetching: stepCatalogue still has to gather the
        // missing icons and move the candidates to apps_.
        chooseApps(loader->allAppList);
        return;
    }
    listDownload_ = std::make_unique<Download>(kCatalogueFile);
}

void HouseAdNetwork::chooseApps(const AllAppList& list) {
    const services::Deployment& d = services::current().deployment;
    std::vector<std::string> installed = services::current().apps->packages();
    const AllAppsKrandle* self = nullptr;
    // Finds this app's own entry for its age. When the list has none, self stays null and the age
    // test below is not applied.
    for (const AllAppsKrandle& a : list.AllAppsKrandle)
        if (a.AppBundleID == d.packageName) self = &a;
    FirebaseJsonLoad* loader = FirebaseJsonLoad::instance;
    for (const AllAppsKrandle& a : list.AllAppsKrandle) {
        // A child-directed audience sees only the maker's child-directed apps, for an age no
        // higher than this one's, and never an app that is already on the device.
        if (a.AppBundleID == d.packageName || a.IsCoppa != "YES") continue;
        if (self && a.Age > self->Age) continue;
        if (std::find(installed.begin(), installed.end(), a.AppBundleID) != installed.end())
            continue;
        if (!services::isWebAddress(a.UTM_Link) || a.AppName.empty()) continue;
        HouseApp app{a.AppName, a.AppBundleID, a.UTM_Link, engine::Color::hex(0x1E90B8), nullptr};
        parseHtmlColor(a.ColorCode, app.color);
        app.color.a = 1;
        app.icon = loader ? loader->getImage(a.AppName) : nullptr;
        candidates_.push_back(app);
        // The app is already in candidates_, so the size minus one is its index: the third app
        // kept gets 2.
        if (!app.icon)
            iconDownloads_.push_back({candidates_.size() - 1, std::make_unique<Download>(a.Icon)});
    }
}

// Takes a fetch from list to icons to Ready or Failed, over as many polls as it needs. A failed
// list falls through with no candidates, so it ends as Failed at the bottom, like a list with no
// usable app.
void HouseAdNetwork::stepCatalogue() {
    if (catalogue_ != Catalogue::Fetching) return;
    if (listDownload_) {
        if (!listDownload_->step()) return;
        std::unique_ptr<Download> list = std::move(listDownload_);
        AllAppList parsed;
        std::string error = list->error();
        if (list->ok() && readAllAppList(list->body(), parsed, error)) {
            chooseApps(parsed);
        } else {
            engine_.log().info("House ads: no catalogue: " + error);
        }
    }
    // A decoded icon costs a frame about half a millisecond: one a frame keeps frames even.
    bool decoded = false;
    for (IconDownload& icon : iconDownloads_) {
        if (!icon.download || !icon.download->step()) continue;
        if (icon.download->ok()) {
            // The finished download is kept for a later poll, so eight icons that arrive together
            // are decoded over eight polls. The loop still goes on, so the other downloads keep
            // moving.
            if (decoded) continue;
            decoded = true;
            HouseApp& app = candidates_[icon.candidate];
            std::string error;
            app.icon = iconSprite(engine_.assets(), app.name, icon.download->body(), error);
            if (!app.icon) engine_.log().info("House ads: no icon for " + app.name + ": " + error);
        }
        icon.download.reset();
    }
    // The apps are published only when every icon has ended, so no load draws from a half-built
    // list.
    for (const IconDownload& icon : iconDownloads_)
        if (icon.download) return;
    iconDownloads_.clear();
    apps_.clear();
    // An app without its picture makes no ad: a child would not know it.
    for (const HouseApp& app : candidates_)
        if (app.icon) apps_.push_back(app);
    nextApp_ = 0;
    catalogue_ = apps_.empty() ? Catalogue::Failed : Catalogue::Ready;
    if (catalogue_ == Catalogue::Failed) failedAt_ = now();
}

// Hands out apps in turn from one counter shared by banners, rectangles and interstitials: with
// three apps the indices run 0, 1, 2, 0. The result is a copy, so an ad does not depend on apps_
// afterwards.
std::optional<HouseApp> HouseAdNetwork::nextApp() {
    if (apps_.empty()) return std::nullopt;
    return apps_[nextApp_++ % apps_.size()];
}

// Splits the queue: loads not yet due, or in need of a catalogue still on its way, move to waiting
// in their old order, and the others are answered. Answers are only queued, so no callback can add
// to pending_ while it is walked.
void HouseAdNetwork::answerDueLoads() {
    std::vector<PendingLoad> waiting;
    for (PendingLoad& load : pending_) {
        bool needsCatalogue = load.kind != PendingLoad::Kind::Rewarded;
        if (load.due > now() + engine::kTimeEpsilon ||
            (needsCatalogue && catalogue_ == Catalogue::Fetching)) {
            waiting.push_back(std::move(load));
            continue;
        }
        switch (load.kind) {
            case PendingLoad::Kind::Rewarded:
                raise([done = std::move(load.done)] { done(nullptr, kNoFill); });
                break;
            case PendingLoad::Kind::Interstitial: {
                std::optional<HouseApp> app = nextApp();
                std::shared_ptr<Interstitial> ad =
                    app ? std::make_shared<Interstitial>(weak_from_this(), *app) : nullptr;
                raise([done = std::move(load.done), ad] { done(ad, ad ? "" : kNoFill); });
                break;
            }
            case PendingLoad::Kind::Banner: {
                std::shared_ptr<Banner> banner = load.banner.lock();
                if (!banner) break;
                // Cleared before each outcome below, so the banner can ask again after another
                // full refresh time even when nothing was found.
                banner->loading = false;
                banner->onScreen = 0;
                std::optional<HouseApp> app = nextApp();
                // A banner that refreshes without finding anything keeps the ad it shows.
                if (!app && banner->app) break;
                if (app) {
                    banner->app = app;
                    banner->impressed = false;
                }
                std::weak_ptr<Banner> weak = banner;
                raise([weak, filled = app.has_value()] {
                    auto b = weak.lock();
                    if (!b) return;
                    if (filled && b->listener.loaded) b->listener.loaded();
                    if (!filled && b->listener.loadFailed) b->listener.loadFailed(kNoFill);
                });
                break;
            }
        }
    }
    pending_ = std::move(waiting);
}

void HouseAdNetwork::stepBanners() {
    float dt = engine_.time().deltaTime();
    std::erase_if(banners_, [](const std::weak_ptr<Banner>& b) { return b.expired(); });
    for (const std::weak_ptr<Banner>& weak : banners_) {
        std::shared_ptr<Banner> banner = weak.lock();
        // Hidden banners gather no time: with the default 60 seconds, one seen for 40, hidden for
        // 30 and seen for 20 more asks then, not earlier.
        if (!banner->visible()) continue;
        if (banner->app && !banner->impressed) {
            banner->impressed = true;
            raise([weak] {
                if (auto b = weak.lock(); b && b->listener.impressionRecorded)
                    b->listener.impressionRecorded();
            });
        }
        if (!banner->asked || banner->loading) continue;
        banner->onScreen += dt;
        if (banner->onScreen >= settings_.refreshSeconds - engine::kTimeEpsilon) {
            // Without this flag the banner would ask again on each frame until the answer resets
            // onScreen.
            banner->loading = true;
            ask({PendingLoad::Kind::Banner, banner, {}, 0});
        }
    }
}

void HouseAdNetwork::showInterstitial(const std::shared_ptr<Interstitial>& ad) {
    // The ad being replaced is closed first, so its closed event is queued ahead of the new ad's
    // opened event.
    if (showing_) closeInterstitial();
    showing_ = ad;
    ad->shown = true;
    ad->shownAt = now();
    std::weak_ptr<Interstitial> weak = ad;
    raise([weak] {
        auto a = weak.lock();
        if (a && a->listener.fullScreenContentOpened) a->listener.fullScreenContentOpened();
        if (a && a->listener.impressionRecorded) a->listener.impressionRecorded();
    });
}

// Serves the close button, the time limit and a replacement. Moving showing_ out empties it, so a
// second call finds nothing and the closed event goes out once.
void HouseAdNetwork::closeInterstitial() {
    if (!showing_) return;
    std::shared_ptr<Interstitial> ad = std::move(showing_);
    // The ad lives on in the event until its handler, which may destroy it, has run.
    raise([ad] {
        if (ad->listener.fullScreenContentClosed) ad->listener.fullScreenContentClosed();
    });
}

void HouseAdNetwork::stepInterstitial() {
    if (showing_ &&
        now() - showing_->shownAt >= settings_.interstitialSeconds - engine::kTimeEpsilon)
        closeInterstitial();
}

// Returns a borrowed pointer: the lock ends here and only the banner's owner keeps it alive, so
// use the result at once and do not store it.
HouseAdNetwork::Banner* HouseAdNetwork::drawnBanner(AdSize size) const {
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it) {
        std::shared_ptr<Banner> b = it->lock();
        if (b && b->size == size && b->visible() && b->app) return b.get();
    }
    return nullptr;
}

const HouseApp* HouseAdNetwork::shown(AdPlace place) const {
    if (place == AdPlace::Interstitial) return showing_ ? &showing_->app : nullptr;
    Banner* b = drawnBanner(place == AdPlace::Banner ? AdSize::AnchoredAdaptiveBanner
                                                     : AdSize::MediumRectangle);
    return b ? &*b->app : nullptr;
}

// Rounded to whole pixels: at a scale of 1.1 the height of 168 gives 184.8, so 185.
float HouseAdNetwork::bannerPixels() const {
    return std::round(kBannerHeight * engine::Canvas::scaleFactor(engine_.backend().screenSize()));
}

float HouseAdNetwork::stripPixels() const {
    return stripKept_ ? bannerPixels() : 0;
}

void HouseAdNetwork::tapped(AdPlace place) {
    const HouseApp* app = shown(place);
    if (!app) return;
    std::function<void()> click;
    if (place == AdPlace::Interstitial) {
        std::weak_ptr<Interstitial> weak = showing_;
        click = [weak] {
            if (auto a = weak.lock(); a && a->listener.clicked) a->listener.clicked();
        };
    } else {
        Banner* b = drawnBanner(place == AdPlace::Banner ? AdSize::AnchoredAdaptiveBanner
                                                         : AdSize::MediumRectangle);
        click = [weak = b->weak_from_this()] {
            if (auto v = weak.lock(); v && v->listener.clicked) v->listener.clicked();
        };
    }
    // The click is only queued, so no handler can destroy the ad before the next line reads its
    // link.
    raise(std::move(click));
    shell::openAddress(app->link);
}

// Runs last in poll, so anything the event handlers hid, showed or destroyed is reflected on the
// overlay in the same frame.
void HouseAdNetwork::keepOverlay() {
    if (!overlay_ && overlayTemplate_) {
        engine::GameObject& root = engine_.world().instantiate(overlayTemplate_);
        root.dontDestroyOnLoad();
        overlay_ = root.getComponent<HouseAdOverlay>();
        if (overlay_) overlay_->network = weak_from_this();
    }
    // From the first banner ad on, the strip stays the banner's for the run, shown or hidden, so
    // the game never jumps in size when the exit popup swaps the banner for the rectangle.
    if (!stripKept_ && drawnBanner(AdSize::AnchoredAdaptiveBanner)) stripKept_ = true;
    // Set on each poll, so the inset follows a change of screen size, and set before present,
    // which reads it back to size the banner.
    if (stripKept_) engine_.setBottomInset(stripPixels());
    if (overlay_)
        overlay_->present(shown(AdPlace::Banner), shown(AdPlace::Rect),
                          shown(AdPlace::Interstitial), stripKept_);
}

// The order matters: a catalogue finished in this poll can fill its waiting loads at once, and a
// visible banner filled here has its loaded event queued ahead of its impression.
void HouseAdNetwork::poll() {
    stepCatalogue();
    answerDueLoads();
    stepBanners();
    stepInterstitial();
    // Events raised while these run wait for the next poll, as a real network's would.
    std::deque<std::function<void()>> due;
    due.swap(events_);
    for (auto& event : due) event();
    keepOverlay();
}

}  // namespace promo
