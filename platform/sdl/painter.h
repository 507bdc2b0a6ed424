// The few drawing primitives the canvas needs, so one canvas draws through SDL's renderer on a
// GPU and through the software rasteriser on a surface in memory.
#pragma once

#include <SDL.h>

#include <span>

#include "platform/engine/math.h"

namespace sdl {

/// A texture made by a painter; only that painter draws it.
class PaintTexture {
public:
    virtual ~PaintTexture() = default;
    int width = 0, height = 0;
};

class Painter {
public:
    virtual ~Painter() = default;
    /// A texture from an ARGB8888 surface of straight alpha; `smooth` filters it linearly.
    virtual PaintTexture* createTexture(SDL_Surface* argb, bool smooth) = 0;
    virtual void destroyTexture(PaintTexture* texture) = 0;
    /// Fills the whole target, ignoring the clip rectangle.
    virtual void clear(SDL_Color color) = 0;
    /// Limits the following draws to `rect` in target pixels; nullptr draws everywhere.
    virtual void setClip(const SDL_Rect* rect) = 0;
    /// Fills an axis-aligned rectangle, blending by the colour's alpha.
    virtual void fillRect(const SDL_FRect& rect, SDL_Color color) = 0;
    /// Draws the part `source` (texture pixels) of a texture through `m`, which maps texture
    /// pixels (origin top left) to target pixels; `tint` multiplies its colour and alpha.
    virtual void drawImage(PaintTexture* texture, const SDL_Rect& source, const engine::Affine& m,
                           SDL_Color tint) = 0;
    /// Untextured triangles with a colour per vertex, blended.
    virtual void drawTriangles(const SDL_Vertex* vertices, int count, const int* indices,
                               int indexCount) = 0;
    /// A polyline in target pixels of one opaque colour and one width, with round caps and
    /// joins: every pixel whose centre lies within `width / 2` of the line. False when this
    /// painter leaves it to the caller, which then draws the line's triangles.
    virtual bool drawRoundLine(std::span<const engine::Vec2> /*points*/, float /*width*/,
                               SDL_Color /*color*/) {
        return false;
    }
    /// Finishes the queued drawing; the target's pixels are complete after it.
    virtual void flush() = 0;
};

}  // namespace sdl
