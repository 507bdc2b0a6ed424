#include "platform/painter/canvas.h"

#include <algorithm>
#include <cmath>

namespace painter {

using engine::Affine;
using engine::DrawItem;
using engine::DrawLayer;
using engine::Vec2;

Canvas::Canvas(Painter& painter, std::string fontPath)
    : painter_(painter),
      textures_(painter, diagnostics_),
      texts_(painter, diagnostics_, std::move(fontPath)) {}

Canvas::LayerMaps Canvas::layerMaps(const engine::DrawList& list, Vec2 target) {
    return {layerToTarget(list, DrawLayer::World, target),
            layerToTarget(list, DrawLayer::UI, target),
            layerToTarget(list, DrawLayer::Ads, target)};
}

bool Canvas::useBase(const engine::DrawList& list, Vec2 target) {
    // Art at its own size shows at the UI layer's scale (the world's view has the same). While a
    // window is being resized that changes every frame: the textures follow once it has held
    // for a moment, and meanwhile are drawn from those of the last scale (at once when there
    // are none yet).
    float wanted = layerToTarget(list, DrawLayer::UI, target).a;
    if (wanted != pendingBase_) {
        pendingBase_ = wanted;
        heldFrames_ = 0;
    }
    heldFrames_ = std::min(heldFrames_ + 1, kBaseHeldFrames);
    if (heldFrames_ < kBaseHeldFrames && textures_.bytes() > 0) return false;
    float was = textures_.base();
    textures_.setBase(wanted);
    return textures_.base() != was;
}

void Canvas::draw(const engine::DrawList& list, Vec2 target) {
    if (useBase(list, target)) damage_.invalidate();
    painter_.setClip(nullptr);
    clipping_ = false;
    area_ = nullptr;
    const LayerMaps maps = layerMaps(list, target);
    const size_t from = useLayer(list, target, maps);
    Color bg = toColor(list.background);
    painter_.clear({bg.r, bg.g, bg.b, 255});
    const Rect whole{0, 0, static_cast<int>(target.x), static_cast<int>(target.y)};
    if (from > 0) {
        drawAroundLayer(list, from, maps, whole);
        painter_.setClip(nullptr);
        clipping_ = false;
        painter_.copyLayer(*layers_.layer());
    }
    drawItems(list, from, list.items.size(), maps, whole);
    finish();
}

void Canvas::drawItems(const engine::DrawList& list, size_t from, size_t to, const LayerMaps& maps,
                       const Rect& within, bool keptLines) {
    // What is off the target is not drawn, so its picture is not even read from its file.
    Rect shown;
    for (size_t i = from; i < to; ++i) {
        const DrawItem& item = list.items[i];
        const Affine& toTarget = maps[static_cast<int>(item.layer)];
        // A stroke kept to the paper lies in the layer whole; its box (all its points) is not
        // even looked at.
        Rect clip;
        if (keptLines && item.kind == DrawItem::Kind::Line && item.clip &&
            (!clipOnTarget(item, toTarget, clip) || intersection(clip, within).empty())) {
            continue;
        }
        if (intersect(box(item, toTarget), within, shown)) drawItem(item, toTarget);
    }
}

void Canvas::drawAroundLayer(const engine::DrawList& list, size_t count, const LayerMaps& maps,
                             const Rect& within) {
    const Rect kept = intersection(layers_.area(), within);
    const Rect* was = area_;
    Rect pieces[4] = {within};
    if (!kept.empty()) {
        int x1 = within.x + within.w, y1 = within.y + within.h;
        int kx1 = kept.x + kept.w, ky1 = kept.y + kept.h;
        pieces[0] = {within.x, within.y, within.w, kept.y - within.y};
        pieces[1] = {within.x, ky1, within.w, y1 - ky1};
        pieces[2] = {within.x, kept.y, kept.x - within.x, kept.h};
        pieces[3] = {kx1, kept.y, x1 - kx1, kept.h};
    }
    for (const Rect& piece : pieces) {
        if (piece.empty()) continue;
        area_ = &piece;
        drawItems(list, 0, count, maps, piece, true);
    }
    area_ = was;
}

Rect Canvas::lineReach(const DrawItem& item, const Affine& toTarget) {
    Rect clip;
    if (item.clip) return clipOnTarget(item, toTarget, clip) ? clip : Rect{};
    return box(item, toTarget);
}

size_t Canvas::useLayer(const engine::DrawList& list, Vec2 target, const LayerMaps& maps) {
    if (!layersOn_) {
        layers_.drop();
        return 0;
    }
    Rect whole{0, 0, static_cast<int>(target.x), static_cast<int>(target.y)};
    LayerCache::Plan plan = layers_.plan(list, whole);
    if (plan.bakeTo == plan.kept) return plan.kept;
    // The layer keeps where its lines may draw (a page's strokes share the paper's clip); what
    // else its items draw outside is drawn every frame.
    Rect reach;
    for (size_t i = plan.kept; i < plan.bakeTo; ++i) {
        const DrawItem& item = list.items[i];
        if (item.kind == DrawItem::Kind::Line)
            reach = united(reach, lineReach(item, maps[static_cast<int>(item.layer)]));
    }
    reach = intersection(reach, whole);
    if (!plan.fresh && !(united(reach, layers_.area()) == layers_.area())) {
        reach = united(reach, layers_.area());
        plan = layers_.fresh(list, whole, plan.bakeTo);
    }
    if (plan.fresh && !(layers_.layer() && layers_.area() == reach)) {
        std::unique_ptr<PaintLayer> layer = painter_.createLayer(reach);
        if (!layer) {
            // This painter keeps no layers (or the lines are off the target).
            layers_.drop();
            return 0;
        }
        layers_.setLayer(std::move(layer), reach);
    }
    painter_.flush();
    painter_.drawInto(layers_.layer());
    Rect area = layers_.area();
    if (plan.fresh) {
        Color bg = toColor(list.background);
        painter_.clear({bg.r, bg.g, bg.b, 255});
    } else {
        // The new items over what the layer holds, clipped to where they draw.
        Rect drawn;
        for (size_t i = plan.kept; i < plan.bakeTo; ++i) {
            const DrawItem& item = list.items[i];
            drawn = united(drawn, box(item, maps[static_cast<int>(item.layer)]));
        }
        area = intersection(drawn, area);
    }
    area_ = &area;
    drawItems(list, plan.kept, plan.bakeTo, maps, area);
    area_ = nullptr;
    painter_.setClip(nullptr);
    clipping_ = false;
    painter_.flush();
    painter_.drawInto(nullptr);
    layers_.baked(list, plan);
    return plan.bakeTo;
}

std::vector<Rect> Canvas::changes(const engine::DrawList& list, Vec2 target) {
    const LayerMaps maps = layerMaps(list, target);
    boxes_.resize(list.items.size());
    for (size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        boxes_[i] = box(item, maps[static_cast<int>(item.layer)]);
    }
    Rect whole{0, 0, static_cast<int>(target.x), static_cast<int>(target.y)};
    return damage_.update(list, boxes_, whole);
}

std::vector<Rect> Canvas::drawChanges(const engine::DrawList& list, Vec2 target) {
    // Every picture is drawn again from its new texture.
    if (useBase(list, target)) damage_.invalidate();
    std::vector<Rect> areas = changes(list, target);
    if (areas.empty()) return areas;
    const LayerMaps maps = layerMaps(list, target);
    const size_t from = useLayer(list, target, maps);
    Color bg = toColor(list.background);
    for (const Rect& area : areas) {
        area_ = &area;
        painter_.setClip(&area);
        clipping_ = true;
        clip_ = area;
        painter_.fillRect({static_cast<float>(area.x), static_cast<float>(area.y),
                           static_cast<float>(area.w), static_cast<float>(area.h)},
                          {bg.r, bg.g, bg.b, 255});
        if (from > 0) {
            drawAroundLayer(list, from, maps, area);
            painter_.setClip(&area);
            clip_ = area;
            painter_.copyLayer(*layers_.layer());
        }
        for (size_t i = from; i < list.items.size(); ++i) {
            Rect overlap;
            if (!intersect(boxes_[i], area, overlap)) continue;
            const DrawItem& item = list.items[i];
            drawItem(item, maps[static_cast<int>(item.layer)]);
        }
    }
    area_ = nullptr;
    finish();
    return areas;
}

void Canvas::drawItem(const DrawItem& item, const Affine& toTarget) {
    bool visible = true;
    setClip(item, toTarget, visible);
    if (!visible) return;
    switch (item.kind) {
        case DrawItem::Kind::Sprite:
            drawSprite(item, toTarget);
            break;
        case DrawItem::Kind::Rect:
            drawRect(item, toTarget);
            break;
        case DrawItem::Kind::Line:
            drawLine(item, toTarget);
            break;
        case DrawItem::Kind::Text:
            drawText(item, toTarget);
            break;
    }
}

void Canvas::finish() {
    painter_.setClip(nullptr);
    clipping_ = false;
    painter_.flush();
    texts_.endFrame();
    textures_.endFrame();
}

Rect Canvas::box(const DrawItem& item, const Affine& toTarget) {
    Affine m = toTarget * item.transform;
    Rect r;
    switch (item.kind) {
        case DrawItem::Kind::Sprite:
            if (!item.sprite) return {};
            r = pixelBox(m,
                         item.layer == DrawLayer::World ? item.sprite->localBounds() : item.rect);
            break;
        case DrawItem::Kind::Rect:
            r = pixelBox(m, item.rect);
            break;
        case DrawItem::Kind::Line: {
            std::vector<Vec2> points;
            points.reserve(item.points.size());
            for (Vec2 p : item.points) points.push_back(toTarget.apply(p));
            float widest = 0;
            for (float w : item.widths) widest = std::max(widest, w);
            r = pixelBox(points, widest * lengthScale(toTarget) / 2 + 1);
            break;
        }
        case DrawItem::Kind::Text: {
            Vec2 topLeft, bottomRight;
            if (!placeText(item, m, topLeft, bottomRight)) return {};
            r = pixelBox(
                m, {std::min(topLeft.x, bottomRight.x), std::min(topLeft.y, bottomRight.y),
                    std::abs(bottomRight.x - topLeft.x), std::abs(bottomRight.y - topLeft.y)});
            break;
        }
    }
    if (!item.clip) return r;
    Rect clip;
    return clipOnTarget(item, toTarget, clip) ? intersection(r, clip) : Rect{};
}

bool Canvas::clipOnTarget(const DrawItem& item, const Affine& toTarget, Rect& out) {
    Vec2 a = toTarget.apply(item.clip->min()), b = toTarget.apply(item.clip->max());
    int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    // An empty clip rectangle draws nothing (a GPU renderer would read it as no clipping at all).
    if (x1 <= x0 || y1 <= y0) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void Canvas::setClip(const DrawItem& item, const Affine& toTarget, bool& visible) {
    Rect r;
    if (item.clip) {
        if (!clipOnTarget(item, toTarget, r) || (area_ && !intersect(r, *area_, r))) {
            visible = false;
            return;
        }
    } else if (area_) {
        r = *area_;
    } else {
        if (clipping_) painter_.setClip(nullptr);
        clipping_ = false;
        return;
    }
    if (clipping_ && r == clip_) return;
    painter_.setClip(&r);
    clip_ = r;
    clipping_ = true;
}

float Canvas::pictureScale(const Affine& m, Vec2 topLeft, Vec2 bottomRight, Vec2 pictureSize) {
    if (!(pictureSize.x > 0) || !(pictureSize.y > 0)) return 1;
    Vec2 across = m.applyVector({bottomRight.x - topLeft.x, 0});
    Vec2 down = m.applyVector({0, bottomRight.y - topLeft.y});
    return std::max(std::hypot(across.x, across.y) / pictureSize.x,
                    std::hypot(down.x, down.y) / pictureSize.y);
}

void Canvas::drawQuad(PaintTexture* texture, const Affine& m, Vec2 topLeft, Vec2 bottomRight,
                      bool flipX, bool flipY, engine::Color color, const engine::Rect& uv) {
    if (!texture || texture->width <= 0 || texture->height <= 0) return;
    float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
    Rect source{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)),
                static_cast<int>(std::lround(uv.w * tw)), static_cast<int>(std::lround(uv.h * th))};
    if (source.w <= 0 || source.h <= 0) return;
    // Texture pixels of the source part to the local rectangle; a flip runs the texture from
    // the other side.
    float sx = (bottomRight.x - topLeft.x) / static_cast<float>(source.w);
    float sy = (bottomRight.y - topLeft.y) / static_cast<float>(source.h);
    float ox = static_cast<float>(source.x), oy = static_cast<float>(source.y);
    Affine local{flipX ? -sx : sx,
                 0,
                 0,
                 flipY ? -sy : sy,
                 flipX ? bottomRight.x + sx * ox : topLeft.x - sx * ox,
                 flipY ? bottomRight.y + sy * oy : topLeft.y - sy * oy};
    painter_.drawImage(texture, source, snapped(m * local, source), toColor(color));
}

