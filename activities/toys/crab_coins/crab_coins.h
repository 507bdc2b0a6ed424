// The crab and coins: coins and bits of junk fall from above the screen, one a second, and the
// child drags a crab along the sea bed to catch them. A coin makes the crab jump and counts one
// up; junk makes it sad and counts one down, so the score may go below zero. It never ends.
#pragma once

#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/assets.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/world.h"

namespace activities {

class collideToCrab;

/// The screen's one manager: lets a coin or a bit of junk fall every second and moves the crab
/// along with the finger once the child has grabbed it.
class grabCoinsScript : public engine::Script<grabCoinsScript> {
public:
    /// The pointer's world position in the frame that moved the crab last.
    engine::Vec3 mousePosOffset;
    engine::Ref<engine::PolygonCollider2D> col;
    /// The junk pictures; a falling bit of junk shows one of the first six.
    std::vector<const engine::Sprite*> sprtDirt;
    /// A falling coin, tagged "crabCoin", with a collider.
    engine::Template prefbCoin;
    /// A falling bit of junk, tagged "crabDirt", with a collider and a sprite renderer.
    engine::Template prefbDirt;
    engine::Vec2 startPsoition;
    /// The crab, from the first press on it on; never let go.
    engine::Ref<engine::GameObject> selectPieces;
    engine::Ref<collideToCrab> csCollideCrab;
    const engine::AudioClip* sndVocal = nullptr;

    grabCoinsScript() {
        bind("genRndmObj", &grabCoinsScript::genRndmObj);
        bind("startVocal", &grabCoinsScript::startVocal);
    }

    void start() override;
    void update() override;

    void genRndmObj();
    void startVocal();
};

/// The crab itself: takes the catches, keeps the score in the label "txtScore" and plays the
/// crab's idle, running and sad states and its jump.
class collideToCrab : public engine::Script<collideToCrab> {
public:
    int incrCoins = 0;
    engine::Ref<grabCoinsScript> grbCoinScript;
    const engine::AudioClip* sucessClip = nullptr;
    const engine::AudioClip* failClip = nullptr;
    const engine::AudioClip* sucessClip2 = nullptr;
    const engine::AudioClip* failClip2 = nullptr;
    /// States "idleCrabAnim", "runCrabAnim" and "sadCrabAnim".
    engine::Ref<engine::Animator> animation1;
    bool isJump = false;

    collideToCrab() { bind("idleEffect", &collideToCrab::idleEffect); }

    void start() override;
    void onContactEnter(engine::Collider2D& other) override;

    void idleEffect();
    /// Starts running only from idle, so a sad crab stays sad while it is moved.
    void runCrabEffect();
    /// A jump on the spot; none while one is running.
    void jumpCrab();

private:
    void updateScore();
};

}  // namespace activities
