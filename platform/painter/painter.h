// The few drawing primitives the canvas needs, so one canvas draws through a GPU renderer in the
// window and through the software rasteriser into memory.
#pragma once

#include <memory>
#include <span>

#include "platform/engine/math.h"
#include "platform/painter/types.h"

namespace painter {

/// A texture made by a painter; only that painter draws it.
class PaintTexture {
public:
    virtual ~PaintTexture() = default;
    int width = 0, height = 0;
    /// Memory the painter holds for it (a texture may keep less than its whole image).
    size_t bytes = 0;
};

/// A picture of the target's size that a painter keeps and copies back, for drawing once what
/// stays the same from frame to frame (the finished strokes of a colouring page).
class PaintLayer {
public:
    virtual ~PaintLayer() = default;
};

class Painter {
public:
    virtual ~Painter() = default;
    /// A texture from an image of straight alpha; `smooth` filters it linearly. An image moved
    /// in may become the texture's pixels, sparing a copy as large as a backdrop.
    virtual PaintTexture* createTexture(Image argb, bool smooth) = 0;
    virtual void destroyTexture(PaintTexture* texture) = 0;
    /// Fills the whole target, ignoring the clip rectangle.
    virtual void clear(Color color) = 0;
    /// Limits the following draws to `rect` in target pixels; nullptr draws everywhere.
    virtual void setClip(const Rect* rect) = 0;
    /// Fills an axis-aligned rectangle, blending by the colour's alpha.
    virtual void fillRect(const FRect& rect, Color color) = 0;
    /// Draws the part `source` (texture pixels) of a texture through `m`, which maps texture
    /// pixels (origin top left) to target pixels; `tint` multiplies its colour and alpha.
    virtual void drawImage(PaintTexture* texture, const Rect& source, const engine::Affine& m,
                           Color tint) = 0;
    /// Untextured triangles with a colour per vertex, blended.
    virtual void drawTriangles(const Vertex* vertices, int count, const int* indices,
                               int indexCount) = 0;
    /// A polyline in target pixels of one opaque colour and one width, with round caps and
    /// joins: the pixels within `width / 2` of the line. False when this painter leaves it to
    /// the caller, which then draws the line's triangles.
    virtual bool drawRoundLine(std::span<const engine::Vec2> /*points*/, float /*width*/,
                               Color /*color*/) {
        return false;
    }
    /// Finishes the queued drawing; the target's pixels are complete after it.
    virtual void flush() = 0;

    /// A layer keeping the target's pixels in `area` (undefined until drawn); nullptr when
    /// this painter keeps none, and the caller then draws everything every frame.
    virtual std::unique_ptr<PaintLayer> createLayer(const Rect& /*area*/) { return nullptr; }
    /// Draws into `layer` (one of this painter's, for this target) from now on, in the
    /// target's coordinates and only inside its area, or into the target again for nullptr.
    /// The queue must have been flushed.
    virtual void drawInto(PaintLayer* /*layer*/) {}
    /// Copies the pixels of `layer` onto its area of the target, inside the clip, replacing
    /// what is there.
    virtual void copyLayer(const PaintLayer& /*layer*/) {}
};

}  // namespace painter
