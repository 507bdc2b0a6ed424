// The finished strokes of a colouring page, drawn once. A layer holds the pixels of a draw list's
// first items as drawn over the background; a frame whose first items are those very items copies
// the layer and draws only the rest, so a page of any number of strokes costs one copy and the
// stroke under the finger. The layer is only ever a picture of what the list asks for: every
// frame its items are compared whole with the list's (points, colours, widths, clip, transform),
// and one that differs, or a new target, background or view, drops it.
//
// Which items go onto it: those before the list's last line (the one a finger may be drawing, so
// it never invalidates the layer as it grows) that were also the same in the frame before (told
// by a fingerprint of each item after the layer's), and only when a line is among them. Items
// after the last line (a page's outlines, the buttons) are drawn every frame, so the order is
// kept whatever lies between or over the strokes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/render.h"
#include "platform/painter/damage.h"
#include "platform/painter/painter.h"

namespace painter {

class LayerCache {
public:
    /// What a frame does with the layer.
    struct Plan {
        /// The layer holds the pixels of the list's first `kept` items (none without a layer).
        size_t kept = 0;
        /// Items [kept, bakeTo) are to be drawn onto the layer first (nothing when equal); over
        /// a clear of the whole layer to the background when `fresh` (then `kept` is 0).
        size_t bakeTo = 0;
        bool fresh = false;
    };
    /// Compares `list` with the layer's items, for a frame on a target of `target`. A layer that
    /// no longer fits, and has nothing to take, is let go.
    Plan plan(const engine::DrawList& list, Rect target);
    /// The plan for drawing the list's first `to` items onto a cleared layer (to give it a
    /// larger area).
    Plan fresh(const engine::DrawList& list, Rect target, size_t to);
    /// The plan's items were drawn onto `layer()`: it holds the list's first `plan.bakeTo`.
    void baked(const engine::DrawList& list, const Plan& plan);
    /// Where the items go; nullptr until `setLayer`.
    PaintLayer* layer() { return layer_.get(); }
    /// The part of the target the layer keeps: its items are drawn every frame outside it.
    const Rect& area() const { return area_; }
    void setLayer(std::unique_ptr<PaintLayer> layer, Rect area) {
        layer_ = std::move(layer);
        area_ = area;
    }
    /// Lets the layer and its items go.
    void drop();

private:
    std::unique_ptr<PaintLayer> layer_;
    Rect area_;
    std::vector<DrawnItem> items_;  // the list's first items, as drawn on the layer
    engine::DrawList frame_;        // their background, view, screen and reference
    Rect target_;
    // Fingerprints of the last frame's items from `from_` up to its last line.
    std::vector<uint64_t> fingerprints_;
    size_t from_ = 0;
    uint64_t frameFingerprint_ = 0;  // the last frame's target, background and view
};

}  // namespace painter
