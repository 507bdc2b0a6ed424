/*
 * Works out where a UI object stands on its canvas. The canvas supplies a root rectangle from the
 * screen size; frameOf climbs from the object to its outermost canvas, then runs placeFrame once
 * per level on the way down, each result serving as the parent of the next. Rectangles stay
 * unscaled, while scales and turns collect in toCanvas. The chain is recomputed on every call, so
 * rect, localRect and setSize see the anchors as they are at that moment.
 */
#include "platform/engine/ui_rect.h"

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace engine {

// The smaller ratio decides: a 1080 × 2400 screen gives min(1, 1.25) = 1, and sizeFor then returns
// 1080 × 2400. The fallback of 1 for an empty screen keeps the division in rootSize defined.
float Canvas::scaleFactor(Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return 1;
    return std::min(screen.x / kReferenceResolution.x, screen.y / kReferenceResolution.y);
}

Vec2 Canvas::sizeFor(Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return kReferenceResolution;
    return screen / scaleFactor(screen);
}

Vec2 Canvas::rootSize(Vec2 screen) const {
    Vec2 size = sizeFor(screen);
    // The inset counts in screen pixels, hence the division: at scale 0.5 a strip of 50 adds 100
    // canvas pixels.
    if (coversBottomInset) size.y += engine().bottomInset() / scaleFactor(screen);
    return size;
}

void Canvas::onAttach() {
    engine().ui().addCanvas(*this);
}
void Canvas::onDetach() {
    engine().ui().removeCanvas(*this);
}

Rect UIFrame::canvasBounds() const {
    Vec2 c[4] = {toCanvas.apply({rect.x, rect.y}), toCanvas.apply({rect.x + rect.w, rect.y}),
                 toCanvas.apply({rect.x, rect.y + rect.h}),
                 toCanvas.apply({rect.x + rect.w, rect.y + rect.h})};
    float minX = c[0].x, maxX = minX, minY = c[0].y, maxY = minY;
    // A turn or a negative scale can make any corner the extreme one, so all four are compared.
    for (Vec2 p : c) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool UIFrame::contains(Vec2 canvasPoint) const {
    // An object scaled to zero has no inverse map to bring the point back with, so it is ruled out
    // first.
    if (rect.w <= 0 || rect.h <= 0 || std::abs(toCanvas.determinant()) < 1e-12f) return false;
    return rect.contains(toCanvas.inverse().apply(canvasPoint));
}

namespace {
struct Placement {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};
}  // namespace

UIFrame placeFrame(const UIFrame& parent, const RectTransform* rt, const Transform& transform) {
    Placement r =
        rt ? Placement{rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta}
           : Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}};
    const Rect& p = parent.rect;
    Vec2 lo{p.x + r.anchorMin.x * p.w, p.y + r.anchorMin.y * p.h};
    Vec2 hi{p.x + r.anchorMax.x * p.w, p.y + r.anchorMax.y * p.h};
    // With anchors 0 and 1 in a parent 1080 wide, a sizeDelta.x of -40 gives a width of 1040; a
    // centred pivot then stands at 540 and the left edge at 20.
    Vec2 size = hi - lo + r.sizeDelta;
    Vec2 pivotPoint{lerp(lo.x, hi.x, r.pivot.x) + r.anchoredPosition.x,
                    lerp(lo.y, hi.y, r.pivot.y) + r.anchoredPosition.y};
    UIFrame f;
    f.rect = {pivotPoint.x - r.pivot.x * size.x, pivotPoint.y - r.pivot.y * size.y, size.x, size.y};
    // Same squash for turns about x and y as world objects; z turns are counter-clockwise on
    // screen, which is a negative angle with y pointing down.
    const Vec3& s = transform.localScale;
    const Vec3& e = transform.localEulerAngles;
    Vec2 scale{s.x * std::cos(e.y * kDegToRad), s.y * std::cos(e.x * kDegToRad)};
    Affine local =
        Affine::trs(pivotPoint, -e.z, scale) * Affine{1, 0, 0, 1, -pivotPoint.x, -pivotPoint.y};
    f.toCanvas = parent.toCanvas * local;
    return f;
}

Canvas* canvasOf(const GameObject& obj) {
    Canvas* outer = nullptr;
    // The climb goes on after a match, so a higher canvas replaces a nested one.
    for (const GameObject* o = &obj; o; o = o->transform().parent())
        if (Canvas* c = o->getComponent<Canvas>()) outer = c;
    return outer;
}

std::optional<UIFrame> frameOf(const GameObject& obj, Vec2 screen) {
    Canvas* canvas = canvasOf(obj);
    if (!canvas) return std::nullopt;
    std::vector<const GameObject*> chain;
    // The canvas object stays out of the chain, which is why its own transform has no effect; for
    // the canvas object itself the chain is empty and the root frame is returned.
    for (const GameObject* o = &obj; o != &canvas->gameObject(); o = o->transform().parent())
        chain.push_back(o);
    Vec2 size = canvas->rootSize(screen);
    UIFrame f{{0, 0, size.x, size.y}, {}};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        f = placeFrame(f, (*it)->getComponent<RectTransform>(), (*it)->transform());
    return f;
}

Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

void RectTransform::place(Vec2 anchor, Vec2 size, Vec2 position) {
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    anchoredPosition = position;
}

void RectTransform::stretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-(left + right), -(top + bottom)};
    // Cancels the pivot's share of the size change: margins 10 and 30 with pivot 0.5 give -10, so
    // in a parent 100 wide the pivot is at 40, the width is 60 and the left edge is at 10.
    anchoredPosition = {left - pivot.x * (left + right), top - pivot.y * (top + bottom)};
}

void RectTransform::setSize(Vec2 size) {
    Vec2 parentSize;
    if (GameObject* p = transform().parent()) {
        if (auto f = frameOf(*p, engine().screenSize())) parentSize = {f->rect.w, f->rect.h};
    }
    // Solves placeFrame's size formula for sizeDelta: a width of 400 with anchors 0 and 1 in a
    // 1080 parent stores -680. Later changes to the anchors or the parent change the size again.
    sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * parentSize.x,
                 size.y - (anchorMax.y - anchorMin.y) * parentSize.y};
}

Rect RectTransform::rect() const {
    auto f = frameOf(gameObject(), engine().screenSize());
    return f ? f->canvasBounds() : Rect{};
}

Rect RectTransform::localRect() const {
    auto f = frameOf(gameObject(), engine().screenSize());
    return f ? f->rect : Rect{};
}

}  // namespace engine
