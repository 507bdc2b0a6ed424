/*
 * Plain functions through which game code reaches the sound, hint, particle, ad, loading and touch
 * helpers without holding a pointer to them. Each call reads the helper's static instance afresh,
 * so a helper may come and go between calls, and a missing one turns the call into a no-op or a
 * default answer. The two ad functions combine two helpers: the popup flag in DataManager picks
 * which ad of GoogleAds they act on.
 */
#include "shell/services.h"

#include "ads/google_ads.h"
#include "platform/services/services.h"
#include "shell/common_prefab_handler.h"
#include "shell/data_manager.h"
#include "shell/effects.h"
#include "shell/hints.h"
#include "shell/loading_timer.h"
#include "shell/sound_helper.h"

namespace shell {

// The call through the pointer reaches the helper's member, not this free function of the same
// name; the functions below follow the same pattern.
void playSound(const engine::AudioClip* clip) {
    if (SoundHelperCS* s = SoundHelperCS::instance) s->playSound(clip);
}
void playTapSounds() {
    if (SoundHelperCS* s = SoundHelperCS::instance) s->playTapSounds();
}
void playAppreciationSounds() {
    if (SoundHelperCS* s = SoundHelperCS::instance) s->playAppreciationSounds();
}
void playParticleSounds() {
    if (SoundHelperCS* s = SoundHelperCS::instance) s->playParticleSounds();
}
void playToolPickSounds() {
    if (SoundHelperCS* s = SoundHelperCS::instance) s->playToolPickSounds();
}
void playToolBackToPlaceSounds() {
    if (SoundHelperCS* s = SoundHelperCS::instance) s->playToolBackToPlaceSounds();
}
void playBGM() {
    if (SoundHelperCS* s = SoundHelperCS::instance) s->playBGM();
}
void pauseBGM() {
    if (SoundHelperCS* s = SoundHelperCS::instance) s->pauseBGM();
}
void stopSound() {
    if (SoundHelperCS* s = SoundHelperCS::instance) s->stopSound();
}

void showPressHandHint(engine::Vec3 position) {
    if (HintHelperCS* h = HintHelperCS::instance) h->showPressHandHint(position);
}
void showOneWayHandHint(engine::Vec3 startPos, engine::Vec3 endPos) {
    if (HintHelperCS* h = HintHelperCS::instance) h->showOneWayHandHint(startPos, endPos);
}
void showTwoWayHandHint(engine::Vec3 startPos, engine::Vec3 endPos) {
    if (HintHelperCS* h = HintHelperCS::instance) h->showTwoWayHandHint(startPos, endPos);
}
void hideHandHint() {
    if (HintHelperCS* h = HintHelperCS::instance) h->hideHandHint();
}
void ShowArrowHint(engine::Vec3 position) {
    if (HintHelperCS* h = HintHelperCS::instance) h->ShowArrowHint(position);
}
void hideArrowHint() {
    if (HintHelperCS* h = HintHelperCS::instance) h->hideArrowHint();
}
// The index is handed on unchecked; its valid range is up to the helper.
void ShowMultiArrowHint(int index, engine::Vec3 position) {
    if (HintHelperCS* h = HintHelperCS::instance) h->ShowMultiArrowHint(index, position);
}
void hideMultiArrowHint(int index) {
    if (HintHelperCS* h = HintHelperCS::instance) h->hideMultiArrowHint(index);
}
void HideAllHints() {
    if (HintHelperCS* h = HintHelperCS::instance) h->HideAllHints();
}

void showEventParticle(engine::Vec3 position) {
    if (ParticleHelperCS* p = ParticleHelperCS::instance) p->showEventParticle(position);
}
void showFullScreenParticle() {
    if (ParticleHelperCS* p = ParticleHelperCS::instance) p->showFullScreenParticle();
}
void showCustomParticle(const engine::Template& particle, engine::Vec3 position) {
    if (ParticleHelperCS* p = ParticleHelperCS::instance) p->showCustomParticle(particle, position);
}

void loadMoreApp() {
    if (CommonPrefabHandler* p = CommonPrefabHandler::instance) p->loadMoreApp();
}

void openAddress(const std::string& address) {
    if (CommonPrefabHandler* p = CommonPrefabHandler::instance) {
        p->openAddress(address);
        // Leaves here so that the fallback below does not open the same address a second time.
        return;
    }
    services::current().opener->open(address);
}

void hideAdUnderMoreApps() {
    ads::GoogleAds* ads = ads::GoogleAds::instance;
    if (!ads) return;
    // With no DataManager the popup counts as closed, so the banner is the one to hide.
    bool popup = DataManager::instance && DataManager::instance->isExitPopOpen;
    // Either view may be null, so each is tested before it is hidden.
    if (popup && ads->_RectView) ads->_RectView->hide();
    if (!popup && ads->_bannerView) ads->_bannerView->hide();
}

// Requests a new ad instead of showing the hidden view again. The popup flag is read anew, so it
// must be the same as at the hideAdUnderMoreApps call for the same kind of ad to return.
void reloadCoveredAd() {
    ads::GoogleAds* ads = ads::GoogleAds::instance;
    if (!ads) return;
    if (DataManager::instance && DataManager::instance->isExitPopOpen) {
        ads->LoadRectAd();
    } else {
        ads->LoadBannerAd();
    }
}

// Switches the whole object that carries the timer. The instance pointer has to stay set while
// that object is inactive, or this call could not find it again.
void showLoadingIndicator() {
    if (LoadingTimerCS* l = LoadingTimerCS::instance) l->gameObject().setActive(true);
}
void hideLoadingIndicator() {
    if (LoadingTimerCS* l = LoadingTimerCS::instance) l->gameObject().setActive(false);
}

bool checkBackTouch() {
    return DataManager::instance && DataManager::instance->checkBackTouch();
}
void enableTouch() {
    if (DataManager* d = DataManager::instance) d->enableTouch();
}
void disableTouch() {
    if (DataManager* d = DataManager::instance) d->disableTouch();
}

}  // namespace shell
