/*
 * Drops a coin or a bit of junk from above once a second, for a crab that the player slides
 * sideways to catch them. One script spawns the objects and moves the crab; the other answers
 * contacts, keeps the score and plays the crab's states. The first finds the second by type at
 * start and asks it for idle and running. A caught object is hidden and its collider switched off,
 * but it is destroyed later, when the tween that carries it down completes.
 */
#include "activities/toys/crab_coins/crab_coins.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/physics.h"
#include "platform/engine/render.h"
#include "platform/engine/tween.h"
#include "shell/services.h"

namespace activities {

using engine::GameObject;
using engine::Vec3;

namespace {

Vec3 pointerWorld(engine::Engine& engine) {
    const engine::Input& in = engine.input();
    engine::Camera* cam = engine::Camera::main(engine.world());
    if (!cam) return Vec3(in.pointerPosition());
    return cam->screenToWorld(in.pointerPosition(), in.screenSize());
}

}  // namespace

// ---- grabCoinsScript ----

void grabCoinsScript::start() {
    invokeRepeating("genRndmObj", 2, 1);
    csCollideCrab = world().findObjectOfType<collideToCrab>();
    if (csCollideCrab) csCollideCrab->idleEffect();
    invoke("startVocal", 0.2f);
}

void grabCoinsScript::startVocal() {
    shell::playSound(sndVocal);
}

void grabCoinsScript::genRndmObj() {
    auto& random = engine().random();
    // The upper bound is left out, so this gives 1 for junk or 2 for a coin.
    int kind = random.range(1, 3);
    float x = random.range(-2.48f, 2.5f);
    const engine::Template& pick = kind == 1 ? prefbDirt : prefbCoin;
    if (!pick) {
        engine().log().error("grabCoinsScript: the screen gives no falling object template");
        return;
    }
    GameObject& copy = world().instantiate(pick);
    copy.transform().setPosition({x, 8.17f, 0});
    copy.transform().localEulerAngles = {0, 0, 0};
    if (kind == 1) {
        int r = random.range(0, 6);
        auto* sr = copy.getComponent<engine::SpriteRenderer>();
        // If the list is too short for r, the junk still falls, with the picture its template gave
        // it.
        if (sr && r < static_cast<int>(sprtDirt.size()))
            sr->sprite = sprtDirt[static_cast<size_t>(r)];
        else
            engine().log().error("grabCoinsScript: a bit of junk needs six pictures");
    }
    engine::Ref<GameObject> falling = &copy;
    // The fall takes 8 seconds, so at one drop a second about eight objects are on their way at
    // once. The Ref is tested at the end because the object may be gone by then.
    engine().tweens().move(copy, {x, -10.35f, 0}, 8).onComplete([falling] {
        if (falling) falling->world().destroy(*falling, 1);
    });
}

void grabCoinsScript::update() {
    if (shell::checkBackTouch()) return;
    const engine::Input& in = engine().input();
    if (in.pointerDown()) {
        engine::Collider2D* hit = engine().physics().overlapPoint(pointerWorld(engine()).xy());
        if (hit && hit->gameObject().name == "crab") {
            startPsoition = hit->gameObject().transform().position().xy();
            selectPieces = &hit->gameObject();
        }
    }
    if (in.pointerUp() && csCollideCrab) csCollideCrab->idleEffect();
    if (!selectPieces) return;
    mousePosOffset = pointerWorld(engine());
    float x = mousePosOffset.x;
    // Outside this range the crab keeps its last place and is not moved to the edge: a pointer
    // that skips from 2 to 3 leaves it at 2.
    if (x >= -2.6f && x <= 2.73f) {
        engine::Transform& crab = selectPieces->transform();
        crab.setPosition({x, crab.position().y, 0});
        if (csCollideCrab) csCollideCrab->runCrabEffect();
    }
}

// ---- collideToCrab ----

void collideToCrab::start() {
    animation1 = gameObject().getComponent<engine::Animator>();
}

void collideToCrab::idleEffect() {
    if (animation1) animation1->play("idleCrabAnim");
}

void collideToCrab::runCrabEffect() {
    // Runs on each frame that moves the crab, so it acts from idle alone: a run under way is not
    // restarted and the sad state is not cut short.
    if (animation1 && animation1->currentState() == "idleCrabAnim") animation1->play("runCrabAnim");
}

void collideToCrab::jumpCrab() {
    // The landing point is the position at the start of the jump, so a second jump begun in
    // mid-air would leave the crab too high. A coin caught meanwhile still counts.
    if (isJump) return;
    isJump = true;
    auto& tw = engine().tweens();
    Vec3 p = transform().position();
    tw.sequence(this).append(tw.jump(gameObject(), {p.x, p.y, 0}, 1, 1, 1)).onComplete([this] {
        isJump = false;
    });
}

void collideToCrab::onContactEnter(engine::Collider2D& other) {
    if (shell::checkBackTouch()) return;
    GameObject& caught = other.gameObject();
    caught.transform().localScale = {0, 0, 0};
    auto& random = engine().random();
    if (caught.tag == "crabDirt") {
        shell::playSound(failClip);
        if (random.range(0, 2) == 1) shell::playSound(failClip2);
        if (animation1) animation1->play("sadCrabAnim");
        invoke("idleEffect", 3);
        // There is no lower limit: junk caught at 0 gives -1.
        incrCoins -= 1;
        updateScore();
        other.setEnabled(false);
    } else if (caught.tag == "crabCoin") {
        shell::playSound(sucessClip);
        if (random.range(0, 2) == 0) shell::playSound(sucessClip2);
        idleEffect();
        jumpCrab();
        incrCoins += 1;
        updateScore();
        other.setEnabled(false);
        engine().log().info("incrCoins" + std::to_string(incrCoins));
    }
}

void collideToCrab::updateScore() {
    if (auto* label = world().findInScreen<engine::WorldText>("txtScore"))
        label->text = std::to_string(incrCoins);
}

}  // namespace activities
