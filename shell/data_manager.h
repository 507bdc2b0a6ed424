// The game state shared between screens for the whole run, the touch gate and the question every
// tap-driven activity asks before it acts on a press.
#pragma once

#include <string>

#include "platform/engine/game_object.h"

namespace shell {

class DataManager : public engine::Script<DataManager> {
public:
    static DataManager* instance;

    bool TouchedEnabled = true;
    bool isContactPopOpen = false;
    int CurrentLevel = 0;
    std::string moreapplink = "https://play.google.com/store/apps/developer?id=Tidepool+Kids";
    bool isFirstTime = false;
    bool isFirstTimeScroll = false;
    bool ShowAd = false;
    int CurrentBalloonLevelType = 1;
    int CurrentBalloonObjCount = 0;
    int CurrentBalloonObjCurrent = 0;
    bool SpawnAlphaNum = false;
    int PaperCupTouched = -1;
    bool isHintShow = true;
    int colorCount = 0;
    int whichPage = 0;
    bool isFloodFill = false;
    int whichPegPuzzle = 0;
    bool isExitPopOpen = false;
    bool isMoreAppOpen = false;

    void awake() override;
    void onDestroy() override;

    /// True when the current press must be ignored by a play object: an interface widget is
    /// under the pointer, or the touch gate is closed. The widget test runs on every call.
    bool checkBackTouch();
    void enableTouch() { TouchedEnabled = true; }
    void disableTouch() { TouchedEnabled = false; }

private:
    bool IsPointerOverUIObject();
};

/// A balloon play area in world units; kept with the shared state, read by nothing.
struct Constants {
    static constexpr float BalloonPopminY = -2.0f;
    static constexpr float BalloonPopmaxY = 5.85f;
    static constexpr float BalloonPopminX = -3.35f;
    static constexpr float BalloonPopmaxX = 3.35f;
};

}  // namespace shell
