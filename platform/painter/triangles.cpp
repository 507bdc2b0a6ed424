#include "platform/painter/triangles.h"

#include <algorithm>
#include <cmath>

#include "platform/painter/blend.h"

namespace painter {

namespace {

struct Edge {
    float x0, y0, x1, y1;
};

// Premultiplied colour channels as floats, for interpolation across a triangle.
struct Channels {
    float a, r, g, b;
};

Channels channelsOf(Color c) {
    float a = c.a / 255.f;
    return {a, c.r * a / 255.f, c.g * a / 255.f, c.b * a / 255.f};
}

uint32_t pack(Channels c) {
    auto q = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    uint32_t a = q(c.a);
    auto qc = [&](float v) { return std::min(q(v), a); };
    return (a << 24) | (qc(c.r) << 16) | (qc(c.g) << 8) | qc(c.b);
}

}  // namespace

void fillTriangle(const PixelRows& rows, const Vertex* v, int rx0, int ry0, int rx1, int ry1) {
    float ax = v[0].position.x, ay = v[0].position.y;
    float bx = v[1].position.x, by = v[1].position.y;
    float cx = v[2].position.x, cy = v[2].position.y;
    // A long line's triangles are all visited by every band its bounds cross, and most of them
    // miss the band: that test comes before any set-up.
    int top = std::max(ry0, static_cast<int>(std::floor(std::min({ay, by, cy}))));
    int bottom = std::min(ry1, static_cast<int>(std::ceil(std::max({ay, by, cy}))));
    if (top >= bottom) return;
    float area = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
    if (std::abs(area) < 1e-6f) return;
    Channels ca = channelsOf(v[0].color);
    bool flat = v[0].color == v[1].color && v[0].color == v[2].color;
    uint32_t flatColor = pack(ca);
    // An opaque colour over anything is itself.
    bool opaque = flat && (flatColor >> 24) == 255;
    // Gradients of each channel over x and y, from the plane through the three vertices.
    Channels dx{}, dy{};
    if (!flat) {
        Channels cb = channelsOf(v[1].color), cc = channelsOf(v[2].color);
        auto grad = [&](float fa, float fb, float fc, float& gx, float& gy) {
            gx = ((fb - fa) * (cy - ay) - (fc - fa) * (by - ay)) / area;
            gy = ((fc - fa) * (bx - ax) - (fb - fa) * (cx - ax)) / area;
        };
        grad(ca.a, cb.a, cc.a, dx.a, dy.a);
        grad(ca.r, cb.r, cc.r, dx.r, dy.r);
        grad(ca.g, cb.g, cc.g, dx.g, dy.g);
        grad(ca.b, cb.b, cc.b, dx.b, dy.b);
    }
    const Edge edges[3] = {{ax, ay, bx, by}, {bx, by, cx, cy}, {cx, cy, ax, ay}};
    for (int y = top; y < bottom; ++y) {
        float yc = static_cast<float>(y) + 0.5f;
        float xl = 1e30f, xr = -1e30f;
        for (const Edge& e : edges) {
            float lo = std::min(e.y0, e.y1), hi = std::max(e.y0, e.y1);
            // Half-open in y, so a row through a shared vertex is not counted twice.
            if (yc < lo || yc >= hi) continue;
            float x = e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
            xl = std::min(xl, x), xr = std::max(xr, x);
        }
        if (xl > xr) continue;
        int xs = std::max(rx0, static_cast<int>(std::ceil(xl - 0.5f)));
        int xe = std::min(rx1, static_cast<int>(std::ceil(xr - 0.5f)));
        if (xs >= xe) continue;
        uint32_t* span = rows.at(xs, y);
        if (opaque) {
            std::fill(span, span + (xe - xs), flatColor);
            continue;
        }
        if (flat) {
            for (int x = xs; x < xe; ++x, ++span) *span = over(flatColor, *span);
            continue;
        }
        for (int x = xs; x < xe; ++x, ++span) {
            float px = static_cast<float>(x) + 0.5f - ax, py = yc - ay;
            Channels c{ca.a + dx.a * px + dy.a * py, ca.r + dx.r * px + dy.r * py,
                       ca.g + dx.g * px + dy.g * py, ca.b + dx.b * px + dy.b * py};
            *span = over(pack(c), *span);
        }
    }
}

}  // namespace painter
