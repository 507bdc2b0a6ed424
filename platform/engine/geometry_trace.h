// Outlines of a sprite's alpha for polygon colliders: the boundary between solid and clear
// pixels traced into closed loops, then simplified to a modest number of points.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/geometry.h"

namespace engine {

/// Every boundary loop of the pixels with alpha at or above `threshold`, in pixel units with the
/// origin at the mask's bottom left corner and y up. Outer loops run counter-clockwise and holes
/// clockwise, so the loops read with the even-odd rule cover exactly the solid pixels. Pixels
/// that touch only at a corner belong to one loop.
std::vector<Path> traceAlpha(const AlphaMask& mask, uint8_t threshold);

/// Douglas–Peucker on a closed loop: no dropped point lay farther than `tolerance` from the
/// simplified loop. A loop that collapses below three points comes back empty.
Path simplifyLoop(const Path& loop, float tolerance);

struct TraceOptions {
    /// Alpha (0–255) from which a pixel counts as solid.
    uint8_t threshold = 128;
    /// Largest distance in sprite pixels between the outline and the simplified path.
    float tolerance = 1.5f;
    /// The tolerance grows until all paths together have at most this many points.
    int maxPoints = 64;
    /// Loops enclosing less than this many square pixels (specks, pinholes) are dropped.
    float minArea = 16;

    bool operator==(const TraceOptions&) const = default;
};

/// A sprite's traced outline and everything it was traced from: a sprite changed in place
/// (another alpha, pivot or size) is traced again.
struct TracedOutline {
    TraceOptions options;
    /// The alpha of a sprite made in code (a file's is read anew and never changes).
    std::shared_ptr<const AlphaMask> mask;
    Vec2 pivot;
    int width = 0, height = 0;
    float pixelsPerUnit = 0;
    std::vector<Path> paths;

    bool tracedFrom(const Sprite& sprite, const TraceOptions& with) const;
};

/// The sprite's outline in the sprite's local units (pixels per unit, pivot at the origin).
/// Without alpha the sprite's rectangle stands in. The outline is kept on the sprite and a
/// second call with the same options returns it; a picture read from a file then lets go of
/// its alpha, which is read again should anything ask for it.
std::vector<Path> traceSprite(const Sprite& sprite, const TraceOptions& options = {});

}  // namespace engine
