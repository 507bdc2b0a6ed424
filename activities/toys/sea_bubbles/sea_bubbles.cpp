/*
 * Runs a stream of bubbles that rise, pop when tapped and release the creature inside. The
 * manager's routine keeps instantiating the bubble template; each copy picks its picture and speed
 * in start, places itself below the view and climbs in update until it is past the top. A tap
 * stops the climb, hides the film and, half a second later, lets a tween carry the creature away.
 * From then on the tween's completion, not update, destroys the object.
 */
#include "activities/toys/sea_bubbles/sea_bubbles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/engine/tween.h"
#include "shell/services.h"

namespace activities {

using engine::Vec3;

// ---- SeaBubbleGameManagerCS ----

SeaBubbleGameManagerCS* SeaBubbleGameManagerCS::instance = nullptr;

void SeaBubbleGameManagerCS::awake() {
    instance = this;
}

void SeaBubbleGameManagerCS::onDestroy() {
    // A newer manager may have registered itself already, so the pointer is cleared only by its
    // current holder.
    if (instance == this) instance = nullptr;
}

void SeaBubbleGameManagerCS::start() {
    invoke("HintSound", 1);
    startRoutine(spawnBubbles());
}

void SeaBubbleGameManagerCS::HintSound() {
    shell::playSound(HintClip);
}

engine::Routine SeaBubbleGameManagerCS::spawnBubbles() {
    if (!balloonFab) {
        engine().log().error("SeaBubbleGameManagerCS: the screen gives no bubble template");
        co_return;
    }
    while (true) {
        world().instantiate(balloonFab);
        co_await engine::seconds(engine().random().range(1.f, 1.8f));
    }
}

// ---- SeaBubbleCS ----

void SeaBubbleCS::start() {
    speed = engine().random().range(1.f, 2.f);
    selectedIndex = engine().random().range(0, static_cast<int>(FishImg.size()));
    SetSprite();
    playAnimation();

    // Without a camera (a world built by hand) the bounds are the reference camera's.
    engine::Camera* camera = engine::Camera::main(world());
    float h = camera ? camera->orthographicSize : 6.4f;
    // The area is half as wide as it is tall: an h of 6.4 gives x from -3.2 to 3.2.
    minX = -0.5f * h;
    maxX = 0.5f * h;
    minY = -h;
    maxY = h;

    auto* own = gameObject().getComponent<engine::SpriteRenderer>();
    float w = own && own->sprite ? own->sprite->size().x : 0;
    float x = engine().random().range(minX + w / 2, maxX - w / 2);
    transform().setPosition({x, minY - 3, 0});
}

void SeaBubbleCS::update() {
    if (!UpdateRun) return;
    // The rise is along the bubble's own up, turned with it.
    float step = speed * engine().time().deltaTime();
    float r = transform().worldRotationZ() * engine::kDegToRad;
    Vec3 p = transform().position();
    p.x -= step * std::sin(r);
    p.y += step * std::cos(r);
    transform().setPosition(p);
    if (p.y > maxY + 3) world().destroy(gameObject());
}

void SeaBubbleCS::onPointerDown() {
    if (shell::checkBackTouch()) return;
    shell::showCustomParticle(bubbleParticlePrefab, transform().position());

    const int count = static_cast<int>(fishsound.size());
    // With ten sounds the pop is one of 6 to 9 and the voice one of 0 to 5; fewer than seven leave
    // no entry 6.
    if (count >= 7) {
        auto& random = engine().random();
        shell::playSound(fishsound[static_cast<size_t>(random.range(6, count))]);
        shell::playSound(fishsound[static_cast<size_t>(random.range(0, count - 4))]);
    } else {
        engine().log().error("SeaBubbleCS: a pop needs at least 7 sounds");
    }

    // The position must hold still until goOutside reads it, and the disabled collider keeps a
    // second tap from popping the bubble again.
    UpdateRun = false;
    if (auto* own = gameObject().getComponent<engine::SpriteRenderer>()) own->setEnabled(false);
    if (auto* circle = gameObject().getComponent<engine::CircleCollider2D>())
        circle->setEnabled(false);
    invoke("goOutside", 0.5f);
}

void SeaBubbleCS::SetSprite() {
    if (!sR || FishImg.empty()) return;
    const engine::Sprite* picture = FishImg[static_cast<size_t>(selectedIndex)];
    sR->sprite = picture;
    if (!picture) return;
    // The longer side becomes 1.7 units whatever the picture's size: 3.4 by 2 is scaled by 0.5.
    float m = std::max(picture->size().x, picture->size().y);
    sR->transform().localScale = {1.7f / m, 1.7f / m, 0};
}

void SeaBubbleCS::playAnimation() {
    if (animCtrl) animCtrl->play("FishAnim " + std::to_string(selectedIndex));
}

void SeaBubbleCS::goOutside() {
    Vec3 p = transform().position();
    float x = p.x, y = p.y;
    Vec3 target;
    // The diagonal x = y helps choose the way out: (-1, -3) leaves right to (6, -3), (2, 3) left
    // to (-5, 3), while (2, 1) drops to (2, -13).
    if (x < 0 && x > y) {
        target = {x + 7, y, 0};
    } else if (x > 0 && x < y) {
        target = {x - 7, y, 0};
    } else if (y < 0) {
        target = {x, y + 14, 0};
    } else if (y > 0) {
        target = {x, y - 14, 0};
    } else {
        return;
    }
    // The creatures are drawn facing right; one that leaves to the left turns round first.
    if (sR && target.x < x) sR->flipX = true;
    engine().tweens().move(gameObject(), target, 2).onComplete([this] {
        world().destroy(gameObject());
    });
}

}  // namespace activities