Affine Canvas::snapped(const Affine& m, const Rect& source) {
    // Upright and within half a pixel of its texels' size each way, a part is drawn at exactly
    // one texel a pixel about its centre: a copy, where sampling would blur it for nothing (a
    // picture of odd size drawn from its half-size texture lands a hair off one). Its pixels
    // move by a quarter of one at most, inside its box.
    if (m.b != 0 || m.c != 0) return m;
    float w = static_cast<float>(source.w), h = static_cast<float>(source.h);
    if (!(std::abs(std::abs(m.a) * w - w) <= 0.501f) ||
        !(std::abs(std::abs(m.d) * h - h) <= 0.501f))
        return m;
    Vec2 centre =
        m.apply({static_cast<float>(source.x) + w / 2, static_cast<float>(source.y) + h / 2});
    Affine out{m.a < 0 ? -1.f : 1.f, 0, 0, m.d < 0 ? -1.f : 1.f, 0, 0};
    Vec2 moved =
        out.apply({static_cast<float>(source.x) + w / 2, static_cast<float>(source.y) + h / 2});
    out.tx = centre.x - moved.x;
    out.ty = centre.y - moved.y;
    return out;
}

void Canvas::drawSprite(const DrawItem& item, const Affine& toTarget) {
    if (!item.sprite) return;
    const engine::Sprite& sprite = *item.sprite;
    Affine m = toTarget * item.transform;
    Vec2 topLeft, bottomRight;
    if (item.layer == DrawLayer::World) {
        // Local units are y up: the texture's top row is the quad's upper edge.
        engine::Rect lb = sprite.localBounds();
        topLeft = {lb.x, lb.y + lb.h};
        bottomRight = {lb.x + lb.w, lb.y};
    } else {
        const engine::Rect& r = item.rect;
        topLeft = {r.x, r.y};
        bottomRight = {r.x + r.w, r.y + r.h};
    }
    // The picture's pixels of the part drawn, as its file or image has them.
    Vec2 picture{
        static_cast<float>(sprite.image ? sprite.image->width : sprite.width) * item.uv.w,
        static_cast<float>(sprite.image ? sprite.image->height : sprite.height) * item.uv.h};
    float scale = pictureScale(m, topLeft, bottomRight, picture);
    // Shrunk to nothing (a pop-in starting from zero) it draws nothing: no texture is made for it.
    if (!(scale > 1e-4f)) return;
    TextureCache::Entry tex = textures_.get(sprite, scale);
    engine::Color color = tex.placeholder ? engine::Color{1, 1, 1, item.color.a} : item.color;
    // The placeholder is a whole checker, whatever part of the sprite was asked for.
    engine::Rect uv = tex.placeholder ? engine::Rect{0, 0, 1, 1} : item.uv;
    drawQuad(tex.texture, m, topLeft, bottomRight, item.flipX, item.flipY, color, uv);
}

