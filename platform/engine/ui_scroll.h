// The vertical scroll view: content dragged inside a viewport, with inertia and elastic ends.
#pragma once

#include <optional>

#include "platform/engine/ui_events.h"
#include "platform/engine/ui_rect.h"

namespace engine {

/// Scrolls `content` vertically inside `viewport` (or the scroll view's own rectangle when no
/// viewport is set). Dragging moves the content with the pointer once the pointer has moved
/// past 10 canvas pixels, and a press on a button inside then clicks no more. After release the
/// content glides on, slowing by `decelerationRate` per second, and content pulled past an end
/// springs back within about `elasticity` seconds. Everything below `content` is clipped to
/// the viewport when drawn and hit, also while the scroll view is disabled (a disabled one just
/// neither drags nor moves by itself). Content that fits the viewport rests at its top.
/// Scroll views assume no turns between the canvas and the content.
class ScrollRect : public ComponentOf<ScrollRect>, public PointerHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool inertia = true;
    /// The fraction of the speed that is left after one second of gliding.
    float decelerationRate = 0.135f;
    /// Seconds an overscrolled content takes to spring back (0: at once).
    float elasticity = 0.1f;

    /// 1 with the content's top at the viewport's top, 0 with its bottom at the viewport's
    /// bottom; beyond either while overscrolled. Content that fits reads 1.
    float verticalNormalizedPosition() const;
    /// Moves the content to that position (not clamped: past 1 or 0 it overscrolls); content
    /// that fits does not move.
    void setVerticalNormalizedPosition(float position);
    /// The content's speed in canvas pixels per second, positive moving down.
    float velocity() const { return live_.velocity; }
    void stopMovement() { live_.velocity = 0; }
    bool dragging() const { return live_.dragging; }
    /// The viewport's rectangle in canvas pixels, which clips the content.
    Rect viewportRect() const;

    bool handlesDrag() const override { return true; }
    void initializeDrag(const PointerEvent& e) override;
    void beginDrag(const PointerEvent& e) override;
    void drag(const PointerEvent& e) override;
    void endDrag(const PointerEvent& e) override;

    /// Frame step of the UI system: inertia and the elastic return, and the drag's speed.
    void step(float dt);

private:
    // Vertical extent of the viewport and the content in canvas pixels.
    struct Geometry {
        float viewTop, viewHeight, contentTop, contentHeight;
        float parentScale;  // canvas pixels per unit of the content's anchoredPosition
        float offset() const { return contentTop - viewTop; }
        float range() const { return contentHeight - viewHeight; }
        // How far `offset` lies past the end it is beyond (positive: pulled down past the top).
        float overshoot(float offset) const;
    };
    std::optional<Geometry> geometry() const;
    void setOffset(const Geometry& g, float offset);

    struct Live {
        Live() = default;
        Live(const Live&) : Live() {}
        Live& operator=(const Live&) { return *this; }
        bool dragging = false;
        float pointerStart = 0, offsetStart = 0, prevOffset = 0, velocity = 0;
    };
    Live live_;
};

}  // namespace engine
