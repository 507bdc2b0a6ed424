// Opaque lines of one width with round caps and joins (a finger's stroke), drawn by the software
// painter directly as capsules, row by row, without triangles.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/engine/math.h"

namespace painter {

/// Segments of a round line in one command: a band of rows visits only the runs that reach it.
constexpr int kLineRun = 32;

/// Draws, within rows [ry0, ry1) and columns [rx0, rx1), the part of the line through `points`
/// (at most kLineRun + 1 of them) of radius `r` in the opaque premultiplied `color`. The disc at
/// the first point is drawn when `lineStart` (a later run shares its first point with the run
/// before). `pitch` in pixels.
void fillRoundLine(uint32_t* pixels, int pitch, const engine::Vec2* points, int count, float r,
                   bool lineStart, uint32_t color, int rx0, int ry0, int rx1, int ry1);

}  // namespace painter
