// The pop-it toy: a silicone sea creature full of raised bubbles that pop under a finger. When all
// are popped the toy fades out with a celebration, comes back, and the screen reloads with the
// next of its designs, which the device remembers from visit to visit.
#pragma once

#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/render.h"
#include "platform/engine/routine.h"
#include "platform/engine/world.h"

namespace activities {

/// One design of the toy: its body, and a colour for every bubble in the order of the manager's
/// bubble list.
struct Popit_Level {
    const engine::Sprite* sp = nullptr;
    std::vector<engine::Color> PopColor;
};

/// One bubble: pops when a pressed finger lands or slides on it, and takes part in the toy's
/// fade-out and fade-in.
class PopitPop : public engine::Script<PopitPop> {
public:
    /// The raised dome; hidden at once when the bubble pops, leaving the pressed-in base.
    engine::Ref<engine::GameObject> FrontPop;
    engine::Ref<engine::SpriteRenderer> BackPopColor;
    bool isPopped = false;
    /// The puff shown where the bubble pops.
    engine::Template ps;

    void onPointerDown() override;
    void onPointerEnter() override;
    /// A pointer pressed on the bubble, slid onto it, or swiped across it between two frames:
    /// the bubble pops unless the press is to be ignored or it has popped already.
    void reachedByPointer();

    /// Tints the base with `c`'s red, green and blue at full opacity.
    void ChangeBackColor(engine::Color c);
    void HidePop();
    /// The base comes back white, not in the design's colour.
    void showPop();
    bool isObjPoped() const { return isPopped; }
};

/// The toy's own pop sounds, on the object named "PopSounds".
class PopAudioManager : public engine::Script<PopAudioManager> {
public:
    std::vector<const engine::AudioClip*> PopSounds;
    const engine::AudioClip* ParticleSound = nullptr;
    engine::Ref<engine::AudioSource> AudioManager;

    void playPopSound();
    void FullParticleSound();
};

/// The screen's one manager: the design in use, the hint, the swipe across the bubbles and the
/// completion that reloads the screen.
class PopitManager : public engine::Script<PopitManager> {
public:
    std::vector<engine::Ref<PopitPop>> Pop;
    /// Design number n at index n - 1.
    std::vector<Popit_Level> PopColor;
    int CurrentLevelIndex = 0;
    engine::Ref<engine::SpriteRenderer> PopToyImage;
    engine::Ref<engine::SpriteRenderer> PopitToyFront;
    bool isLevelComplte = false;
    engine::Template ps;
    engine::Template HintPrefab;
    engine::Ref<engine::GameObject> PressHint;
    const engine::AudioClip* HintClip = nullptr;

    PopitManager() { bind("HintSound", &PopitManager::HintSound); }

    void awake() override;
    void start() override;
    void update() override;

    void HintSound();

private:
    /// Pops the bubbles that the pointer's way since the last frame crossed, in the order it
    /// crossed them: a quick swipe skips over bubbles that no frame ever sees it on.
    void popAlongSwipe();
    engine::Routine completeLevel();

    bool heldLastFrame_ = false;
    engine::Vec2 lastPointer_;
};

}  // namespace activities
