#include "activities/common/fish/shadow_match_fish.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/tween.h"
#include "shell/services.h"

namespace activities {

FishGame* FishGame::current = nullptr;

void ShadowMatchFish::setIndex(int index) {
    selectedIndex = index;
    setSprite();
}

void ShadowMatchFish::setSprite() {
    if (!sR) return;
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(FishImg.size())) {
        engine().log().error("ShadowMatchFish: no sprite for fish " +
                             std::to_string(selectedIndex));
        return;
    }
    sR->sprite = FishImg[static_cast<size_t>(selectedIndex)];
    sR->color = {0, 0, 0, 0.5f};
}

void ShadowMatchFish::playAnimation() {
    resetCollider();
    if (animCtrl) animCtrl->setEnabled(true);
    if (sR) sR->color = engine::Color::white();
    if (animCtrl) animCtrl->play("FishAnim " + std::to_string(selectedIndex));
}

void ShadowMatchFish::playAnimEmoji(int index) {
    selectedIndex = index + 1;
    if (sR) sR->color = engine::Color::white();
    if (animCtrl) animCtrl->play("EmojiAnim " + std::to_string(selectedIndex));
}

void ShadowMatchFish::resetCollider() {
    if (c && sR && sR->sprite) c->size = sR->sprite->size();
}

void ShadowMatchFish::GoToPlace(engine::Vec2 place) {
    isTouchDisabled = true;
    engine().tweens().move(gameObject(), {place.x, place.y, 0}, 1).onComplete([this] {
        isTouchDisabled = false;
    });
}

void ShadowMatchFish::HideAnim() {
    engine().tweens().scale(gameObject(), 0, 1).onComplete([] {
        if (FishGame::current) FishGame::current->SpawnMatchObject();
    });
}

void ShadowMatchFish::HideAnim2() {
    engine().tweens().scale(gameObject(), 0, 0.5f).onComplete([] {
        if (FishGame::current) FishGame::current->SpawnShadowObject();
    });
}

void ShadowMatchFish::update() {
    if (ObjectType != kDraggedCopy) return;
    engine::Input& in = engine().input();
    // A release over a button, or after the gate closed behind the last match, still lets go:
    // a copy left behind would keep its fish off the belt for good.
    if (in.pointerUp()) {
        if (FishGame::current) FishGame::current->resetDummy();
        return;
    }
    if (shell::checkBackTouch() || !in.pointerHeld()) return;
    followPointer();
}

void ShadowMatchFish::onPointerDown() {
    if (shell::checkBackTouch()) return;
    if (ObjectType == kSwimming) {
        if (FishGame* game = FishGame::current) {
            game->setPickedObject(gameObject());
            game->CreateDummy();
        }
        return;
    }
    if (ObjectType != kDraggable || isTouchDisabled || isTouched) return;
    isTouched = true;
    // A generous drop area while the fish is held: the finger covers the fish.
    if (c) c->size = {1.5f, 1.5f};
    currentPosition = transform().position();
}

void ShadowMatchFish::onPointerDrag() {
    if (shell::checkBackTouch()) return;
    if (ObjectType != kDraggable || isTouchDisabled || !isTouched) return;
    followPointer();
}

void ShadowMatchFish::followPointer() {
    engine::Camera* camera = engine::Camera::main(world());
    if (!camera) return;
    engine::Input& in = engine().input();
    engine::Vec3 p = camera->screenToWorld(in.pointerPosition(), in.screenSize());
    transform().setPosition({p.x, p.y, 0});
}

void ShadowMatchFish::onPointerUp() {
    // A release over a button, or while the gate is closed, still ends the hold: left where it
    // was, the fish would wait held by no finger, away from every place of the game.
    if (ObjectType != kDraggable || isTouchDisabled || !isTouched) return;
    resetCollider();
    isTouchDisabled = true;
    isTouched = false;
    engine().log().info("Mouse Up");
    shell::playToolBackToPlaceSounds();
    // A matched fish has gone at the end of this frame; it has no way back to fly.
    if (gameObject().destroyed()) return;
    engine().tweens().move(gameObject(), currentPosition, 0.5f).onComplete([this] {
        isTouchDisabled = false;
    });
}

void ShadowMatchFish::dropTest(engine::Collider2D& other) {
    engine().log().info("collision");
    if (ObjectType == kDraggedCopy) {
        dropCopyTest(other);
        return;
    }
    // Only the fish in the child's hand is dropped: a tap elsewhere while a fish flies past its
    // shadow is no match.
    if (ObjectType != kDraggable || !isTouched || !engine().input().pointerUp()) return;
    ShadowMatchFish* shadow = other.gameObject().getComponent<ShadowMatchFish>();
    if (!shadow || shadow->selectedIndex != selectedIndex) return;
    FishGame* game = FishGame::current;

    shadow->playAnimation();
    shadow->ObjectType = kMatched;
    shadow->HideAnim();
    if (game) game->playFishSound();
    if (game) shell::showCustomParticle(game->particleBubble(), shadow->transform().position());
    shell::hideHandHint();
    world().destroy(gameObject());
}

void ShadowMatchFish::dropCopyTest(engine::Collider2D& other) {
    if (!engine().input().pointerUp() || gameObject().destroyed()) return;
    ShadowMatchFish* shadow = other.gameObject().getComponent<ShadowMatchFish>();
    // Only a shadow still waiting: the one shrinking away after its match is no target, or a
    // second drop of the same fish would bring two shadows after it.
    if (!shadow || shadow->ObjectType != kShadow || shadow->selectedIndex != selectedIndex) return;
    FishGame* game = FishGame::current;
    engine::Vec3 at = shadow->transform().position();

    shadow->playAnimation();
    shadow->ObjectType = kMatched;
    shadow->HideAnim2();
    if (game) game->playFishSound();
    if (game) shell::showCustomParticle(game->particleBubble(), at);
    shell::hideHandHint();
    if (game) game->setSprite(0);
    shell::showEventParticle(at);
    world().destroy(gameObject());
}

}  // namespace activities
