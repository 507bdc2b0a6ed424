// Buttons and sliders: the widgets a child presses and drags.
#pragma once

#include "platform/engine/ui_events.h"
#include "platform/engine/ui_graphics.h"
#include "platform/engine/ui_rect.h"

namespace engine {

/// The colour a button multiplies into its target graphic in each state, times
/// `colorMultiplier`, reached over `fadeDuration` seconds after a change of state.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

/// A pressable widget. A click fires on release over the same button, unless an enclosing
/// scroll view took the gesture as a drag. States, first match wins: disabled (not
/// interactable), pressed (pressed here and the pointer is over it), selected (the last widget
/// pressed, until the pointer goes down elsewhere), highlighted (the pointer is over it), normal.
class Button : public ComponentOf<Button>, public PointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    /// The graphic the state colours tint; empty means the graphic on the button's own object.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    UIEvent<> onClick;

    State state() const;
    /// The graphic the state colours go to, or null.
    Graphic* target() const;

    bool handlesPress() const override { return true; }
    void pointerClick(const PointerEvent& e) override;

    /// Frame step of the UI system: the pointer's relation to this button, then the colour fade
    /// by `dt` seconds.
    void updateState(float dt, bool pointerInside, bool pressedHere, bool selected);

protected:
    void onEnabledChanged() override;

private:
    // Runtime state, which copies start without.
    struct Live {
        Live() = default;
        Live(const Live&) : Live() {}
        Live& operator=(const Live&) { return *this; }
        bool inside = false, pressed = false, selected = false;
        bool colored = false;
        Color from, to, current;
        float elapsed = 0;
    };
    Live live_;
};

/// A value between `minValue` and `maxValue` shown by a fill and a handle and set by pressing
/// and dragging along the slider. Changing the range does not re-clamp the value until it is
/// next set.
class Slider : public ComponentOf<Slider>, public PointerHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, TopToBottom, BottomToTop };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    /// Stretched from the start of its parent's rectangle to the value.
    Ref<RectTransform> fillRect;
    /// Moved along its parent's rectangle to the value; presses map through that rectangle.
    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    /// Clamps (and rounds with `wholeNumbers`); fires `onValueChanged` only when the stored value
    /// changes.
    void setValue(float v);
    /// Same as setValue without firing.
    void setValueWithoutNotify(float v);
    /// The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(lerp(minValue, maxValue, t)); }
    /// Moves the fill and the handle to the value; the UI system also does this every frame.
    void updateVisuals();

    bool handlesPress() const override { return true; }
    bool handlesDrag() const override { return true; }
    bool usesDragThreshold() const override { return false; }
    void pointerDown(const PointerEvent& e) override;
    void drag(const PointerEvent& e) override;

private:
    float clampValue(float v) const;
    void setFromPointer(Vec2 canvasPoint);
    float value_ = 0;
};

}  // namespace engine
