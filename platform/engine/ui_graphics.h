// UI graphics, the widgets that draw and that the raycast hits: images, raw images and labels.
#pragma once

#include <string>

#include "platform/engine/assets.h"
#include "platform/engine/render.h"
#include "platform/engine/tintable.h"
#include "platform/engine/ui_rect.h"

namespace engine {

/// Base of everything drawn on a canvas. The drawn colour is `color` times the state colour of
/// a button that targets this graphic. Colour and fade tweens drive `color` through Tintable.
class Graphic : public Component, public Tintable {
public:
    Color color = Color::white();
    /// Found by the raycast (and so blocks what lies below it in `isPointerOverWidget`).
    bool raycastTarget = true;

    Graphic() = default;
    /// A copy starts without a button's state colour; its button sets it again.
    Graphic(const Graphic& o)
        : Component(o), Tintable(o), color(o.color), raycastTarget(o.raycastTarget) {}

    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }

    /// `color` times the state colour, each channel clamped to [0, 1].
    Color drawnColor() const;
    /// The colour a button multiplies in (white when no button targets this graphic).
    Color stateColor() const { return stateColor_; }
    void setStateColor(Color c) { stateColor_ = c; }

    /// Fills the kind-specific fields of `item` for a graphic placed in `frame`; false when
    /// there is nothing to draw.
    virtual bool fillDrawItem(const UIFrame& frame, DrawItem& item) const = 0;

private:
    Color stateColor_ = Color::white();
};

/// A sprite stretched over the rectangle, or a plain colour when `sprite` is null.
class Image : public ComponentOf<Image, Graphic> {
public:
    const Sprite* sprite = nullptr;
    /// Fits the sprite inside the rectangle with its own aspect, placed by the pivot; the
    /// raycast still hits the whole rectangle.
    bool preserveAspect = false;

    bool fillDrawItem(const UIFrame& frame, DrawItem& item) const override;
};

/// A texture (a sprite, often downloaded) drawn through a sub-rectangle of it.
class RawImage : public ComponentOf<RawImage, Graphic> {
public:
    const Sprite* texture = nullptr;
    /// The part of the texture shown, normalised, origin at the texture's top left.
    Rect uvRect{0, 0, 1, 1};

    bool fillDrawItem(const UIFrame& frame, DrawItem& item) const override;
};

/// A label. Lines break at '\n' only; the block is aligned inside the rectangle.
class Text : public ComponentOf<Text, Graphic> {
public:
    std::string text;
    /// The font's pixel size (em height) in canvas pixels.
    float fontSize = 40;
    Alignment alignment = Alignment::MiddleCenter;

    bool fillDrawItem(const UIFrame& frame, DrawItem& item) const override;
};

}  // namespace engine
