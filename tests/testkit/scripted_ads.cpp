/*
 * Plays an ad network from a queue that moves only when poll() is called. Loads record their
 * request, take the answer set at that moment and queue the callback; showing and closing an ad
 * queue their events the same way. The network keeps each view and ad it makes in its lists, so
 * the raw pointers held by queued events stay valid while those lists are left alone.
 */
#include "testkit/scripted_ads.h"

namespace testkit {

void ScriptedAdNetwork::later(int polls, std::function<void()> event) {
    pending_.push_back({polls, std::move(event)});
}

void ScriptedAdNetwork::poll() {
    // Events raised while handling one wait for the next poll, as a real network's would.
    std::deque<Pending> now;
    // Emptying the queue first means that whatever a handler adds lands in the new queue and is
    // not run in this round.
    now.swap(pending_);
    for (Pending& p : now) {
        // With latency 1 the first poll counts down to 0 and the second runs the event; raise()
        // queues with 0 and runs at the next poll.
        if (p.polls > 0) {
            --p.polls;
            pending_.push_back(std::move(p));
        } else {
            p.event();
        }
    }
}

void ScriptedAdNetwork::initialize(std::function<void()> done) {
    later(latency, [this, done] {
        initialized = true;
        done();
    });
}

std::shared_ptr<services::BannerView> ScriptedAdNetwork::createBannerView(
    const std::string& unitId, services::AdSize size, services::AdPosition position) {
    auto view = std::make_shared<Banner>(
        *this, size == services::AdSize::MediumRectangle ? "rect" : "banner", position);
    unitOf_[view.get()] = unitId;
    bannerViews.push_back(view);
    return view;
}

void ScriptedAdNetwork::Banner::load(const services::AdRequest& request) {
    network_.requests.push_back(
        {kind_, network_.unitOf_[this], request.keywords, network_.configuration_});
    if (network_.banners == Answer::Never) return;
    // Copied now, so a test may change the setting for later loads without altering this one.
    Answer answer = network_.banners;
    network_.later(network_.latency, [this, answer] {
        // For a banner FailToOpen counts as a fill, since a banner has no separate opening step to
        // fail.
        if (answer == Answer::Fill || answer == Answer::FailToOpen) {
            if (listener.loaded) listener.loaded();
        } else if (listener.loadFailed) {
            listener.loadFailed(answer == Answer::NoFill ? "No fill." : "Network error.");
        }
    });
}

void ScriptedAdNetwork::loadFullScreen(const char* kind, Answer answer, const std::string& unitId,
                                       const services::AdRequest& request, LoadCallback done) {
    // Recorded before the Never check, so a request that gets no answer still shows in the list.
    requests.push_back({kind, unitId, request.keywords, configuration_});
    if (answer == Answer::Never) return;
    later(latency, [this, answer, done] {
        if (answer == Answer::NoFill || answer == Answer::LoadError) {
            done(nullptr, answer == Answer::NoFill ? "No fill." : "Network error.");
            return;
        }
        // FailToOpen loads normally; the failure comes when the ad is shown.
        auto ad = std::make_shared<FullScreen>(*this, answer == Answer::FailToOpen);
        fullScreenAds.push_back(ad);
        done(ad, "");
    });
}

void ScriptedAdNetwork::loadInterstitial(const std::string& unitId,
                                         const services::AdRequest& request, LoadCallback done) {
    loadFullScreen("interstitial", interstitials, unitId, request, std::move(done));
}

void ScriptedAdNetwork::loadRewarded(const std::string& unitId, const services::AdRequest& request,
                                     LoadCallback done) {
    loadFullScreen("rewarded", rewarded, unitId, request, std::move(done));
}

void ScriptedAdNetwork::FullScreen::show(std::function<void(const std::string&, double)> onReward) {
    reward = std::move(onReward);
    if (failToOpen_) {
        network_.raise([this] {
            if (listener.fullScreenContentFailed) listener.fullScreenContentFailed("Ad not ready.");
        });
        return;
    }
    // Set at once, so canShow() is false before the opened event is delivered.
    showing = true;
    network_.raise([this] {
        if (listener.fullScreenContentOpened) listener.fullScreenContentOpened();
        if (listener.impressionRecorded) listener.impressionRecorded();
    });
}

ScriptedAdNetwork::FullScreen* ScriptedAdNetwork::showing() {
    for (auto it = fullScreenAds.rbegin(); it != fullScreenAds.rend(); ++it)
        if ((*it)->showing) return it->get();
    return nullptr;
}

void ScriptedAdNetwork::closeShowing() {
    FullScreen* ad = showing();
    if (!ad) return;
    // Cleared before the event is queued, so a second call before the next poll does not find this
    // ad and close it twice.
    ad->showing = false;
    // The ad object stays alive with the network, so its handlers may destroy the manager's copy.
    raise([ad] {
        // The reward comes before the close, so a close handler can already count on it; an ad
        // shown without a reward callback skips this.
        if (ad->reward) ad->reward("coins", 10);
        if (ad->listener.fullScreenContentClosed) ad->listener.fullScreenContentClosed();
    });
}

std::vector<std::string> ScriptedAdNetwork::requestKinds() const {
    std::vector<std::string> out;
    for (const Request& r : requests) out.push_back(r.kind);
    return out;
}

}  // namespace testkit