void Canvas::drawRect(const DrawItem& item, const Affine& toTarget) {
    Affine m = toTarget * item.transform;
    const engine::Rect& r = item.rect;
    Color c = toColor(item.color);
    if (c.a == 0) return;
    if (axisAligned(m)) {
        Vec2 a = m.apply(r.min()), b = m.apply(r.max());
        painter_.fillRect(
            {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)}, c);
        return;
    }
    Vec2 p[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x, r.y + r.h}),
                 m.apply({r.x + r.w, r.y + r.h})};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, c};
    const int indices[6] = {0, 1, 3, 0, 3, 2};
    painter_.drawTriangles(v, 4, indices, 6);
}

void Canvas::drawLine(const DrawItem& item, const Affine& toTarget) {
    if (item.points.empty()) return;
    std::vector<Vec2> points;
    std::vector<float> widths;
    points.reserve(item.points.size());
    for (Vec2 p : item.points) points.push_back(toTarget.apply(p));
    float s = lengthScale(toTarget);
    widths.reserve(item.widths.size());
    for (float w : item.widths) widths.push_back(w * s);
    // A round line of one opaque colour and one width is a common stroke (a finger drawing);
    // a painter may draw it without triangles.
    auto same = [](const auto& v) { return std::equal(v.begin() + 1, v.end(), v.begin()); };
    if (item.capVertices > 0 && !widths.empty() && !item.colors.empty() && same(widths) &&
        same(item.colors) && item.colors[0].a >= 1 &&
        painter_.drawRoundLine(points, widths[0], toColor(item.colors[0]))) {
        return;
    }
    mesh_.clear();
    appendLine(points, widths, item.colors, item.capVertices, mesh_);
    if (mesh_.indices.empty()) return;
    painter_.drawTriangles(mesh_.vertices.data(), static_cast<int>(mesh_.vertices.size()),
                           mesh_.indices.data(), static_cast<int>(mesh_.indices.size()));
}

