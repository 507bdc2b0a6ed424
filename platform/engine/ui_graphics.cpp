/*
 * Turns each kind of graphic into the fields of a draw item that depend on its kind. The caller
 * sets colour, layer, sort key, transform and clip afterwards, so these methods leave them alone.
 */
#include "platform/engine/ui_graphics.h"

namespace engine {

Color Graphic::drawnColor() const {
    // Clamped after multiplying, so a state colour above 1 can brighten a dark colour before the
    // limit applies.
    Color c = color * stateColor_;
    auto unit = [](float v) { return std::clamp(v, 0.f, 1.f); };
    return {unit(c.r), unit(c.g), unit(c.b), unit(c.a)};
}

bool Image::fillDrawItem(const UIFrame& frame, DrawItem& item) const {
    item.rect = frame.rect;
    if (!sprite) {
        item.kind = DrawItem::Kind::Rect;
        return true;
    }
    item.kind = DrawItem::Kind::Sprite;
    item.sprite = sprite;
    if (preserveAspect && sprite->width > 0 && sprite->height > 0 && frame.rect.h > 0) {
        const Rect& r = frame.rect;
        float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
        // A square sprite in a 200 by 100 rectangle has aspect 1, below 2, so the height limits it
        // to 100 by 100. With pivot 0.5 it starts 50 in from the left.
        Vec2 size = r.w / r.h > aspect ? Vec2{r.h * aspect, r.h} : Vec2{r.w, r.w / aspect};
        // The pivot stays where it is in both rectangles, so a pivoted image shrinks towards it.
        const RectTransform* rt = gameObject().getComponent<RectTransform>();
        Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
        item.rect = {r.x + (r.w - size.x) * pivot.x, r.y + (r.h - size.y) * pivot.y, size.x,
                     size.y};
    }
    return true;
}

bool RawImage::fillDrawItem(const UIFrame& frame, DrawItem& item) const {
    item.rect = frame.rect;
    if (!texture) {
        item.kind = DrawItem::Kind::Rect;
        return true;
    }
    item.kind = DrawItem::Kind::Sprite;
    item.sprite = texture;
    item.uv = uvRect;
    return true;
}

bool Text::fillDrawItem(const UIFrame& frame, DrawItem& item) const {
    if (text.empty()) return false;
    item.kind = DrawItem::Kind::Text;
    item.rect = frame.rect;
    item.text = text;
    item.fontSize = fontSize;
    // Relies on the enum listing three horizontal choices per vertical row: value 5 gives 2 across
    // and 1 down.
    item.align = static_cast<int>(alignment) % 3;
    item.verticalAlign = static_cast<int>(alignment) / 3;
    return true;
}

}  // namespace engine
