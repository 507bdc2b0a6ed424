// Painting with an SDL renderer: the desktop window on a GPU.
#pragma once

#include "platform/sdl/painter.h"

namespace sdl {

class RendererPainter : public Painter {
public:
    /// Draws with `renderer`, which must outlive the painter and its textures.
    explicit RendererPainter(SDL_Renderer* renderer) : renderer_(renderer) {}

    PaintTexture* createTexture(SDL_Surface* argb, bool smooth) override;
    void destroyTexture(PaintTexture* texture) override;
    void clear(SDL_Color color) override;
    void setClip(const SDL_Rect* rect) override;
    void fillRect(const SDL_FRect& rect, SDL_Color color) override;
    void drawImage(PaintTexture* texture, const SDL_Rect& source, const engine::Affine& m,
                   SDL_Color tint) override;
    void drawTriangles(const SDL_Vertex* vertices, int count, const int* indices,
                       int indexCount) override;
    void flush() override { SDL_RenderFlush(renderer_); }

private:
    SDL_Renderer* renderer_;
};

}  // namespace sdl
