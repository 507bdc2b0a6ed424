/*
 * Handles leaving a screen, with two scripts that meet in the isExitPopOpen flag of DataManager.
 * ExitPopScript raises it in start and lowers it on yes or no, and BackBtn ignores presses while
 * it is up. The ads follow the same path: a banner on the screen, a rectangle while the popup is
 * open. The popup's artwork wakes through delayed calls, from start to EnableEntryAnimator to
 * idleEffect, one second apart.
 */
#include "shell/ui_manager.h"

#include "ads/firebase_initizlise.h"
#include "ads/google_ads.h"
#include "platform/engine/engine.h"
#include "platform/engine/tween.h"
#include "shell/common_prefab_handler.h"
#include "shell/data_manager.h"
#include "shell/services.h"

namespace shell {

using ads::GoogleAds;

namespace {

void setExitPopOpen(bool open) {
    if (DataManager* d = DataManager::instance) d->isExitPopOpen = open;
}

}  // namespace

// ---- UiManager ----

void UiManager::start() {
    if (GoogleAds* ads = GoogleAds::instance) {
        if (ads->_RectView) ads->_RectView->hide();
        ads->LoadBannerAd();
    }
    // A flag still up here would make BackBtn return at once on this screen.
    setExitPopOpen(false);
    if (MoreBtnAnimate) {
        auto& tw = engine().tweens();
        // Each loop ends at scale 1, where the next begins, so the pulse repeats without a jump.
        tw.sequence(&*MoreBtnAnimate)
            .append(tw.scale(*MoreBtnAnimate, {1.1f, 1.1f, 0}, 1))
            .append(tw.scale(*MoreBtnAnimate, {1, 1, 0}, 1))
            .setLoops(-1, engine::LoopType::Restart);
    }
}

void UiManager::update() {
    if (engine().input().backHeld()) BackBtn();
}

void UiManager::BackBtn() {
    DataManager* d = DataManager::instance;
    if (d && (d->isMoreAppOpen || d->isExitPopOpen)) return;
    playTapSounds();
    if (engine().activeScreen() == "LevelScreen") {
        engine().loadScreen("MainScreeen");
    } else if (CommonPrefabHandler* popups = CommonPrefabHandler::instance) {
        popups->loadExitPopup();
    }
}

void UiManager::MoreBtn() {
    loadMoreApp();
}

// ---- ExitPopScript ----

ExitPopScript::ExitPopScript() {
    // These strings must match the names passed to invoke in start and EnableEntryAnimator.
    bind("EnableEntryAnimator", &ExitPopScript::EnableEntryAnimator);
    bind("idleEffect", &ExitPopScript::idleEffect);
}

void ExitPopScript::start() {
    setExitPopOpen(true);
    if (GoogleAds* ads = GoogleAds::instance) {
        ads->LoadRectAd();
        ads->DestroyBannerAd();
    }
    ads::logEvent("ExitPop", "Show", "Success");
    // The popup's own artwork, not another "Elements" of the screen below it.
    engine::GameObject* elements = gameObject().findChild("Elements");
    if (!elements) elements = world().find("Elements");
    if (elements) animation1 = elements->getComponent<engine::Animator>();
    invoke("EnableEntryAnimator", 1);
}

void ExitPopScript::EnableEntryAnimator() {
    if (animation1) animation1->setEnabled(true);
    invoke("idleEffect", 1);
}

void ExitPopScript::idleEffect() {
    if (animation1) animation1->play("idleExitAnim");
}

void ExitPopScript::pressAnimation(const engine::Ref<engine::Button>& button) {
    if (!button) return;
    auto& tw = engine().tweens();
    engine::GameObject& o = button->gameObject();
    // Going to 1 first gives every press the same growth to 1.35, whatever size an earlier press
    // left.
    tw.sequence(&o)
        .append(tw.scale(o, {1, 1, 1}, 0.1f))
        .append(tw.scale(o, {1.35f, 1.35f, 1.35f}, 0.1f));
}

void ExitPopScript::yesBtn() {
    // Unlike noBtn this requests no banner, since the menu's own UiManager does so in its start.
    if (GoogleAds* ads = GoogleAds::instance) ads->DestroyRectAd();
    ads::logEvent("ExitPop", "YesBtn", "Success");
    pressAnimation(btn_Yes);
    playTapSounds();
    setExitPopOpen(false);
    engine().loadScreen("LevelScreen");
}

void ExitPopScript::noBtn() {
    if (GoogleAds* ads = GoogleAds::instance) {
        ads->DestroyRectAd();
        ads->LoadBannerAd();
    }
    ads::logEvent("ExitPop", "NoBtn", "Success");
    pressAnimation(btn_No);
    // Left up, the flag would keep the back button dead after the popup has gone.
    setExitPopOpen(false);
    playTapSounds();
    world().destroy(gameObject());
}

void ExitPopScript::MoreBtn() {
    ads::logEvent("ExitPop", "MoreBtn", "Success");
    pressAnimation(btn_More);
    playTapSounds();
    loadMoreApp();
}

}  // namespace shell
