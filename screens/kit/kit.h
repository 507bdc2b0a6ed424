// The screen kit: the builders every screen's data is made with. A `Kit` is bound to the world
// being built and to one asset group, so a screen names its art as its art folder does
// ("card_back" for "memory_cards/card_back"); a name with a '/' is a full asset name.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"

namespace screens {

/// Drawing orders of the shared canvases that must stay above every screen's own (a screen's
/// canvases stay below 50, the back bar; the exit popup is 70, the more-apps panel 80, the
/// loading indicator 90): ads above all of the game, as a network's own views would be, and the
/// grown-up gate above the ads, since a tap on an ad is what brings it up.
inline constexpr int kAdOverlayOrder = 100;
inline constexpr int kParentalGateOrder = 110;

/// Where a UI object sits in its parent, in canvas pixels with y pointing down (see
/// `engine::RectTransform`).
/// Margins inside a parent's rectangle, in canvas pixels.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

struct Place {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    /// What the rectangle adds to the span of its anchors (its size, for a point anchor).
    engine::Vec2 size{100, 100};
    /// The pivot's offset from its place between the anchors.
    engine::Vec2 position;
    engine::Vec2 pivot{0.5f, 0.5f};

    /// Anchored at one point of the parent with the pivot on that same point: (0, 0) with a
    /// position of (40, 40) is 40 pixels in from the top left corner.
    static Place at(engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position = {}) {
        return {anchor, anchor, size, position, anchor};
    }
    /// The object's centre `centre` away from the anchor point.
    static Place centred(engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 centre = {}) {
        return {anchor, anchor, size, centre, {0.5f, 0.5f}};
    }
    /// The parent's whole width, `height` tall, at the top (0), middle (0.5) or bottom (1).
    static Place fullWidth(float anchorY, float height) {
        return {{0, anchorY}, {1, anchorY}, {0, height}, {}, {0.5f, anchorY}};
    }
    /// The parent's rectangle inset by margins.
    static Place fill(Insets in = {});
    void applyTo(engine::RectTransform& rt) const;
};

/// A picture or a flat colour: with a sprite the colour tints it.
struct Look {
    std::string sprite;
    engine::Color color = engine::Color::white();

    static Look of(std::string sprite) { return {std::move(sprite), engine::Color::white()}; }
    static Look plain(engine::Color color) { return {{}, color}; }
};

/// Everything that makes a slider look and behave as it does. The parts are the children the
/// widget drives: "Fill Area"/"Fill" and "Handle Slide Area"/"Handle", plus an optional
/// "Background" track line centred on the bar.
struct SliderLook {
    /// The slider's own image, which also takes its presses.
    Look bar = Look::plain(engine::Color::clear());
    /// A track narrower than the bar; none when `trackSize` is zero.
    Look track;
    engine::Vec2 trackSize;
    Look fill;
    Insets fillInsets;
    Look handle;
    /// The handle's height in canvas pixels; its width follows its sprite's aspect.
    float handleHeight = 0;
    /// How far in from the bar's ends the handle's centre stops.
    float handleTravelInset = 0;

    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;

    /// A bar that shows progress in whole steps, from 0 to `steps`, and takes no presses.
    static SliderLook progress(std::string bar, std::string fill, std::string handle, float steps);
};

/// A label's type and colour.
struct TextLook {
    float fontSize = 48;
    engine::Color color = engine::Color::white();
    engine::Alignment alignment = engine::Alignment::MiddleCenter;
};

class Kit {
public:
    Kit(engine::World& world, std::string group) : world_(world), group_(std::move(group)) {}

    engine::World& world() const { return world_; }
    engine::Assets& assets() const;

    /// The group's sprite by its short name, or any sprite by its full name. Never null.
    const engine::Sprite* sprite(std::string_view name) const;
    const engine::AudioClip* clip(std::string_view name) const;

    // World objects.

    /// A new object (a root, or a child of `parent`) at a local position.
    engine::GameObject& object(std::string name, engine::GameObject* parent = nullptr,
                               engine::Vec3 at = {}) const;
    /// A new object drawing a sprite at a local position, in a sorting order.
    engine::SpriteRenderer& spriteObject(std::string name, std::string_view sprite,
                                         engine::Vec3 at = {}, int order = 0,
                                         engine::GameObject* parent = nullptr) const;
    /// The main camera and a backdrop fitted to the screen by `CameraScript`: whatever the
    /// screen's shape, the 7.2 × 12.8 play area around the origin stays in view.
    engine::Camera& cameraAndBackdrop(std::string_view backdrop) const;
    /// The camera of the screen being built (not a kept one), or null.
    engine::Camera* camera() const;

    // Interface objects.

    /// A root canvas drawn in this order among the screen's canvases.
    engine::GameObject& canvas(std::string name, int sortingOrder = 0) const;
    /// A UI object placed in its parent.
    engine::GameObject& uiObject(std::string name, engine::GameObject& parent, Place place) const;
    engine::Image& image(std::string name, engine::GameObject& parent, Place place,
                         const Look& look) const;
    /// An image that takes no presses (icons over buttons, decoration).
    engine::Image& picture(std::string name, engine::GameObject& parent, Place place,
                           const Look& look) const;
    /// A button drawn by its sprite.
    engine::Button& imageButton(std::string name, engine::GameObject& parent, Place place,
                                std::string_view sprite) const;
    /// A label that takes no presses.
    engine::Text& label(std::string name, engine::GameObject& parent, Place place,
                        const TextLook& look, std::string text = {}) const;
    /// A slider with its fill and handle, from one look.
    engine::Slider& slider(std::string name, engine::GameObject& parent, Place place,
                           const SliderLook& look) const;

private:
    engine::Image& lookImage(engine::GameObject& o, const Look& look) const;

    engine::World& world_;
    std::string group_;
};

}  // namespace screens
