// The game's one ad manager, for a child-directed audience: a banner at the bottom of the screen,
// a medium rectangle at the top while the exit popup is open, interstitials preloaded and shown
// on every second activity chosen in the menu, and rewarded ads that no screen asks for. Every
// step of every ad is logged and sent to analytics. Other code checks that the instance exists
// before it calls it; with no ad network (`--no-ads`) no manager is made at all.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/services/ads.h"

namespace ads {

class GoogleAds : public engine::Script<GoogleAds> {
public:
    static GoogleAds* instance;

    static constexpr const char* EVENT_ADMOB_BANNER = "Orvalis_Admob_Banner";
    static constexpr const char* EVENT_ADMOB_RECT = "Orvalis_Admob_Rect";
    static constexpr const char* EVENT_ADMOB_INTER = "Orvalis_Admob_Inter";
    static constexpr const char* EVENT_ADMOB_REWARD = "Orvalis_Admob_Reward";
    static constexpr const char* SUCCESS = "Success";
    static constexpr const char* FAILED = "Failed";

    std::string _adBannerUnitId;
    std::string _adRectUnitId;
    std::shared_ptr<services::BannerView> _bannerView;
    std::shared_ptr<services::BannerView> _RectView;
    std::string _adInterUnitId;
    std::shared_ptr<services::FullScreenAd> interstitialAd;
    std::string _adRewardUnitId = "ca-app-pub-3940256099942544/5224354917";
    std::shared_ptr<services::FullScreenAd> rewardedAd;

    /// The keep-alive variant: a later copy brings the kept manager's banner back.
    void awake() override;
    void start() override;
    void onDestroy() override;

    void LoadBannerAd();
    void LoadRectAd();
    void DestroyBannerAd();
    void DestroyRectAd();
    void LoadInterstitialAd();
    void ShowInterstitialAd();
    void LoadRewardedAd();
    void ShowRewardedAd();
    void CreateBannerView();
    void CreateRectView();

private:
    services::AdNetwork* network() const;
    void listenToBanner(services::BannerView& view, const char* event, const char* kind);
    void listenToFullScreen(services::FullScreenAd& ad, bool interstitial);
};

/// Carried by screens, without effect.
class GameAdsIDs : public engine::Script<GameAdsIDs> {};

}  // namespace ads
