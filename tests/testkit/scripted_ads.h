// An ad network that does what a test tells it: fill or no fill, a load error, an ad that fails
// to open, answers after some frames or never, and impressions, clicks, payments and closes on
// cue. It records every request with the configuration in force at that moment.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ads.h"

namespace testkit {

class ScriptedAdNetwork : public services::AdNetwork {
public:
    enum class Answer { Fill, NoFill, LoadError, FailToOpen, Never };

    struct Request {
        std::string kind;  // "banner", "rect", "interstitial", "rewarded"
        std::string unitId;
        std::vector<std::string> keywords;
        services::AdRequestConfiguration configuration;
    };

    class Banner : public services::BannerView {
    public:
        Banner(ScriptedAdNetwork& network, std::string kind, services::AdPosition where)
            : position(where), network_(network), kind_(std::move(kind)) {}
        void load(const services::AdRequest& request) override;
        void show() override { shown = true; }
        void hide() override { shown = false; }
        bool visible() const override { return shown; }
        std::string responseInfo() const override { return "scripted " + kind_; }
        int heightInPixels() const override { return kind_ == "rect" ? 625 : 168; }
        int widthInPixels() const override { return kind_ == "rect" ? 750 : 1080; }

        services::AdPosition position;
        bool shown = true;

    private:
        ScriptedAdNetwork& network_;
        std::string kind_;
    };

    class FullScreen : public services::FullScreenAd {
    public:
        FullScreen(ScriptedAdNetwork& network, bool failToOpen)
            : network_(network), failToOpen_(failToOpen) {}
        bool canShow() const override { return !destroyed && !showing; }
        void show(std::function<void(const std::string&, double)> onReward) override;
        void destroy() override { destroyed = true; }
        std::string responseInfo() const override { return "scripted full screen"; }

        bool showing = false;
        bool destroyed = false;
        std::function<void(const std::string&, double)> reward;

    private:
        ScriptedAdNetwork& network_;
        bool failToOpen_;
    };

    // What the next loads answer, and after how many polls.
    Answer banners = Answer::Fill;
    Answer interstitials = Answer::Fill;
    Answer rewarded = Answer::Fill;
    int latency = 1;

    bool eventsOnMainThread = false;
    bool initialized = false;
    std::vector<Request> requests;
    std::vector<std::shared_ptr<Banner>> bannerViews;
    std::vector<std::shared_ptr<FullScreen>> fullScreenAds;

    void setEventsOnMainThread(bool on) override { eventsOnMainThread = on; }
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

    /// Raises an event of an ad at the next poll, as the network would.
    void raise(std::function<void()> event) { later(0, std::move(event)); }
    /// The full-screen ad shown last, or null.
    FullScreen* showing();
    /// The user closes the full-screen ad that is showing.
    void closeShowing();
    /// Kinds of the requests made so far, in order.
    std::vector<std::string> requestKinds() const;

private:
    friend class Banner;
    friend class FullScreen;
    void later(int polls, std::function<void()> event);
    void loadFullScreen(const char* kind, Answer answer, const std::string& unitId,
                        const services::AdRequest& request, LoadCallback done);

    struct Pending {
        int polls;
        std::function<void()> event;
    };
    std::deque<Pending> pending_;
    services::AdRequestConfiguration configuration_;
    std::map<const services::BannerView*, std::string> unitOf_;
};

}  // namespace testkit
