// The shared services as game code calls them. Each call goes to the service's static instance
// and is skipped when there is none (a test that builds its objects by hand); on every screen of
// the game the services are there, since every screen adds them.
#pragma once

#include "platform/engine/assets.h"
#include "platform/engine/math.h"

namespace engine {
struct Template;
}

namespace shell {

// Sound (SoundHelperCS).
void playSound(const engine::AudioClip* clip);
void playTapSounds();
void playAppreciationSounds();
void playParticleSounds();
void playToolPickSounds();
void playToolBackToPlaceSounds();
void playBGM();
void pauseBGM();
/// Stops every effect channel but the taps; the music plays on.
void stopSound();

// Hints (HintHelperCS).
void showPressHandHint(engine::Vec3 position);
inline void showPressHandHint(engine::Vec2 position) {
    showPressHandHint(engine::Vec3(position));
}
void showOneWayHandHint(engine::Vec3 startPos, engine::Vec3 endPos);
void showTwoWayHandHint(engine::Vec3 startPos, engine::Vec3 endPos);
void hideHandHint();
void ShowArrowHint(engine::Vec3 position);
void hideArrowHint();
void ShowMultiArrowHint(int index, engine::Vec3 position);
void hideMultiArrowHint(int index);
void HideAllHints();

// Particles (ParticleHelperCS).
void showEventParticle(engine::Vec3 position);
inline void showEventParticle(engine::Vec2 position) {
    showEventParticle(engine::Vec3(position));
}
void showFullScreenParticle();
void showCustomParticle(const engine::Template& particle, engine::Vec3 position);

// The more-apps panel and the ads around it (CommonPrefabHandler, GoogleAds).
/// Opens the more-apps panel, unless a request was accepted less than 2 s ago.
void loadMoreApp();
/// Hides the ad the panel covers: the medium rectangle while the exit popup is open, else the
/// banner.
void hideAdUnderMoreApps();
/// Brings back the ad the panel covered.
void reloadCoveredAd();
/// Opens a web address for the player, behind the grown-up gate when that is on; anything but
/// http and https is refused with a log line.
void openAddress(const std::string& address);

// The loading indicator (LoadingTimerCS).
void showLoadingIndicator();
void hideLoadingIndicator();

// The touch gate (DataManager).
/// True when a play object must ignore the current press: a widget is under the pointer or
/// the gate is closed. Without the game state nothing is blocked.
bool checkBackTouch();
void enableTouch();
void disableTouch();

}  // namespace shell
