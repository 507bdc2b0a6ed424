#include "platform/sdl/canvas.h"

#include <cmath>

namespace sdl {

using engine::Affine;
using engine::Color;
using engine::DrawItem;
using engine::DrawLayer;
using engine::Vec2;

Canvas::Canvas(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer),
      textures_(renderer, diagnostics_),
      texts_(renderer, diagnostics_, std::move(fontPath)) {}

void Canvas::draw(const engine::DrawList& list, Vec2 target) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipping_ = false;
    SDL_Color bg = toSdlColor(list.background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    const Affine maps[] = {layerToTarget(list, DrawLayer::World, target),
                           layerToTarget(list, DrawLayer::UI, target),
                           layerToTarget(list, DrawLayer::Ads, target)};
    for (const DrawItem& item : list.items) {
        const Affine& toTarget = maps[static_cast<int>(item.layer)];
        bool visible = true;
        setClip(item, toTarget, visible);
        if (!visible) continue;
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
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipping_ = false;
    texts_.endFrame();
}

void Canvas::setClip(const DrawItem& item, const Affine& toTarget, bool& visible) {
    if (!item.clip) {
        if (clipping_) SDL_RenderSetClipRect(renderer_, nullptr);
        clipping_ = false;
        return;
    }
    Vec2 a = toTarget.apply(item.clip->min()), b = toTarget.apply(item.clip->max());
    int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    // SDL reads an empty clip rectangle as no clipping at all, so an empty one draws nothing.
    if (x1 <= x0 || y1 <= y0) {
        visible = false;
        return;
    }
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    if (clipping_ && SDL_RectEquals(&r, &clip_)) return;
    SDL_RenderSetClipRect(renderer_, &r);
    clip_ = r;
    clipping_ = true;
}

void Canvas::drawQuad(SDL_Texture* texture, const Affine& m, Vec2 topLeft, Vec2 bottomRight,
                      bool flipX, bool flipY, Color color) {
    if (!texture) return;
    Vec2 tl = m.apply(topLeft), br = m.apply(bottomRight);
    SDL_Color c = toSdlColor(color);
    if (axisAligned(m)) {
        // An upright quad is a plain copy, which the software renderer does much faster than
        // triangles; a mirroring transform becomes a flip.
        bool fx = flipX != (br.x < tl.x), fy = flipY != (br.y < tl.y);
        SDL_FRect dst{std::min(tl.x, br.x), std::min(tl.y, br.y), std::abs(br.x - tl.x),
                      std::abs(br.y - tl.y)};
        if (dst.w <= 0 || dst.h <= 0) return;
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        if (!fx && !fy) {
            SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
        } else {
            auto flip = static_cast<SDL_RendererFlip>((fx ? SDL_FLIP_HORIZONTAL : 0) |
                                                      (fy ? SDL_FLIP_VERTICAL : 0));
            SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, 0, nullptr, flip);
        }
        return;
    }
    Vec2 tr = m.apply({bottomRight.x, topLeft.y}), bl = m.apply({topLeft.x, bottomRight.y});
    float u0 = flipX ? 1.f : 0.f, u1 = 1 - u0, v0 = flipY ? 1.f : 0.f, v1 = 1 - v0;
    SDL_Vertex v[4] = {{{tl.x, tl.y}, c, {u0, v0}},
                       {{tr.x, tr.y}, c, {u1, v0}},
                       {{bl.x, bl.y}, c, {u0, v1}},
                       {{br.x, br.y}, c, {u1, v1}}};
    // Split along the top-left to bottom-right diagonal: SDL's software renderer turns the
    // other split of a quarter-turned quad into a copy with the corners mixed up.
    const int indices[6] = {0, 1, 3, 0, 3, 2};
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
}

void Canvas::drawSprite(const DrawItem& item, const Affine& toTarget) {
    if (!item.sprite) return;
    TextureCache::Entry tex = textures_.get(*item.sprite);
    Color color = tex.placeholder ? Color{1, 1, 1, item.color.a} : item.color;
    Affine m = toTarget * item.transform;
    if (item.layer == DrawLayer::World) {
        // Local units are y up: the texture's top row is the quad's upper edge.
        engine::Rect lb = item.sprite->localBounds();
        drawQuad(tex.texture, m, {lb.x, lb.y + lb.h}, {lb.x + lb.w, lb.y}, item.flipX, item.flipY,
                 color);
    } else {
        const engine::Rect& r = item.rect;
        drawQuad(tex.texture, m, {r.x, r.y}, {r.x + r.w, r.y + r.h}, item.flipX, item.flipY, color);
    }
}

void Canvas::drawRect(const DrawItem& item, const Affine& toTarget) {
    Affine m = toTarget * item.transform;
    const engine::Rect& r = item.rect;
    SDL_Color c = toSdlColor(item.color);
    if (c.a == 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (axisAligned(m)) {
        Vec2 a = m.apply(r.min()), b = m.apply(r.max());
        SDL_FRect dst{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                      std::abs(b.y - a.y)};
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    Vec2 p[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x, r.y + r.h}),
                 m.apply({r.x + r.w, r.y + r.h})};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, c, {0, 0}};
    const int indices[6] = {0, 1, 2, 1, 3, 2};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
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
    mesh_.clear();
    appendLine(points, widths, item.colors, item.capVertices, mesh_);
    if (mesh_.indices.empty()) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, mesh_.vertices.data(),
                       static_cast<int>(mesh_.vertices.size()), mesh_.indices.data(),
                       static_cast<int>(mesh_.indices.size()));
}

void Canvas::drawText(const DrawItem& item, const Affine& toTarget) {
    float capRatio = texts_.capRatio();
    if (item.text.empty() || item.fontSize <= 0 || capRatio <= 0) return;
    bool world = item.layer == DrawLayer::World;
    // World text is sized by its cap height, UI text by its font size, each in layer units.
    float cap = world ? item.fontSize : item.fontSize * capRatio;
    Affine m = toTarget * item.transform;
    float screenCap = cap * lengthScale(m);
    // Rendered at the size it shows, so it stays sharp; the quad takes up the rounding.
    int pixelSize = static_cast<int>(std::lround(screenCap / capRatio));
    if (pixelSize < 2) return;
    pixelSize = std::min(pixelSize, 512);
    const TextCache::Entry* e = texts_.get(item.text, pixelSize, item.align);
    if (!e) return;
    float k = cap / (capRatio * static_cast<float>(pixelSize));
    float w = static_cast<float>(e->width) * k, h = static_cast<float>(e->height) * k;
    // Down is -y in the world and +y in reference pixels; the origin is the object in the
    // world (its transform carries the position) and the anchor in the UI.
    float down = world ? -1.f : 1.f;
    Vec2 origin = world ? Vec2{} : item.textAnchor;
    float x0 = origin.x - (item.align == 0 ? 0 : item.align == 2 ? w : w / 2);
    // The block is centred on the anchor: for one line, the middle of the capitals.
    float top = cap / 2 - static_cast<float>(e->lines - 1) * e->lineSkip * k / 2 - e->ascent * k;
    float y0 = origin.y + down * top, y1 = y0 + down * h;
    drawQuad(e->texture, m, {x0, y0}, {x0 + w, y1}, false, false, item.color);
}

}  // namespace sdl
