// What changed on the target between two consecutive draw lists, as a few rectangles of pixels:
// a renderer that redraws only those (clipped to them) and presents only those gets the same
// pixels as one that draws every frame whole. An item's pixels depend on its box on the target
// and on everything else it carries (sprite, colour, clip, text, ...); so an item that is new,
// gone, changed in any of those, or drawn in another order against the items around it damages
// its old and its new box, and everything else stands as it was.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/engine/render.h"
#include "platform/painter/types.h"

namespace painter {

/// Pixels in a rectangle, 0 for an empty one.
constexpr long long area(const Rect& r) {
    return r.empty() ? 0 : static_cast<long long>(r.w) * r.h;
}
/// The smallest rectangle holding both (an empty one adds nothing).
Rect united(const Rect& a, const Rect& b);
/// The overlap of the two, empty when they share no pixel.
Rect intersection(const Rect& a, const Rect& b);

/// The whole pixels touched by anything drawn inside the points' bounding box, grown by `pad`
/// pixels on every side (filtering, antialiasing, the round-off of the rasteriser).
Rect pixelBox(std::span<const engine::Vec2> points, float pad = 1);
/// The pixels of `local` mapped through `m`.
Rect pixelBox(const engine::Affine& m, const engine::Rect& local, float pad = 1);

/// Merges rectangles into at most `maxRects` that cover them all: overlapping ones first, then
/// the pair whose union adds the least area, so a few spread-out changes stay apart.
std::vector<Rect> mergeRects(std::vector<Rect> rects, size_t maxRects);

/// What of an item decides its pixels, kept from an earlier frame. The sprite's picture is held
/// weakly: a sprite replaced by name draws its new pixels through the same pointer.
struct DrawnItem {
    engine::DrawItem item;
    std::weak_ptr<const engine::Pixels> image;
    DrawnItem() = default;
    explicit DrawnItem(const engine::DrawItem& drawn)
        : item(drawn), image(drawn.sprite ? drawn.sprite->image : nullptr) {}
};
/// True when `now` draws the very pixels that `was` drew, its place in the order aside.
bool drawsSame(const DrawnItem& was, const engine::DrawItem& now);

/// Remembers the last frame and tells what of the next one differs from it.
class DamageTracker {
public:
    /// At most this many rectangles come out of `update`.
    static constexpr size_t kMaxRects = 8;

    /// The rectangles of a `target`-sized frame that differ between the frame last given and
    /// `list`, whose item `i` touches at most `boxes[i]` (one box an item). The first frame,
    /// one after `invalidate`, a new target size, a new background or a new view or reference
    /// (every item moves) damage the whole target; a frame like the last one damages nothing.
    /// Remembers `list` as the last frame.
    std::vector<Rect> update(const engine::DrawList& list, std::span<const Rect> boxes,
                             Rect target);
    /// The target lost its pixels (a new window surface): the next frame is drawn whole.
    void invalidate() { valid_ = false; }

private:
    struct Drawn {
        DrawnItem drawn;
        Rect box;
    };
    std::vector<Drawn> last_;
    engine::DrawList frame_;  // the last list's background, view, screen and reference
    Rect target_;
    bool valid_ = false;
};

}  // namespace painter