const TextCache::Entry* Canvas::placeText(const DrawItem& item, const Affine& m, Vec2& topLeft,
                                          Vec2& bottomRight) {
    float capRatio = texts_.capRatio();
    if (item.text.empty() || item.fontSize <= 0 || capRatio <= 0) return nullptr;
    bool world = item.layer == DrawLayer::World;
    // World text is sized by its cap height, UI text by its font size, each in layer units.
    float em = world ? item.fontSize / capRatio : item.fontSize;
    // Rendered at the size it shows, so it stays sharp; the quad takes up the rounding.
    int pixelSize = static_cast<int>(std::lround(em * lengthScale(m)));
    if (pixelSize < 2) return nullptr;
    pixelSize = std::min(pixelSize, 512);
    const TextCache::Entry* e = texts_.get(item.text, pixelSize, item.align);
    if (!e) return nullptr;
    float k = em / static_cast<float>(pixelSize);
    float w = static_cast<float>(e->width) * k, h = static_cast<float>(e->height) * k;
    auto place = [](int align, float start, float room, float size) {
        return start + (align == 0 ? 0 : align == 2 ? room - size : (room - size) / 2);
    };
    if (!world) {
        const engine::Rect& r = item.rect;
        float x0 = place(item.align, r.x, r.w, w), y0 = place(item.verticalAlign, r.y, r.h, h);
        topLeft = {x0, y0};
        bottomRight = {x0 + w, y0 + h};
        return e;
    }
    // World text is y up around the object's origin; the block is centred on it, for one line
    // on the middle of the capitals.
    float cap = item.fontSize;
    float x0 = place(item.align, 0, 0, w);
    float top = -(cap / 2 - static_cast<float>(e->lines - 1) * e->lineSkip * k / 2 - e->ascent * k);
    topLeft = {x0, top};
    bottomRight = {x0 + w, top - h};
    return e;
}

void Canvas::drawText(const DrawItem& item, const Affine& toTarget) {
    Affine m = toTarget * item.transform;
    Vec2 topLeft, bottomRight;
    if (const TextCache::Entry* e = placeText(item, m, topLeft, bottomRight)) {
        drawQuad(e->texture, m, topLeft, bottomRight, false, false, item.color);
    }
}

}  // namespace painter
