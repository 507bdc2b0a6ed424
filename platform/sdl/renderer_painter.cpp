#include "platform/sdl/renderer_painter.h"

#include <cmath>

#include "platform/sdl/geometry.h"

namespace sdl {

namespace {

struct RendererTexture : PaintTexture {
    SDL_Texture* texture = nullptr;
};

}  // namespace

PaintTexture* RendererPainter::createTexture(SDL_Surface* argb, bool smooth) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, argb);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    auto* r = new RendererTexture();
    r->texture = t;
    r->width = argb->w;
    r->height = argb->h;
    return r;
}

void RendererPainter::destroyTexture(PaintTexture* texture) {
    if (auto* r = static_cast<RendererTexture*>(texture)) {
        SDL_DestroyTexture(r->texture);
        delete r;
    }
}

void RendererPainter::clear(SDL_Color c) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void RendererPainter::setClip(const SDL_Rect* rect) {
    SDL_RenderSetClipRect(renderer_, rect);
}

void RendererPainter::fillRect(const SDL_FRect& rect, SDL_Color c) {
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &rect);
}

void RendererPainter::drawImage(PaintTexture* texture, const engine::Affine& m, SDL_Color tint) {
    auto* t = static_cast<RendererTexture*>(texture);
    if (!t) return;
    float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    engine::Vec2 tl = m.apply({0, 0}), br = m.apply({w, h});
    if (axisAligned(m)) {
        // An upright image is a plain copy; a mirroring transform becomes a flip.
        bool fx = br.x < tl.x, fy = br.y < tl.y;
        SDL_FRect dst{std::min(tl.x, br.x), std::min(tl.y, br.y), std::abs(br.x - tl.x),
                      std::abs(br.y - tl.y)};
        SDL_SetTextureColorMod(t->texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(t->texture, tint.a);
        auto flip = static_cast<SDL_RendererFlip>((fx ? SDL_FLIP_HORIZONTAL : 0) |
                                                  (fy ? SDL_FLIP_VERTICAL : 0));
        SDL_RenderCopyExF(renderer_, t->texture, nullptr, &dst, 0, nullptr, flip);
        return;
    }
    engine::Vec2 tr = m.apply({w, 0}), bl = m.apply({0, h});
    SDL_Vertex v[4] = {{{tl.x, tl.y}, tint, {0, 0}},
                       {{tr.x, tr.y}, tint, {1, 0}},
                       {{bl.x, bl.y}, tint, {0, 1}},
                       {{br.x, br.y}, tint, {1, 1}}};
    // Split along the top-left to bottom-right diagonal: SDL's software renderer turns the
    // other split of a quarter-turned quad into a copy with the corners mixed up.
    const int indices[6] = {0, 1, 3, 0, 3, 2};
    SDL_RenderGeometry(renderer_, t->texture, v, 4, indices, 6);
}

void RendererPainter::drawTriangles(const SDL_Vertex* vertices, int count, const int* indices,
                                    int indexCount) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices, count, indices, indexCount);
}

}  // namespace sdl
