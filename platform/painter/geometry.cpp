/*
 * Maps draw-list coordinates to target pixels and turns polylines into indexed, coloured
 * triangles. A line is built in stages: near-duplicate points are dropped, then each remaining
 * segment becomes a quad, each bend gets a fan, and the two ends get half circles when caps are
 * asked for. Every stage appends to the caller's mesh and takes its indices from the current
 * vertex count, so what the mesh already holds stays valid.
 */
#include "platform/painter/geometry.h"

#include <cmath>

namespace painter {

using engine::Affine;
using engine::Vec2;

Affine layerToTarget(const engine::DrawList& list, engine::DrawLayer layer, Vec2 target) {
    if (layer == engine::DrawLayer::World) {
        const engine::Rect& v = list.view;
        float sx = v.w > 0 ? target.x / v.w : 1, sy = v.h > 0 ? target.y / v.h : 1;
        // The negative y scale turns the upward world axis into downward pixel rows. A view at
        // (-5, -3) sized 10 by 6 on a 1000 by 600 target scales by 100 and puts the world origin
        // at (500, 300).
        return {sx, 0, 0, -sy, -v.x * sx, target.y + v.y * sy};
    }
    // The smaller ratio keeps the whole reference area on the target undistorted: 800 by 600 on
    // 1600 by 900 gives 1.5, not 2.
    float s = list.reference.x > 0 && list.reference.y > 0
                  ? std::min(target.x / list.reference.x, target.y / list.reference.y)
                  : 1;
    return {s, 0, 0, s, 0, 0};
}

float lengthScale(const Affine& m) {
    // This is the geometric mean of the two scales, so 2 by 8 gives 4; the world mapping mirrors
    // y, which makes its determinant negative, hence the abs.
    return std::sqrt(std::abs(m.determinant()));
}

bool axisAligned(const Affine& m) {
    // The tolerance grows with the scale, and a quarter turn does not pass, since its a and d are
    // near zero.
    float eps = 1e-5f * (std::abs(m.a) + std::abs(m.d) + 1e-20f);
    return std::abs(m.b) <= eps && std::abs(m.c) <= eps;
}

Color toColor(engine::Color c) {
    auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Vec2 normalised(Vec2 v) {
    float l = v.length();
    return l > 0 ? v / l : Vec2{1, 0};
}

Vec2 leftNormal(Vec2 d) {
    return {-d.y, d.x};
}

int addVertex(Mesh& out, Vec2 p, Color c) {
    out.vertices.push_back({{p.x, p.y}, c});
    return static_cast<int>(out.vertices.size()) - 1;
}

// A fan about `centre` from the direction `from` turning by `sweep` radians.
void appendArc(Mesh& out, Vec2 centre, float radius, Vec2 from, float sweep, int segments,
               Color c) {
    int hub = addVertex(out, centre, c);
    float start = std::atan2(from.y, from.x);
    int prev = addVertex(out, centre + from * radius, c);
    for (int k = 1; k <= segments; ++k) {
        float a = start + sweep * static_cast<float>(k) / static_cast<float>(segments);
        int next = addVertex(out, centre + Vec2{std::cos(a), std::sin(a)} * radius, c);
        out.indices.insert(out.indices.end(), {hub, prev, next});
        prev = next;
    }
}

int arcSegments(float sweep, int capVertices) {
    // capVertices counts segments for a half turn, so a quarter turn with 5 gets 3; with 0 the
    // minimum of one triangle still bevels the join.
    int n = static_cast<int>(std::ceil(std::abs(sweep) / kPi * static_cast<float>(capVertices)));
    return std::max(n, 1);
}

}  // namespace

void appendLine(std::span<const Vec2> points, std::span<const float> widths,
                std::span<const engine::Color> colors, int capVertices, Mesh& out) {
    // Points closer than a hundredth of a pixel give no direction; they merge with the previous.
    std::vector<size_t> keep;
    for (size_t i = 0; i < points.size(); ++i) {
        // Measuring from the last kept point lets tiny steps add up: at 0.004 each, the third is
        // kept. Storing indices keeps widths and colours matched to their points.
        if (keep.empty() || (points[i] - points[keep.back()]).length() > 0.01f) keep.push_back(i);
    }
    if (keep.empty() || widths.empty()) return;
    auto halfWidth = [&](size_t i) { return (i < widths.size() ? widths[i] : widths.back()) / 2; };
    auto color = [&](size_t i) {
        return toColor(i < colors.size() ? colors[i]
                       : colors.empty()  ? engine::Color{}
                                         : colors.back());
    };

    if (keep.size() == 1) {
        size_t i = keep[0];
        float r = halfWidth(i);
        // A lone point becomes a dot: a full circle with caps, otherwise a square as wide as the
        // line.
        if (capVertices > 0) {
            appendArc(out, points[i], r, {1, 0}, 2 * kPi, 2 * capVertices, color(i));
        } else {
            Vec2 p = points[i];
            int a = addVertex(out, p + Vec2{-r, -r}, color(i));
            int b = addVertex(out, p + Vec2{r, -r}, color(i));
            int c = addVertex(out, p + Vec2{-r, r}, color(i));
            int d = addVertex(out, p + Vec2{r, r}, color(i));
            out.indices.insert(out.indices.end(), {a, b, c, b, d, c});
        }
        return;
    }

    for (size_t s = 0; s + 1 < keep.size(); ++s) {
        size_t i = keep[s], j = keep[s + 1];
        Vec2 n = leftNormal(normalised(points[j] - points[i]));
        int a = addVertex(out, points[i] + n * halfWidth(i), color(i));
        int b = addVertex(out, points[i] - n * halfWidth(i), color(i));
        int c = addVertex(out, points[j] + n * halfWidth(j), color(j));
        int d = addVertex(out, points[j] - n * halfWidth(j), color(j));
        out.indices.insert(out.indices.end(), {a, b, c, b, d, c});
    }

    // Joins fill the wedge that opens on the outer side of each bend; the inner side is
    // already covered by both segments.
    for (size_t s = 1; s + 1 < keep.size(); ++s) {
        size_t h = keep[s - 1], i = keep[s], j = keep[s + 1];
        Vec2 d0 = normalised(points[i] - points[h]), d1 = normalised(points[j] - points[i]);
        float turn = engine::cross(d0, d1);
        // A full reversal also has a cross product near zero, so the dot product is checked too;
        // only a straight continuation goes without a join.
        if (std::abs(turn) < 1e-4f && engine::dot(d0, d1) > 0) continue;
        Vec2 u0 = leftNormal(d0), u1 = leftNormal(d1);
        // The left normal lies on the inner side of a positive turn. Going from (1, 0) to (0, 1),
        // the flipped normals run from (0, -1) to (1, 0), a quarter turn around the outer corner.
        if (turn > 0) u0 = -u0, u1 = -u1;
        float sweep = std::atan2(engine::cross(u0, u1), engine::dot(u0, u1));
        appendArc(out, points[i], halfWidth(i), u0, sweep, arcSegments(sweep, capVertices),
                  color(i));
    }

    if (capVertices > 0) {
        size_t first = keep.front(), second = keep[1];
        size_t last = keep.back(), beforeLast = keep[keep.size() - 2];
        // Turning the left normal by a half turn counter-clockwise passes behind the start;
        // clockwise passes beyond the end.
        Vec2 n0 = leftNormal(normalised(points[second] - points[first]));
        appendArc(out, points[first], halfWidth(first), n0, kPi, capVertices, color(first));
        Vec2 n1 = leftNormal(normalised(points[last] - points[beforeLast]));
        appendArc(out, points[last], halfWidth(last), n1, -kPi, capVertices, color(last));
    }
}

}  // namespace painter
