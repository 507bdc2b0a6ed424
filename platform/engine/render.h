// The rendering model: the camera, sprite renderers, sorting groups, line renderers and world
// text, and the draw list the backend draws from. Draw order: sorting group, sorting order,
// then farther z first, then creation order. UI draws above the world; ads above the UI.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/tintable.h"

namespace engine {

/// Orthographic camera. `orthographicSize` is half the view's height in world units.
class Camera : public ComponentOf<Camera> {
public:
    float orthographicSize = 6.4f;
    Color background = Color::hex(0x0B4F6C);

    /// The camera the world is drawn with: the first enabled one.
    static Camera* main(World& world);
    /// Screen pixels (origin bottom left) to world units, for a screen of `screen` pixels.
    Vec3 screenToWorld(Vec2 pixels, Vec2 screen) const;
    Vec2 worldToScreen(Vec2 world, Vec2 screen) const;
    /// Visible world rectangle for a screen of that size.
    Rect viewRect(Vec2 screen) const;
};

/// Puts everything below its object into one block of the draw order.
class SortingGroup : public ComponentOf<SortingGroup> {
public:
    int sortingOrder = 0;
};

class SpriteRenderer : public ComponentOf<SpriteRenderer>, public Tintable {
public:
    const Sprite* sprite = nullptr;
    Color color = Color::white();
    /// Second multiplier, as a material colour is on other engines.
    Color materialColor = Color::white();
    bool flipX = false, flipY = false;
    int sortingOrder = 0;
    /// Drawn only inside this world rectangle when set.
    std::optional<Rect> clipRect;

    /// World bounds of the drawn sprite (axis-aligned around the rotated quad).
    Rect bounds() const;
    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }
};

class LineRenderer : public ComponentOf<LineRenderer> {
public:
    std::vector<Vec3> points;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::white(), endColor = Color::white();
    /// Points are world positions; otherwise local to the object.
    bool useWorldSpace = true;
    /// Round caps and joins with this many segments (0 = square ends).
    int capVertices = 8;
    int sortingOrder = 0;
    /// Drawn only inside this world rectangle when set; the points themselves are kept whole.
    std::optional<Rect> clipRect;
};

class WorldText : public ComponentOf<WorldText> {
public:
    std::string text;
    float fontSize = 0.5f;  // world units, cap height
    Color color = Color::white();
    int sortingOrder = 0;
    enum class Align { Left, Center, Right } align = Align::Center;
};

/// Sort key of an object's drawing; also used by the point query for "topmost".
struct DrawKey {
    int group = 0;  // sorting group order (0 without a group)
    uint64_t groupSerial = 0;
    int order = 0;  // sorting order
    float z = 0;    // farther (larger z) first
    uint64_t serial = 0;
    /// True when `a` draws before (below) `b`.
    friend bool operator<(const DrawKey& a, const DrawKey& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.groupSerial != b.groupSerial) return a.groupSerial < b.groupSerial;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.serial < b.serial;
    }
};

/// The draw key of a renderer with this sorting order on `obj`.
DrawKey drawKey(const GameObject& obj, int sortingOrder, uint64_t serial);
/// The draw key of the object's sprite renderer, or of the object itself when it has none.
DrawKey drawKeyOf(const GameObject& obj);

enum class DrawLayer { World, UI, Ads };

/// One thing to draw, in world units for the world layer and in reference pixels for the UI and
/// ad layers. Reference pixels (canvas pixels) have their origin at the top left of the screen
/// and y pointing down; one of them is `Canvas::scaleFactor(screen)` =
/// min(screen.x / 1080, screen.y / 1920) screen pixels of the game screen, mapped without
/// offset: a 9:16 screen is exactly 1080 × 1920 of them, a wider one is 1920 tall, a narrower
/// one 1080 wide.
///
/// A UI item is the quad of `rect`'s four corners, each mapped through `transform` to canvas
/// pixels (`rect` is in the item's local space; `transform` is the identity unless a scale or a
/// turn is involved):
///   Rect    the quad filled with `color`;
///   Sprite  the part `uv` of `sprite` stretched over the quad, uv's top left on rect's top left
///           corner, times `color`; the sprite's pivot and pixels per unit do not apply;
///   Text    `text` laid out in `rect` with `fontSize` as the font's pixel size in canvas pixels,
///           lines broken at '\n' only, placed by `align` and `verticalAlign`, then drawn
///           through `transform`; text that overflows `rect` is still drawn.
/// `clip`, when set, is the canvas rectangle outside which nothing of a UI item shows.
///
/// A world item is in world units, y up: a Sprite is the part `uv` of the sprite's quad
/// (`Sprite::localBounds`) through `transform`; a Line is `points` with a width and a colour per
/// point; a Text is centred vertically on the origin of `transform` (the middle of the capitals
/// of one line), placed by `align`, with `fontSize` its cap height; `clip` is a world rectangle.
struct DrawItem {
    enum class Kind { Sprite, Rect, Line, Text } kind = Kind::Sprite;
    DrawLayer layer = DrawLayer::World;
    DrawKey key;
    Affine transform;  // world sprites: sprite quad (sprite units) to layer space; UI: above
    const Sprite* sprite = nullptr;
    Color color = Color::white();
    bool flipX = false, flipY = false;
    std::optional<Rect> clip;  // in layer space
    Rect rect;                 // world Rect items: the rectangle to fill; UI: above
    std::vector<Vec2> points;  // Line items, layer space
    std::vector<float> widths;
    std::vector<Color> colors;
    int capVertices = 0;
    std::string text;  // Text items
    float fontSize = 0;
    int align = 1;          // 0 left, 1 centre, 2 right
    int verticalAlign = 1;  // UI text: 0 top, 1 middle, 2 bottom
    Vec2 textAnchor;        // world text
    Rect uv{0, 0, 1, 1};    // Sprite items: the part of the sprite, normalised, origin top left
    /// The object that drew it, for tests and diagnostics while that object lives; not a copy of
    /// its name, which a long name would allocate for every item of every frame.
    const GameObject* object = nullptr;
};

/// The world layer maps `view` onto the whole screen and the UI and ad layers scale by
/// `reference` fitted into it. With a strip kept at the bottom (`Engine::setBottomInset`) both
/// reach over the strip: the view goes on below the camera's, and `reference` is taller than
/// 1080 × 1920 by the strip's share, so the game keeps its own scale above it.
struct DrawList {
    Color background = Color::hex(0x0B4F6C);
    Rect view;    // world rectangle shown
    Vec2 screen;  // screen pixels
    Vec2 reference{1080, 1920};
    std::vector<DrawItem> items;  // in draw order, world then UI then ads
};

/// Collects the world's sprites, lines and texts (unsorted); the engine adds the particles',
/// the UI's and the ads' items, then sorts.
class RenderModel {
public:
    void build(World& world, Vec2 screen, DrawList& out) const;
};

/// Sorts by layer, then draw key.
void sortDrawList(DrawList& list);

}  // namespace engine
