// The ad network as the game sees it: initialisation, the request configuration applied to every
// request, banner views at the top or bottom of the screen, and full-screen ads (interstitial,
// rewarded) that load, show and report their events. Every callback and event is raised from
// `poll`, which the app calls once a frame, so all of them run on the game's one thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace services {

struct AdRequestConfiguration {
    enum class Tag { Unspecified, True, False };
    Tag tagForChildDirectedTreatment = Tag::Unspecified;
    Tag tagForUnderAgeOfConsent = Tag::Unspecified;
    /// "G", "PG", "T", "MA" or empty for the network's default.
    std::string maxAdContentRating;
};

struct AdRequest {
    std::vector<std::string> keywords;
};

/// What an ad tells while it lives; any may be empty.
struct AdListener {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> loadFailed;
    std::function<void(long amount, const std::string& currencyCode)> paid;
    std::function<void()> impressionRecorded;
    std::function<void()> clicked;
    std::function<void()> fullScreenContentOpened;
    std::function<void()> fullScreenContentClosed;
    std::function<void(const std::string& error)> fullScreenContentFailed;
};

enum class AdSize { AnchoredAdaptiveBanner, MediumRectangle };
enum class AdPosition { Top, Bottom };

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool visible() const = 0;
    /// The network's description of the ad shown, for the log.
    virtual std::string responseInfo() const = 0;
    virtual int heightInPixels() const = 0;
    virtual int widthInPixels() const = 0;
    AdListener listener;
};

class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual bool canShow() const = 0;
    /// Shows the ad; `onReward` (rewarded ads) is told the reward's type and amount.
    virtual void show(
        std::function<void(const std::string& type, double amount)> onReward = {}) = 0;
    virtual void destroy() = 0;
    virtual std::string responseInfo() const = 0;
    AdListener listener;
};

class AdNetwork {
public:
    using LoadCallback =
        std::function<void(std::shared_ptr<FullScreenAd> ad, const std::string& error)>;

    virtual ~AdNetwork() = default;
    virtual void setEventsOnMainThread(bool) {}
    virtual void initialize(std::function<void()> done) = 0;
    virtual void setRequestConfiguration(const AdRequestConfiguration& configuration) = 0;
    /// The configuration applied to every request from now on.
    virtual AdRequestConfiguration requestConfiguration() const = 0;
    virtual std::shared_ptr<BannerView> createBannerView(const std::string& unitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual void loadInterstitial(const std::string& unitId, const AdRequest& request,
                                  LoadCallback done) = 0;
    virtual void loadRewarded(const std::string& unitId, const AdRequest& request,
                              LoadCallback done) = 0;
    /// Raises what has happened since the last call; called once a frame.
    virtual void poll() {}
};

}  // namespace services
