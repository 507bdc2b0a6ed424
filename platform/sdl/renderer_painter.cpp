#include "platform/sdl/renderer_painter.h"

#include <cmath>

#include "platform/painter/geometry.h"

namespace sdl {

namespace {

struct RendererTexture : painter::PaintTexture {
    SDL_Texture* texture = nullptr;
};

SDL_Color sdlColor(painter::Color c) {
    return {c.r, c.g, c.b, c.a};
}

SDL_Rect sdlRect(const painter::Rect& r) {
    return {r.x, r.y, r.w, r.h};
}

// The GPU filters straight alpha linearly, mixing in the colour of fully transparent neighbours,
// which image tools store as black: edges would get a dark fringe (the software painter's
// premultiplied texels have no such colour). Each clear pixel takes the mean colour of its
// visible neighbours instead, keeping its zero alpha.
void bleedEdges(painter::Image& s) {
    const std::vector<uint32_t> in = s.pixels;
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            if (in[static_cast<size_t>(y) * s.width + x] >> 24) continue;
            unsigned r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= s.width || ny >= s.height) continue;
                    uint32_t q = in[static_cast<size_t>(ny) * s.width + nx];
                    if (!(q >> 24)) continue;
                    r += (q >> 16) & 0xff, g += (q >> 8) & 0xff, b += q & 0xff, ++n;
                }
            }
            if (n) s.row(y)[x] = ((r / n) << 16) | ((g / n) << 8) | (b / n);
        }
    }
}

}  // namespace

painter::PaintTexture* RendererPainter::createTexture(painter::Image argb, bool smooth) {
    if (argb.empty()) return nullptr;
    if (smooth) bleedEdges(argb);
    const painter::Image& image = argb;
    // The image's pixels seen as a surface, uploaded without a copy of their own.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels.data()),
                                                        image.width, image.height, 32,
                                                        image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    auto* r = new RendererTexture();
    r->texture = t;
    r->width = argb.width;
    r->height = argb.height;
    r->bytes = argb.pixels.size() * sizeof(uint32_t);
    return r;
}

void RendererPainter::destroyTexture(painter::PaintTexture* texture) {
    if (auto* r = static_cast<RendererTexture*>(texture)) {
        SDL_DestroyTexture(r->texture);
        delete r;
    }
}

void RendererPainter::clear(painter::Color c) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void RendererPainter::setClip(const painter::Rect* rect) {
    SDL_Rect r = rect ? sdlRect(*rect) : SDL_Rect{};
    SDL_RenderSetClipRect(renderer_, rect ? &r : nullptr);
}

void RendererPainter::fillRect(const painter::FRect& r, painter::Color c) {
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect rect{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(renderer_, &rect);
}

void RendererPainter::drawImage(painter::PaintTexture* texture, const painter::Rect& part,
                                const engine::Affine& m, painter::Color tinted) {
    SDL_Rect source = sdlRect(part);
    SDL_Color tint = sdlColor(tinted);
    auto* t = static_cast<RendererTexture*>(texture);
    if (!t || source.w <= 0 || source.h <= 0) return;
    float x0 = static_cast<float>(source.x), y0 = static_cast<float>(source.y);
    float x1 = x0 + static_cast<float>(source.w), y1 = y0 + static_cast<float>(source.h);
    engine::Vec2 tl = m.apply({x0, y0}), br = m.apply({x1, y1});
    if (painter::axisAligned(m)) {
        // An upright image is a plain copy; a mirroring transform becomes a flip.
        bool fx = br.x < tl.x, fy = br.y < tl.y;
        SDL_FRect dst{std::min(tl.x, br.x), std::min(tl.y, br.y), std::abs(br.x - tl.x),
                      std::abs(br.y - tl.y)};
        SDL_SetTextureColorMod(t->texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(t->texture, tint.a);
        auto flip = static_cast<SDL_RendererFlip>((fx ? SDL_FLIP_HORIZONTAL : 0) |
                                                  (fy ? SDL_FLIP_VERTICAL : 0));
        SDL_RenderCopyExF(renderer_, t->texture, &source, &dst, 0, nullptr, flip);
        return;
    }
    engine::Vec2 tr = m.apply({x1, y0}), bl = m.apply({x0, y1});
    float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    float u0 = x0 / w, u1 = x1 / w, v0 = y0 / h, v1 = y1 / h;
    SDL_Vertex v[4] = {{{tl.x, tl.y}, tint, {u0, v0}},
                       {{tr.x, tr.y}, tint, {u1, v0}},
                       {{bl.x, bl.y}, tint, {u0, v1}},
                       {{br.x, br.y}, tint, {u1, v1}}};
    // Split along the top-left to bottom-right diagonal: SDL's software renderer turns the
    // other split of a quarter-turned quad into a copy with the corners mixed up.
    const int indices[6] = {0, 1, 3, 0, 3, 2};
    SDL_RenderGeometry(renderer_, t->texture, v, 4, indices, 6);
}

void RendererPainter::drawTriangles(const painter::Vertex* vertices, int count, const int* indices,
                                    int indexCount) {
    vertices_.clear();
    for (int i = 0; i < count; ++i) {
        const painter::Vertex& v = vertices[i];
        vertices_.push_back({{v.position.x, v.position.y}, sdlColor(v.color), {0, 0}});
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), count, indices, indexCount);
}

}  // namespace sdl
