// Exact 2D overlap geometry for colliders: segments, polygons read with the even-odd rule (so a
// path inside another is a hole), discs and the ellipses that discs become under a squash.
// Boundaries count as inside: shapes that only touch overlap.
#pragma once

#include <span>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

/// A closed loop of points; the last point joins the first.
using Path = std::vector<Vec2>;

/// Twice the signed area of a path; positive when it runs counter-clockwise (y up).
float doubleSignedArea(std::span<const Vec2> path);
/// Axis-aligned bounds of every point of every path; an empty rectangle at the origin for none.
Rect pathBounds(std::span<const Path> paths);
/// Inclusive: rectangles that share only an edge overlap.
bool rectsOverlap(const Rect& a, const Rect& b);

/// True when segments ab and cd share a point (crossing, touching or collinear overlap).
bool segmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d);
/// Distance from p to the closest point of segment ab.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b);
/// Even-odd rule over all paths: a point inside an odd number of paths is inside. Points on an
/// edge may read either way; the overlap tests below handle boundaries through the edges.
bool insidePaths(Vec2 p, std::span<const Path> paths);

/// True when the even-odd regions of two sets of paths share a point.
bool pathsOverlap(std::span<const Path> a, std::span<const Path> b);
/// True when the disc at `center` with `radius` shares a point with the even-odd region.
bool discOverlapsPaths(Vec2 center, float radius, std::span<const Path> paths);
/// True when the ellipses that `a` and `b` make of the unit disc share a point. Both maps must be
/// invertible.
bool ellipsesOverlap(const Affine& a, const Affine& b);
/// True when the ellipse that `disc` makes of the unit disc shares a point with the region.
/// `disc` must be invertible.
bool ellipseOverlapsPaths(const Affine& disc, std::span<const Path> paths);

/// A collider's shape placed in the world: polygon paths (boxes are polygons too) or the image of
/// the unit disc under an affine map (a circle, squashed to an ellipse by the transform).
struct Shape {
    enum class Kind { Polygon, Ellipse } kind = Kind::Polygon;
    std::vector<Path> paths;
    Affine disc;
    Rect bounds;
};

/// Exact overlap of two placed shapes; bounds must be filled in.
bool shapesOverlap(const Shape& a, const Shape& b);
/// Tight axis-aligned bounds of the image of the unit disc under `disc`.
Rect ellipseBounds(const Affine& disc);

}  // namespace engine
