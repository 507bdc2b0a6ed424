/*
 * Leads the player from the loading bar to the title, on to the activity menu and into the chosen
 * activity, each step by loading a screen by name. Delays run through invoke, which finds a method
 * by the name it was bound under. What has to outlast a screen, such as the chosen number, the
 * first-scroll flag and the ad alternation, lives in DataManager, and the menu code checks that
 * this service exists before using it.
 */
#include "shell/screen_flow.h"

#include "ads/google_ads.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics.h"
#include "platform/engine/ui.h"
#include "shell/data_manager.h"
#include "shell/services.h"

namespace shell {

// ---- Loading screen ----

void StartScreenCS::start() {
    engine().setTargetFrameRate(60);
    invokeRepeating("sliderValue", 0.016f, 0.016f);
}

void StartScreenCS::sliderValue() {
    if (slider) slider->setValue(slider->value() + 1);
}

void StartScreenCS::RedirectFunc(float value) {
    if (value >= 300) {
        // Stops the repeating slider timer first, so further steps do not ask for the title screen
        // again. 300 steps of 0.016 s come to about 4.8 s of loading bar.
        cancelInvoke();
        engine().loadScreen("MainScreeen");
    }
}

// ---- Title screen ----

MainScreen::MainScreen() {
    bind("EnableEntryAnimator", &MainScreen::EnableEntryAnimator);
    bind("idleEffect", &MainScreen::idleEffect);
    bind("playTitleSnd", &MainScreen::playTitleSnd);
    bind("redirToLevels", &MainScreen::redirToLevels);
}

void MainScreen::start() {
    if (engine::GameObject* elements = world().find("Elements")) {
        animation1 = elements->getComponent<engine::Animator>();
    }
    invoke("EnableEntryAnimator", 2);
}

// Runs two seconds after start; the title sound then follows at 3 s and the idle state at 4.3 s,
// which leaves the entry motion 2.3 s to play.
void MainScreen::EnableEntryAnimator() {
    if (animation1) animation1->setEnabled(true);
    invoke("idleEffect", 2.3f);
    invoke("playTitleSnd", 1);
}

void MainScreen::idleEffect() {
    if (animation1) animation1->play("idleEffect");
}

void MainScreen::playTitleSnd() {
    playSound(titleSnd);
}

void MainScreen::redirToLevels() {
    engine().loadScreen("LevelScreen");
}

void MainScreen::update() {
    if (!engine().input().pointerDown()) return;
    engine::Camera* cam = engine::Camera::main(world());
    if (!cam) return;
    engine::Vec3 p =
        cam->screenToWorld(engine().input().pointerPosition(), engine().input().screenSize());
    engine::Collider2D* hit = engine().physics().overlapPoint(p.xy());
    if (!hit) return;
    // The object's name decides what a press does, so renaming either button in the screen data
    // would make it deaf to presses.
    const std::string& name = hit->gameObject().name;
    if (name != "play-button" && name != "more-games") return;
    // Both buttons sound and sparkle where they were pressed.
    playSound(playSnd);
    engine::Rect b = hit->bounds();
    engine::GameObject& fx = world().instantiate(prefabEvent);
    fx.transform().setPosition({b.x + b.w / 2, b.y + b.h / 2, 0});
    fx.transform().localEulerAngles = {};
    if (name == "play-button") {
        col1 = hit->gameObject().getComponent<engine::BoxCollider2D>();
        // Without its collider the button cannot be hit during the two-second wait, so a second
        // press does not queue another load.
        if (col1) col1->setEnabled(false);
        invoke("redirToLevels", 2);
    } else {
        loadMoreApp();
    }
}

// ---- Activity menu ----

std::string activitySceneName(int index) {
    // The order is the menu's numbering, counted from 1: 1 gives CallingView, 19 gives
    // ColoringMermaid, and 0 or 20 gives an empty string. Moving an entry changes which activity a
    // number opens.
    static const char* const kScenes[] = {
        "CallingView",   "ChatView",       "ShadowMatching",      "VehiclePlay",
        "SupShell",      "GrabCoin",       "SeaBubblePop",        "MermaidTankView",
        "MermaidRhymes", "Popit",          "MermaidHiddenObject", "PegPuzzle",
        "JigsawPuzzle",  "MermaidDressup", "MusicalInstrument",   "AnimalMatching",
        "CardMatch",     "MusicalNotes",   "ColoringMermaid"};
    if (index < 1 || index > 19) return {};
    return kScenes[index - 1];
}

void LevelScreenCS::start() {
    playBGM();
    stopSound();
    if (DataManager* d = DataManager::instance) {
        d->CurrentLevel = 0;
        d->isHintShow = true;
    }
    invokeRepeating("AnimBtns", 1, 1);
    if (DataManager::instance && !DataManager::instance->isFirstTimeScroll && m_ScrollRect) {
        m_ScrollRect->setVerticalNormalizedPosition(0);
        m_ScrollRect->stopMovement();
        // The player's own scrolling is locked while update moves the list; update unlocks it on
        // reaching the end.
        m_ScrollRect->setEnabled(false);
    }
}

void LevelScreenCS::update() {
    DataManager* d = DataManager::instance;
    if (!d || d->isFirstTimeScroll || scroll >= 1 || !m_ScrollRect) return;
    // About a hundred steps of 0.01 carry the list from 0 to 1, one step a frame, so the time
    // depends on the frame rate: roughly 1.7 s at 60 frames a second.
    scroll += 0.01f;
    m_ScrollRect->setVerticalNormalizedPosition(scroll);
    if (m_ScrollRect->verticalNormalizedPosition() >= 1) {
        d->isFirstTimeScroll = true;
        m_ScrollRect->setEnabled(true);
    }
}

void LevelScreenCS::AnimBtns() {
    if (LevelBtns.empty() || AnimName.empty()) return;
    int b = engine().random().range(0, static_cast<int>(LevelBtns.size()));
    int a = engine().random().range(0, static_cast<int>(AnimName.size()));
    if (engine::Animator* anim = LevelBtns[b].get()) anim->play(AnimName[a]);
}

void LevelScreenCS::Redirect(int index) {
    playTapSounds();
    // The interstitial cadence: none on the first choice of the run, then one every second.
    if (DataManager* d = DataManager::instance) {
        if (!d->isFirstTime) {
            d->isFirstTime = true;
        } else if (ads::GoogleAds* ads = ads::GoogleAds::instance) {
            // ShowAd starts false, so the second choice asks for an ad and sets it, the third
            // clears it without one, and the fourth asks again. Without an ad service the flag
            // stays as it is.
            bool shown = d->ShowAd;
            d->ShowAd = !shown;
            if (!shown) ads->ShowInterstitialAd();
        }
    }
    if (DataManager::instance) DataManager::instance->CurrentLevel = index;
    std::string scene = activitySceneName(index);
    if (scene.empty()) return;
    // Checked before loading, so a number whose screen was not registered leaves the player on the
    // menu.
    if (!engine().hasScreen(scene)) {
        engine().log().warning("LevelScreenCS: the screen " + scene + " is not built yet");
        return;
    }
    engine().loadScreen(scene);
}

}  // namespace shell
