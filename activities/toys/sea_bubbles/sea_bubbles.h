// The sea bubbles: bubbles, each with a little sea creature inside, rise from below the screen
// without end. A tap pops one with a burst and two sounds, and the freed creature swims away;
// the bubbles nobody taps float off the top.
#pragma once

#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "platform/engine/routine.h"
#include "platform/engine/world.h"

namespace activities {

/// The screen's one manager: the hint and the spawner that lets a new bubble out every 1 to
/// 1.8 s for as long as the screen is open.
class SeaBubbleGameManagerCS : public engine::Script<SeaBubbleGameManagerCS> {
public:
    /// The manager of the screen that is up; empty once that screen is gone.
    static SeaBubbleGameManagerCS* instance;

    /// The bubble template, carrying a `SeaBubbleCS`; each copy places itself.
    engine::Template balloonFab;
    const engine::AudioClip* HintClip = nullptr;

    SeaBubbleGameManagerCS() { bind("HintSound", &SeaBubbleGameManagerCS::HintSound); }

    void awake() override;
    void start() override;
    void onDestroy() override;

    void HintSound();

private:
    engine::Routine spawnBubbles();
};

/// One bubble: picks its creature and speed, rises, pops when tapped and lets the creature swim
/// off the screen.
class SeaBubbleCS : public engine::Script<SeaBubbleCS> {
public:
    /// The creature, drawn by a child of the bubble.
    engine::Ref<engine::SpriteRenderer> sR;
    std::vector<const engine::Sprite*> FishImg;
    /// The creature's animator: a state "FishAnim N" for picture N.
    engine::Ref<engine::Animator> animCtrl;
    int selectedIndex = 0;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    float speed = 0;
    engine::Template bubbleParticlePrefab;
    /// The pops from entry 6 on, the creatures' voices below.
    std::vector<const engine::AudioClip*> fishsound;
    bool UpdateRun = true;

    SeaBubbleCS() { bind("goOutside", &SeaBubbleCS::goOutside); }

    void start() override;
    void update() override;
    void onPointerDown() override;

    void SetSprite();
    void playAnimation();
    void goOutside();
};

}  // namespace activities
