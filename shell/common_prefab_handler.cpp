/*
 * Opens shared popups from templates and holds back repeated more-apps requests. One instance
 * lives across screens and is reachable through the static pointer; a popup whose template is
 * empty is not made.
 */
#include "shell/common_prefab_handler.h"

#include "ads/firebase_initizlise.h"
#include "shell/keep_alive.h"
#include "shell/parental_gate.h"
#include "shell/services.h"

namespace shell {

CommonPrefabHandler* CommonPrefabHandler::instance = nullptr;

void CommonPrefabHandler::awake() {
    keepAliveSingleInstance(instance, *this);
}

void CommonPrefabHandler::onDestroy() {
    releaseSingleInstance(instance, *this);
}

void CommonPrefabHandler::loadMoreApp() {
    if (disableMoreRequest) return;
    hideAdUnderMoreApps();
    showLoadingIndicator();
    ads::logEvent("MoreApp", "MoreBtnTap", "TapSuccess");
    disableMoreRequest = true;
    // The name must equal the one bound in the constructor; this delayed call reopens the guard
    // set just above.
    invoke("enableMore", 2);
    if (MoreAppPrefab) world().instantiate(MoreAppPrefab);
}

void CommonPrefabHandler::openAddress(const std::string& address) {
    openWithGate(world(), address, parentalGate, ParentalGatePrefab);
}

void CommonPrefabHandler::loadExitPopup() {
    if (ExitPopupPrefab) world().instantiate(ExitPopupPrefab);
}

}  // namespace shell
