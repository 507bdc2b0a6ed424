// Painting with an SDL renderer: the desktop window on a GPU.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/painter/painter.h"

namespace sdl {

class RendererPainter : public painter::Painter {
public:
    /// Draws with `renderer`, which must outlive the painter and its textures.
    explicit RendererPainter(SDL_Renderer* renderer) : renderer_(renderer) {}

    painter::PaintTexture* createTexture(painter::Image argb, bool smooth) override;
    void destroyTexture(painter::PaintTexture* texture) override;
    void clear(painter::Color color) override;
    void setClip(const painter::Rect* rect) override;
    void fillRect(const painter::FRect& rect, painter::Color color) override;
    void drawImage(painter::PaintTexture* texture, const painter::Rect& source,
                   const engine::Affine& m, painter::Color tint) override;
    void drawTriangles(const painter::Vertex* vertices, int count, const int* indices,
                       int indexCount) override;
    void flush() override { SDL_RenderFlush(renderer_); }

private:
    SDL_Renderer* renderer_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace sdl
