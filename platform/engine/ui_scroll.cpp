#include "platform/engine/ui_scroll.h"

#include <cmath>

#include "platform/engine/engine.h"

namespace engine {

namespace {

// A critically damped spring towards `target` that takes about `smoothTime` seconds; it never
// overshoots the target.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

// Pulling content past an end moves it less and less, and never more than the view's size.
float rubberBand(float overshoot, float viewSize) {
    if (viewSize <= 0) return 0;
    float pull = (1 - 1 / (std::abs(overshoot) * 0.55f / viewSize + 1)) * viewSize;
    return overshoot < 0 ? -pull : pull;
}

// A glide slower than this (canvas pixels per second) has ended.
constexpr float kRestSpeed = 1;
// An elastic return this close to its end (canvas pixels) has arrived.
constexpr float kRestDistance = 0.01f;
// Offsets this close to an end read as exactly that end.
constexpr float kEndSnap = 1e-3f;

}  // namespace

float ScrollRect::Geometry::overshoot(float offset) const {
    float lowest = -std::max(range(), 0.f);
    if (offset > 0) return offset;
    if (offset < lowest) return offset - lowest;
    return 0;
}

std::optional<ScrollRect::Geometry> ScrollRect::geometry() const {
    RectTransform* c = content.get();
    if (!c || !c->transform().parent()) return std::nullopt;
    Vec2 screen = engine().screenSize();
    auto parentFrame = frameOf(*c->transform().parent(), screen);
    const GameObject& viewObj = viewport ? viewport->gameObject() : gameObject();
    auto viewFrame = frameOf(viewObj, screen);
    if (!parentFrame || !viewFrame || std::abs(parentFrame->toCanvas.d) < 1e-6f)
        return std::nullopt;
    UIFrame cf = placeFrame(*parentFrame, c, c->transform());
    Geometry g;
    g.viewTop = viewFrame->toCanvas.apply(viewFrame->rect.min()).y;
    g.viewHeight = viewFrame->rect.h * viewFrame->toCanvas.d;
    g.contentTop = cf.toCanvas.apply(cf.rect.min()).y;
    g.contentHeight = cf.rect.h * cf.toCanvas.d;
    g.parentScale = parentFrame->toCanvas.d;
    return g;
}

void ScrollRect::setOffset(const Geometry& g, float offset) {
    content->anchoredPosition.y += (offset - g.offset()) / g.parentScale;
}

float ScrollRect::verticalNormalizedPosition() const {
    auto g = geometry();
    if (!g || g->range() <= kEndSnap) return 1;
    float offset = g->offset();
    if (std::abs(offset) < kEndSnap) return 1;
    if (std::abs(offset + g->range()) < kEndSnap) return 0;
    return 1 + offset / g->range();
}

void ScrollRect::setVerticalNormalizedPosition(float position) {
    auto g = geometry();
    if (!g || g->range() <= kEndSnap) return;
    setOffset(*g, (position - 1) * g->range());
}

Rect ScrollRect::viewportRect() const {
    const GameObject& viewObj = viewport ? viewport->gameObject() : gameObject();
    auto f = frameOf(viewObj, engine().screenSize());
    return f ? f->canvasBounds() : Rect{};
}

void ScrollRect::initializeDrag(const PointerEvent&) {
    stopMovement();
}

void ScrollRect::beginDrag(const PointerEvent& e) {
    auto g = geometry();
    if (!g) return;
    live_.dragging = true;
    live_.pointerStart = e.position.y;
    live_.offsetStart = live_.prevOffset = g->offset();
}

void ScrollRect::drag(const PointerEvent& e) {
    auto g = geometry();
    if (!live_.dragging || !g) return;
    float offset = live_.offsetStart + (e.position.y - live_.pointerStart);
    if (float over = g->overshoot(offset); over != 0)
        offset = offset - over + rubberBand(over, g->viewHeight);
    setOffset(*g, offset);
}

void ScrollRect::endDrag(const PointerEvent&) {
    live_.dragging = false;
}

void ScrollRect::step(float dt) {
    if (dt <= 0) return;
    auto g = geometry();
    if (!g) {
        live_.velocity = 0;
        return;
    }
    float offset = g->offset();
    float& v = live_.velocity;
    if (live_.dragging) {
        // Smoothed, so that one uneven frame at the end of a flick does not decide its speed.
        v = inertia ? lerp(v, (offset - live_.prevOffset) / dt, std::min(1.f, dt * 10)) : 0;
    } else if (float over = g->overshoot(offset); over != 0) {
        float end = offset - over;
        if (elasticity <= 0) {
            offset = end;
            v = 0;
        } else {
            // The spring's own speed, slow or not, until it arrives: a scroll view reads as
            // standing still only when it does.
            offset = smoothDamp(offset, end, v, elasticity, dt);
            if (std::abs(offset - end) < kRestDistance) {
                offset = end;
                v = 0;
            }
        }
        setOffset(*g, offset);
    } else if (v != 0) {
        v = inertia ? v * std::pow(decelerationRate, dt) : 0;
        if (std::abs(v) < kRestSpeed) v = 0;
        offset += v * dt;
        setOffset(*g, offset);
    }
    live_.prevOffset = offset;
}

}  // namespace engine
