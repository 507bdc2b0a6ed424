// The arithmetic of drawing: where each layer's units land on the target, and the triangles of
// a line with round caps and joins. Kept apart from the painters so it reads on its own.
#pragma once

#include <span>
#include <vector>

#include "platform/engine/render.h"
#include "platform/painter/types.h"

namespace painter {

/// Layer space to target pixels (origin top left, y down). The world goes through the camera's
/// view (y up); the UI and ad layers are reference pixels scaled by the smaller of the two
/// ratios of the target to the reference, without offset (as the UI's canvas lays itself out).
engine::Affine layerToTarget(const engine::DrawList& list, engine::DrawLayer layer,
                             engine::Vec2 target);

/// The average length scale of a transform: the square root of how it scales areas.
float lengthScale(const engine::Affine& m);

/// True when the transform keeps edges axis-aligned (no rotation or shear; mirrors allowed).
bool axisAligned(const engine::Affine& m);

Color toColor(engine::Color c);

/// Triangles of one frame's untextured shapes, handed to the painter in one call.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    void clear() {
        vertices.clear();
        indices.clear();
    }
};

/// Appends a polyline in target pixels: per-point widths and colours, round caps and joins of
/// `capVertices` segments per half turn; 0 gives flat ends and bevelled joins. A single point
/// draws as a dot of its width.
void appendLine(std::span<const engine::Vec2> points, std::span<const float> widths,
                std::span<const engine::Color> colors, int capVertices, Mesh& out);

}  // namespace painter
