/*
 * Turns pointer input into button colours and clicks, and into slider values. A button is told its
 * pointer relation through updateState, derives one state from it and fades its graphic towards
 * that state's colour. A slider maps a press or drag to a fraction of its track and sends it
 * through setValue, which clamps, stores, moves the fill and handle, and then notifies.
 */
#include "platform/engine/ui_widgets.h"

#include "platform/engine/engine.h"

namespace engine {

// ---- Button ----

Button::State Button::state() const {
    if (!interactable) return State::Disabled;
    // Both are needed: when a held press slides off the button, it falls through to Selected or
    // Normal.
    if (live_.pressed && live_.inside) return State::Pressed;
    if (live_.selected) return State::Selected;
    if (live_.inside) return State::Highlighted;
    return State::Normal;
}

Graphic* Button::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject().getComponent<Graphic>();
}

void Button::pointerClick(const PointerEvent&) {
    // Checked at the click itself, so a button switched off while held down does not fire.
    if (interactable) onClick.invoke();
}

void Button::updateState(float dt, bool pointerInside, bool pressedHere, bool selected) {
    live_.inside = pointerInside;
    live_.pressed = pressedHere;
    live_.selected = selected;
    Color c;
    switch (state()) {
        case State::Normal:
            c = colors.normalColor;
            break;
        case State::Highlighted:
            c = colors.highlightedColor;
            break;
        case State::Pressed:
            c = colors.pressedColor;
            break;
        case State::Selected:
            c = colors.selectedColor;
            break;
        case State::Disabled:
            c = colors.disabledColor;
            break;
    }
    float m = colors.colorMultiplier;
    // The multiplier scales alpha too: a disabled alpha of 0.5 with a multiplier of 2 becomes 1.
    Color goal{c.r * m, c.g * m, c.b * m, c.a * m};
    if (!live_.colored) {
        // A button that just appeared shows its state at once, as if it had always been there.
        live_.colored = true;
        live_.from = live_.to = live_.current = goal;
    } else if (goal != live_.to) {
        // Starting from the colour now shown keeps a change in mid-fade from jumping. Comparing
        // goals rather than states also starts a fade when the colour block is edited.
        live_.from = live_.current;
        live_.to = goal;
        live_.elapsed = 0;
    }
    if (live_.current != live_.to) {
        live_.elapsed += dt;
        // After 0.025 s of a 0.1 s fade, t is 0.25. A duration of zero or less finishes at once
        // instead of dividing by it.
        float t = colors.fadeDuration > 0 ? live_.elapsed / colors.fadeDuration : 1;
        live_.current = t >= 1 ? live_.to : lerp(live_.from, live_.to, t);
    }
    if (Graphic* g = target()) g->setStateColor(live_.current);
}

void Button::onEnabledChanged() {
    if (isActiveAndEnabled()) return;
    // Clearing the live state also clears `colored`, so the button snaps to its colour when
    // enabled again; white removes the tint left on the graphic.
    live_ = Live{};
    if (Graphic* g = target()) g->setStateColor(Color::white());
}

// ---- Slider ----

float Slider::clampValue(float v) const {
    // std::clamp needs ordered bounds, and a slider may have minValue above maxValue.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    float next = clampValue(v);
    if (next == value_) return;
    // Value and visuals are updated before the event, so a listener reads the new value, and one
    // that sets the same value again ends at the check above.
    value_ = next;
    updateVisuals();
    onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    updateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // The range may have changed since the value was stored: 25 in a range of 10 to 20 reads as 1.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    bool vertical = direction == Direction::TopToBottom || direction == Direction::BottomToTop;
    // Canvas y points down, so a slider that grows upwards fills from the bottom (anchor 1).
    bool reversed = direction == Direction::RightToLeft || direction == Direction::BottomToTop;
    auto setAxis = [vertical](Vec2& v, float value) { (vertical ? v.y : v.x) = value; };
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {1, 1};
        // At t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
        setAxis(fill->anchorMin, reversed ? 1 - t : 0);
        setAxis(fill->anchorMax, reversed ? 1 : t);
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {0, 0};
        handle->anchorMax = {1, 1};
        // Equal anchors on the sliding axis pin the handle to one point, so its sizeDelta alone
        // gives its length there.
        setAxis(handle->anchorMin, reversed ? 1 - t : t);
        setAxis(handle->anchorMax, reversed ? 1 - t : t);
    }
}

void Slider::setFromPointer(Vec2 canvasPoint) {
    if (!interactable) return;
    const GameObject* area = &gameObject();
    // Presses are measured along the rectangle the handle's anchors refer to, so the handle lands
    // under the pointer; the fill's parent and the slider itself are fallbacks.
    if (RectTransform* h = handleRect.get(); h && h->transform().parent()) {
        area = h->transform().parent();
    } else if (RectTransform* f = fillRect.get(); f && f->transform().parent()) {
        area = f->transform().parent();
    }
    auto frame = frameOf(*area, engine().screenSize());
    if (!frame || frame->rect.w <= 0 || frame->rect.h <= 0) return;
    Vec2 local = frame->toCanvas.inverse().apply(canvasPoint);
    const Rect& r = frame->rect;
    bool vertical = direction == Direction::TopToBottom || direction == Direction::BottomToTop;
    float t = vertical ? (local.y - r.y) / r.h : (local.x - r.x) / r.w;
    t = std::clamp(t, 0.f, 1.f);
    // A press a quarter of the way down a BottomToTop slider gives 0.25, flipped to 0.75.
    if (direction == Direction::RightToLeft || direction == Direction::BottomToTop) t = 1 - t;
    setNormalizedValue(t);
}

void Slider::pointerDown(const PointerEvent& e) {
    setFromPointer(e.position);
}
void Slider::drag(const PointerEvent& e) {
    setFromPointer(e.position);
}

}  // namespace engine
