// Opaque lines of one width with round caps and joins (a finger's stroke), drawn by the software
// painter directly as capsules, row by row, without triangles. Their edges are antialiased: a
// pixel within half a pixel of the edge takes the share of the colour its distance gives.
#pragma once

#include <cstdint>

#include "platform/engine/math.h"
#include "platform/painter/types.h"

namespace painter {

/// Segments of a round line in one command: a band of rows visits only the runs that reach it.
constexpr int kLineRun = 32;

/// One run of a line's points (at most kLineRun + 1); neighbouring runs share their end point.
struct LineRun {
    const engine::Vec2* points = nullptr;
    int count = 0;
    bool lineStart = false;  // the run begins the line (draws the disc at its start)
};

/// One opaque line of radius `radius` as runs of its points.
struct RoundLine {
    const LineRun* runs = nullptr;
    int count = 0;
    float radius = 0;
    uint32_t color = 0;  // opaque, premultiplied
    bool smooth = true;  // antialiased edges; else every pixel whose centre is within
};

/// Draws the part of the line within rows [ry0, ry1) and columns [rx0, rx1), which `rows` hold.
/// The runs are drawn together, so that each pixel of the rim is blended once, by its nearest
/// segment.
void fillRoundLine(const PixelRows& rows, const RoundLine& line, int rx0, int ry0, int rx1,
                   int ry1);

}  // namespace painter
