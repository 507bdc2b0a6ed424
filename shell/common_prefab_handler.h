// The popup loader: makes the exit popup and the more-apps panel from their templates, with a
// two-second guard against repeated presses of a more-apps button. A shared service.
#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace shell {

class CommonPrefabHandler : public engine::Script<CommonPrefabHandler> {
public:
    static CommonPrefabHandler* instance;

    /// The more-apps panel's template.
    engine::Template MoreAppPrefab;
    engine::Template ExitPopupPrefab;
    /// The grown-up gate, and whether it stands before the addresses the game opens.
    engine::Template ParentalGatePrefab;
    bool parentalGate = true;
    /// True for 2 s after an accepted more-apps request.
    bool disableMoreRequest = false;

    CommonPrefabHandler() { bind("enableMore", &CommonPrefabHandler::enableMore); }
    void awake() override;
    void onDestroy() override;

    void loadMoreApp();
    void loadExitPopup();
    void enableMore() { disableMoreRequest = false; }
    /// Opens a web address, through the grown-up gate when it is on.
    void openAddress(const std::string& address);
};

}  // namespace shell
