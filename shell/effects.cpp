/*
 * Gives the activities their shared visual motion: particles, tweens, drifting and spinning
 * objects, a camera fit and a clock label. The particle calls end in showCustomParticle, which
 * copies a template into the world and places it; the tween helpers hold no state and reach the
 * tweens through the transform's own object. The moving scripts draw a random speed, then advance
 * by speed times frame time, so their pace does not depend on the frame rate.
 */
#include "shell/effects.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/engine.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui.h"
#include "platform/services/services.h"
#include "shell/keep_alive.h"

namespace shell {

ParticleHelperCS* ParticleHelperCS::instance = nullptr;

void ParticleHelperCS::awake() {
    keepAliveSingleInstance(instance, *this);
}
void ParticleHelperCS::onDestroy() {
    releaseSingleInstance(instance, *this);
}

void ParticleHelperCS::showEventParticle(engine::Vec3 position) {
    showCustomParticle(eventParticle, position);
}

void ParticleHelperCS::showFullScreenParticle() {
    showCustomParticle(fullScreenParticle, {0, 0, 0});
}

void ParticleHelperCS::showCustomParticle(const engine::Template& particle, engine::Vec3 position) {
    // The copy belongs to the current screen; the template removes itself when it is done.
    engine::GameObject& copy = world().instantiate(particle);
    copy.transform().setPosition(position);
}

void AnimHelperCS::scaleAnim(engine::Transform& transform, engine::Vec3 scale, float time) {
    transform.gameObject().engine().tweens().scale(transform, scale, time);
}

void AnimHelperCS::rotateAnim(engine::Transform& transform, engine::Vec3 rotation, float time) {
    transform.gameObject().engine().tweens().rotate(transform, rotation, time);
}

void AnimHelperCS::moveAnim(engine::Transform& transform, engine::Vec3 position, float time) {
    transform.gameObject().engine().tweens().move(transform, position, time);
}

// Fixes both ends of the path once: a start at (-4, 1) mirrors to (4, -1). The start must lie on
// the side the drift comes from, since LeftToRight from x = 4 would give an end at -4, already
// passed in the first frame. With manualPositon set, the preset start is kept, and the first
// crossing begins wherever the object was placed.
void MoveAnimation::start() {
    if (!manualPositon) currentPosition = transform().position();
    endPosition = {-currentPosition.x, -currentPosition.y, -currentPosition.z};
    drawSpeed();
}

// Writes just the axis that movePostion names; the other speed keeps its value, 0 unless set from
// outside.
void MoveAnimation::drawSpeed() {
    speed = engine().random().range(minSpeed, maxSpeed);
    OppositeSpeed = speed * 0.25f;
    switch (movePostion) {
        case MovePostion::LeftToRight:
            speedX = speed;
            break;
        case MovePostion::RightToLeft:
            speedX = -speed;
            break;
        case MovePostion::BottomToTop:
            speedY = speed;
            break;
        case MovePostion::TopToBottom:
            speedY = -speed;
            break;
    }
}

bool MoveAnimation::atEnd() const {
    engine::Vec3 p = transform().position();
    switch (movePostion) {
        case MovePostion::LeftToRight:
            return p.x >= endPosition.x;
        case MovePostion::RightToLeft:
            return p.x <= endPosition.x;
        case MovePostion::BottomToTop:
            return p.y >= endPosition.y;
        case MovePostion::TopToBottom:
            return p.y <= endPosition.y;
    }
    return false;
}

void MoveAnimation::update() {
    if (atEnd()) {
        if (DestoryifOutside) {
            world().destroy(gameObject());
            return;
        }
        drawSpeed();
        transform().setPosition(currentPosition);
    }
    // The step is along the object's own axes: turned by its world rotation, not scaled.
    float dt = engine().time().deltaTime();
    // At a rotation of 90 degrees the cosine is 0 and the sine 1, so a dx of 0.1 becomes a step of
    // 0.1 in y.
    float r = transform().worldRotationZ() * engine::kDegToRad;
    float dx = speedX * dt, dy = speedY * dt;
    engine::Vec3 p = transform().position();
    p.x += dx * std::cos(r) - dy * std::sin(r);
    p.y += dx * std::sin(r) + dy * std::cos(r);
    transform().setPosition(p);
}

void RotateAnimation::start() {
    RotatePerSecond = engine().random().range(minRotationSpeed, maxRotationSpeed);
    if (rotationDirection == RotationDirection::Right) RotatePerSecond = -RotatePerSecond;
}

void RotateAnimation::update() {
    transform().localEulerAngles.z += RotatePerSecond * engine().time().deltaTime();
}

// With a 20 by 10 backdrop s is 2 and half is 5. A screen of aspect 2.5 is wider, so the height
// decides and the result is 5; at aspect 1 the width decides and (2 / 1) * 5 gives 10, whose
// visible half width of 10 matches the backdrop's.
float CameraScript::fitSize(float a, engine::Vec2 backdrop) {
    float s = backdrop.y > 0 ? backdrop.x / backdrop.y : 1;
    float half = backdrop.y * 0.5f;
    return a >= s ? half : (s / a) * half;
}

void CameraScript::start() {
    engine::Camera* cam = engine::Camera::main(world());
    if (!cam || !CanvasSize) return;
    engine::Vec2 screen = engine().input().screenSize();
    float a = screen.y > 0 ? screen.x / screen.y : 1;
    engine::Rect b = CanvasSize->bounds();
    cam->orthographicSize = fitSize(a, {b.w, b.h});
}

std::string TimePanel::format(int hour, int minute) {
    char buf[8];
    // Hour 7 and minute 5 give "07:05"; five characters and the terminator fit the buffer, and
    // snprintf cuts longer text short instead of running past the end.
    std::snprintf(buf, sizeof buf, "%02d:%02d", hour, minute);
    return buf;
}

void TimePanel::update() {
    services::LocalTime now = services::current().clock->now();
    std::string text = format(now.hour, now.minute);
    if (Timer) {
        Timer->text = text;
    } else if (TimerGui) {
        TimerGui->text = text;
    }
}

}  // namespace shell
