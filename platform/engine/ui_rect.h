// Overlay canvases and rect transforms: where a UI widget sits, in canvas pixels with the origin
// at the top left of the screen and y pointing down, like a screenshot of the reference frame.
#pragma once

#include <optional>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace engine {

/// The 1080 × 1920 portrait frame that screens are laid out in.
inline constexpr Vec2 kReferenceResolution{1080, 1920};

/// Where a label's text or a layout's block sits inside its rectangle.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
/// 0 left, 0.5 centre, 1 right.
inline float alignX(Alignment a) {
    return static_cast<float>(static_cast<int>(a) % 3) / 2;
}
/// 0 top, 0.5 middle, 1 bottom.
inline float alignY(Alignment a) {
    return static_cast<float>(static_cast<int>(a) / 3) / 2;
}

/// The root of an overlay UI layer, drawn above the world. Every canvas covers the game's screen
/// (`Engine::screenSize`, the whole screen unless a strip is kept at its bottom).
/// Scaling keeps the whole reference frame visible: one canvas pixel is
/// `min(screenW / 1080, screenH / 1920)` screen pixels, so the canvas is 1080 × 1920 on a 9:16
/// screen, 1920 tall and wider on a wider screen, 1080 wide and taller on a narrower one; widgets
/// anchored to the canvas's middle or edges follow the real screen. The canvas object's own
/// transform and rect are ignored. Canvases draw in `sortingOrder`, then the one made first
/// below; a canvas inside another canvas is drawn as part of it, and disabling any canvas hides
/// and disables everything below it.
class Canvas : public ComponentOf<Canvas> {
public:
    int sortingOrder = 0;
    /// Reaches over the strip kept at the bottom of the screen (`Engine::setBottomInset`), at
    /// the same scale as every other canvas: the ad overlay's, whose banner stands there. Other
    /// canvases end above the strip.
    bool coversBottomInset = false;

    /// Screen pixels per canvas pixel for a screen of that size.
    static float scaleFactor(Vec2 screen);
    /// The canvas size in canvas pixels for a screen of that size.
    static Vec2 sizeFor(Vec2 screen);
    /// This canvas's own rectangle in canvas pixels for a game screen of that size: `sizeFor`,
    /// and the strip below when it covers the bottom inset.
    Vec2 rootSize(Vec2 screen) const;

protected:
    void onAttach() override;
    void onDetach() override;
};

/// How a UI object is placed inside its parent's rectangle. All values are in canvas pixels with
/// y pointing down: anchor (0, 0) is the parent's top left corner, (1, 1) its bottom right, and a
/// positive `anchoredPosition.y` moves the object down. The rectangle is
///   size  = (anchorMax − anchorMin) × parentSize + sizeDelta
///   pivot point = lerp(anchor points, pivot) + anchoredPosition
/// and the object's `localScale` (and z rotation) apply about the pivot point, to it and to
/// everything below it. `Transform::localPosition` is not used by UI objects. A UI object
/// without a RectTransform fills its parent's rectangle.
class RectTransform : public ComponentOf<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    /// Anchors at one point of the parent (normalised, top left origin) with this size; the pivot
    /// goes to the same point, so `anchoredPosition` is that point's offset.
    void place(Vec2 anchor, Vec2 size, Vec2 position = {});
    /// Stretches over the parent's rectangle, inset by these margins.
    void stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    /// Sets `sizeDelta` so that the rectangle has this size in the current parent.
    void setSize(Vec2 size);
    /// The rectangle in canvas pixels, after every scale above and including this object (the
    /// axis-aligned bounds when a rotation is involved). Empty when the object is on no canvas.
    Rect rect() const;
    /// The rectangle before this object's own scale, in its parent's space (its size is what
    /// layouts and the size of a rect transform mean).
    Rect localRect() const;
};

/// Where one UI object stands in its canvas: its rectangle in local space and the map from local
/// space to canvas pixels. Local space is the parent's space moved by this object's scale about
/// its pivot point, so `rect` is also the unscaled rectangle within the parent.
struct UIFrame {
    Rect rect;
    Affine toCanvas;
    /// The rectangle in canvas pixels (axis-aligned bounds).
    Rect canvasBounds() const;
    /// True when the canvas point lies inside the rectangle.
    bool contains(Vec2 canvasPoint) const;
};

/// The frame of a child placed in `parent`; `rt` null means it fills the parent.
UIFrame placeFrame(const UIFrame& parent, const RectTransform* rt, const Transform& transform);
/// The canvas that draws `obj` (the outermost canvas above it), or null.
Canvas* canvasOf(const GameObject& obj);
/// The frame of `obj` on its canvas for a game screen of that size; nullopt off any canvas.
std::optional<UIFrame> frameOf(const GameObject& obj, Vec2 screen);
/// Intersection of two rectangles (an empty rectangle when they do not meet).
Rect intersect(const Rect& a, const Rect& b);

}  // namespace engine
