#include "platform/engine/geometry.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Orientation in double: the differences of floats are exact there, which keeps collinear and
// touching cases from flipping sign on rounding.
double orient(Vec2 a, Vec2 b, Vec2 c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

int sign(double v) {
    return (v > 0) - (v < 0);
}

// For p collinear with ab: whether p lies within the segment's box.
bool withinBox(Vec2 a, Vec2 b, Vec2 p) {
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y <= std::max(a.y, b.y);
}

Rect segmentBox(Vec2 a, Vec2 b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

Rect intersection(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

struct Edge {
    Vec2 a, b;
    Rect box;
};

// Edges whose box meets `window`: only they can cross the other shape.
void edgesIn(std::span<const Path> paths, const Rect& window, std::vector<Edge>& out) {
    for (const Path& path : paths) {
        for (size_t i = 0, n = path.size(); i < n; ++i) {
            Vec2 a = path[i], b = path[(i + 1) % n];
            Rect box = segmentBox(a, b);
            if (rectsOverlap(box, window)) out.push_back({a, b, box});
        }
    }
}

// A 2D affine map in double, for the change into a disc's own space.
struct AffineD {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    explicit AffineD(const Affine& m) : a(m.a), b(m.b), c(m.c), d(m.d), tx(m.tx), ty(m.ty) {}
    AffineD(double a_, double b_, double c_, double d_, double tx_, double ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}
    AffineD inverse() const {
        double id = 1.0 / (a * d - b * c);
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    AffineD operator*(const AffineD& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 apply(Vec2 p) const {
        return {float(a * p.x + c * p.y + tx), float(b * p.x + d * p.y + ty)};
    }
};

// Distance from (y0, y1) in the first quadrant, outside the ellipse with semi-axes e0 >= e1 > 0,
// to the ellipse: bisection on the one root of the closest-point equation, which converges for
// every input, flat ellipses included.
double distanceOutsideEllipse(double e0, double e1, double y0, double y1) {
    if (y1 > 0) {
        if (y0 > 0) {
            double z0 = y0 / e0, z1 = y1 / e1;
            double r0 = (e0 / e1) * (e0 / e1);
            double n0 = r0 * z0;
            double s0 = z1 - 1, s1 = std::hypot(n0, z1) - 1, s = 0;
            for (int i = 0; i < 200; ++i) {
                s = (s0 + s1) / 2;
                if (s == s0 || s == s1) break;
                double ratio0 = n0 / (s + r0), ratio1 = z1 / (s + 1);
                double g = ratio0 * ratio0 + ratio1 * ratio1 - 1;
                if (g > 0) {
                    s0 = s;
                } else if (g < 0) {
                    s1 = s;
                } else {
                    break;
                }
            }
            double x0 = r0 * y0 / (s + r0), x1 = y1 / (s + 1);
            return std::hypot(x0 - y0, x1 - y1);
        }
        return std::abs(y1 - e1);
    }
    double numer0 = e0 * y0, denom0 = e0 * e0 - e1 * e1;
    if (numer0 < denom0) {
        double xde0 = numer0 / denom0;
        double x0 = e0 * xde0, x1 = e1 * std::sqrt(1 - xde0 * xde0);
        return std::hypot(x0 - y0, x1);
    }
    return std::abs(y0 - e0);
}

}  // namespace

float doubleSignedArea(std::span<const Vec2> path) {
    double sum = 0;
    for (size_t i = 0, n = path.size(); i < n; ++i) {
        Vec2 a = path[i], b = path[(i + 1) % n];
        sum += double(a.x) * b.y - double(b.x) * a.y;
    }
    return static_cast<float>(sum);
}

Rect pathBounds(std::span<const Path> paths) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (const Path& path : paths) {
        for (Vec2 p : path) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    }
    if (x0 > x1) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool rectsOverlap(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

bool segmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    int o1 = sign(orient(a, b, c)), o2 = sign(orient(a, b, d));
    int o3 = sign(orient(c, d, a)), o4 = sign(orient(c, d, b));
    if (o1 * o2 < 0 && o3 * o4 < 0) return true;
    return (o1 == 0 && withinBox(a, b, c)) || (o2 == 0 && withinBox(a, b, d)) ||
           (o3 == 0 && withinBox(c, d, a)) || (o4 == 0 && withinBox(c, d, b));
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = dot(ab, ab);
    float t = len2 > 0 ? std::clamp(dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return (p - (a + ab * t)).length();
}

bool insidePaths(Vec2 p, std::span<const Path> paths) {
    bool inside = false;
    for (const Path& path : paths) {
        for (size_t i = 0, n = path.size(), j = n - 1; i < n; j = i++) {
            Vec2 a = path[i], b = path[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
    }
    return inside;
}

bool pathsOverlap(std::span<const Path> a, std::span<const Path> b) {
    Rect window = intersection(pathBounds(a), pathBounds(b));
    if (window.w < 0 || window.h < 0) return false;
    // One region inside the other: with no crossing edges, a path lies wholly inside or outside
    // the other region, so one vertex of each path decides. This also answers most deep overlaps
    // before the edge test.
    for (const Path& path : a)
        if (!path.empty() && insidePaths(path[0], b)) return true;
    for (const Path& path : b)
        if (!path.empty() && insidePaths(path[0], a)) return true;
    std::vector<Edge> ea, eb;
    edgesIn(a, window, ea);
    edgesIn(b, window, eb);
    for (const Edge& e : ea) {
        for (const Edge& f : eb)
            if (rectsOverlap(e.box, f.box) && segmentsIntersect(e.a, e.b, f.a, f.b)) return true;
    }
    return false;
}

bool discOverlapsPaths(Vec2 center, float radius, std::span<const Path> paths) {
    if (insidePaths(center, paths)) return true;
    for (const Path& path : paths) {
        for (size_t i = 0, n = path.size(); i < n; ++i)
            if (distanceToSegment(center, path[i], path[(i + 1) % n]) <= radius) return true;
    }
    return false;
}

bool ellipseOverlapsPaths(const Affine& disc, std::span<const Path> paths) {
    // An affine map keeps inside and outside, so the centre is tested in the world and the edges
    // in the disc's own space, where the ellipse is the unit disc.
    if (insidePaths({disc.tx, disc.ty}, paths)) return true;
    Rect box = ellipseBounds(disc);
    AffineD toDisc = AffineD(disc).inverse();
    for (const Path& path : paths) {
        for (size_t i = 0, n = path.size(); i < n; ++i) {
            Vec2 a = path[i], b = path[(i + 1) % n];
            if (!rectsOverlap(segmentBox(a, b), box)) continue;
            if (distanceToSegment({0, 0}, toDisc.apply(a), toDisc.apply(b)) <= 1.f) return true;
        }
    }
    return false;
}

bool ellipsesOverlap(const Affine& a, const Affine& b) {
    // In a's own space a is the unit disc at the origin and b an ellipse; they overlap when the
    // origin is within 1 of b's region.
    AffineD m = AffineD(a).inverse() * AffineD(b);
    // Axes of b from the eigenvectors of L·Lᵀ (L the linear part); u is the major axis.
    double p11 = m.a * m.a + m.c * m.c, p22 = m.b * m.b + m.d * m.d, p12 = m.a * m.b + m.c * m.d;
    double theta = 0.5 * std::atan2(2 * p12, p11 - p22);
    double ux = std::cos(theta), uy = std::sin(theta);
    double half = (p11 + p22) / 2, root = std::hypot((p11 - p22) / 2, p12);
    double e0 = std::sqrt(half + root);
    double e1 = std::abs(m.a * m.d - m.b * m.c) / e0;
    double y0 = std::abs(-m.tx * ux - m.ty * uy), y1 = std::abs(m.tx * uy - m.ty * ux);
    double z0 = y0 / e0, z1 = y1 / e1;
    if (z0 * z0 + z1 * z1 <= 1) return true;
    return distanceOutsideEllipse(e0, e1, y0, y1) <= 1.0;
}

Rect ellipseBounds(const Affine& disc) {
    float hw = std::sqrt(disc.a * disc.a + disc.c * disc.c);
    float hh = std::sqrt(disc.b * disc.b + disc.d * disc.d);
    return {disc.tx - hw, disc.ty - hh, 2 * hw, 2 * hh};
}

bool shapesOverlap(const Shape& a, const Shape& b) {
    if (!rectsOverlap(a.bounds, b.bounds)) return false;
    using Kind = Shape::Kind;
    if (a.kind == Kind::Polygon && b.kind == Kind::Polygon) return pathsOverlap(a.paths, b.paths);
    if (a.kind == Kind::Ellipse && b.kind == Kind::Ellipse) return ellipsesOverlap(a.disc, b.disc);
    if (a.kind == Kind::Ellipse) return ellipseOverlapsPaths(a.disc, b.paths);
    return ellipseOverlapsPaths(b.disc, a.paths);
}

}  // namespace engine
