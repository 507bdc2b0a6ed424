#include "platform/painter/round_line.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/painter/blend.h"

namespace painter {

namespace {

// One segment of a round line, set up for finding its pixels row by row. The body is where
// |(p - a) . n| <= ρ and 0 <= (p - a) . u <= len: on a row of height y each of the two is an
// interval of x whose ends move linearly with y (or all x or none when the segment runs along
// the rows). The disc round b (and, for the first segment of a line, round a) closes the caps
// and fills the outer side of each join. Rows are asked at any radius ρ: the line's own for
// sharp edges, half a pixel either side of it for the ring where antialiased edges blend.
struct CapsuleRows {
    float ymin = 0, ymax = 0;  // rows outside never meet it (at the widest radius asked)
    float bx = 0, by = 0, ax = 0, ay = 0;
    float ux = 1, uy = 0, len = 0;
    // The n-band's centre, x = kc + m * y, and its half width per unit of radius; the u-band's
    // ends, x = k + m * y.
    float kc = 0, mc = 0, half = 0, k2 = 0, m2 = 0, k3 = 0, m3 = 0;
    bool body = false, startDisc = false, alongRows = false, acrossRows = false;

    CapsuleRows() = default;
    CapsuleRows(engine::Vec2 a, engine::Vec2 b, float widest, bool withStart)
        : bx(b.x), by(b.y), ax(a.x), ay(a.y) {
        ymin = std::min(a.y, b.y) - widest, ymax = std::max(a.y, b.y) + widest;
        engine::Vec2 d = b - a;
        len = d.length();
        body = len > 1e-4f;
        startDisc = withStart || !body;
        if (!body) return;
        ux = d.x / len, uy = d.y / len;
        float nx = -uy, ny = ux;
        // (x - ax) * nx + (y - ay) * ny = ±ρ  and  (x - ax) * ux + (y - ay) * uy = 0 or len.
        auto line = [&](float cx, float cy, float v, float& k, float& m) {
            k = ax + (v + ay * cy) / cx, m = -cy / cx;
        };
        alongRows = std::abs(nx) < 1e-6f;   // horizontal segment: the n-band limits y only
        acrossRows = std::abs(ux) < 1e-6f;  // vertical segment: the u-band limits y only
        if (!alongRows) {
            line(nx, ny, 0, kc, mc);
            half = 1 / std::abs(nx);
        }
        if (!acrossRows) {
            line(ux, uy, 0, k2, m2);
            line(ux, uy, len, k3, m3);
        }
    }

    /// Widens [xl, xr] by what the capsule of radius `rho` covers of the row at height yc.
    void row(float yc, float rho, float& xl, float& xr) const {
        float r2 = rho * rho;
        float db = yc - by, hb = r2 - db * db;
        if (hb >= 0) {
            float h = std::sqrt(hb);
            xl = std::min(xl, bx - h), xr = std::max(xr, bx + h);
        }
        if (startDisc) {
            float da = yc - ay, ha = r2 - da * da;
            if (ha >= 0) {
                float h = std::sqrt(ha);
                xl = std::min(xl, ax - h), xr = std::max(xr, ax + h);
            }
        }
        if (!body) return;
        if (alongRows && std::abs(yc - ay) > rho) return;
        if (acrossRows && (yc < std::min(ay, by) || yc > std::max(ay, by))) return;
        float lo = -1e30f, hi = 1e30f;
        if (!alongRows) {
            float c = kc + mc * yc;
            lo = c - rho * half, hi = c + rho * half;
        }
        if (!acrossRows) {
            float p = k2 + m2 * yc, q = k3 + m3 * yc;
            lo = std::max(lo, std::min(p, q)), hi = std::min(hi, std::max(p, q));
        }
        if (lo <= hi) xl = std::min(xl, lo), xr = std::max(xr, hi);
    }

    /// Both at once: [il, ir] at radius `ri` and [ol, or] at radius `ro` (ro > ri).
    void rows(float yc, float ri, float ro, float& il, float& ir, float& ol, float& orr) const {
        float ri2 = ri * ri, ro2 = ro * ro;
        auto disc = [&](float cx, float cy) {
            float d = yc - cy, d2 = d * d;
            if (ro2 >= d2) {
                float h = std::sqrt(ro2 - d2);
                ol = std::min(ol, cx - h), orr = std::max(orr, cx + h);
                if (ri2 >= d2) {
                    float hi = std::sqrt(ri2 - d2);
                    il = std::min(il, cx - hi), ir = std::max(ir, cx + hi);
                }
            }
        };
        disc(bx, by);
        if (startDisc) disc(ax, ay);
        if (!body) return;
        if (acrossRows && (yc < std::min(ay, by) || yc > std::max(ay, by))) return;
        float lo = -1e30f, hi = 1e30f;
        if (!acrossRows) {
            float p = k2 + m2 * yc, q = k3 + m3 * yc;
            lo = std::min(p, q), hi = std::max(p, q);
        }
        if (alongRows) {
            float dy = std::abs(yc - ay);
            if (dy <= ro) ol = std::min(ol, lo), orr = std::max(orr, hi);
            if (dy <= ri) il = std::min(il, lo), ir = std::max(ir, hi);
            return;
        }
        float c = kc + mc * yc;
        float oa = std::max(lo, c - ro * half), ob = std::min(hi, c + ro * half);
        if (oa <= ob) ol = std::min(ol, oa), orr = std::max(orr, ob);
        float ia = std::max(lo, c - ri * half), ib = std::min(hi, c + ri * half);
        if (ia <= ib) il = std::min(il, ia), ir = std::max(ir, ib);
    }

    /// Squared distance from (px, py) to the segment (or to its point, for a dot).
    float distance2(float px, float py) const {
        float dx = px - ax, dy = py - ay;
        float t = body ? std::clamp(dx * ux + dy * uy, 0.f, len) : 0.f;
        dx -= ux * t, dy -= uy * t;
        return dx * dx + dy * dy;
    }
};

/// Merges the [start, end) spans of one row into disjoint ones, in place; returns their count.
int mergeSpans(std::pair<int, int>* spans, int n) {
    // Few spans are left once neighbours have joined: an insertion sort does.
    if (n > 32) {
        std::sort(spans, spans + n);
    } else {
        for (int i = 1; i < n; ++i) {
            std::pair<int, int> s = spans[i];
            int j = i;
            for (; j > 0 && s < spans[j - 1]; --j) spans[j] = spans[j - 1];
            spans[j] = s;
        }
    }
    int m = 0;
    for (int i = 0; i < n; ++i) {
        if (m > 0 && spans[i].first <= spans[m - 1].second) {
            spans[m - 1].second = std::max(spans[m - 1].second, spans[i].second);
        } else {
            spans[m++] = spans[i];
        }
    }
    return m;
}

/// Adds [xs, xe) to the spans of a row, joined to the last one where they overlap (as the
/// spans of neighbouring segments mostly do).
void add(std::pair<int, int>* spans, int& count, int xs, int xe) {
    if (count > 0) {
        auto& last = spans[count - 1];
        if (xs <= last.second && xe >= last.first) {
            last = {std::min(last.first, xs), std::max(last.second, xe)};
            return;
        }
    }
    spans[count++] = {xs, xe};
}

}  // namespace

// Row by row, the spans of the segments that reach the row are merged before they are filled,
// so a pixel is written about once however dense the points. With smooth edges the spans filled
// are those of the radius less half a pixel (fully covered); the rim is what the spans of the
// radius plus half a pixel cover beyond them, a few pixels at each end of a merged span however
// many segments overlap there. Only the rim's pixels are measured, each by its least distance to
// the segments whose outer span holds it (met in those segments' margins, where they leave the
// solid), and blended once.
void fillRoundLine(const PixelRows& rows, const RoundLine& line, int rx0, int ry0, int rx1,
                   int ry1) {
    const float r = line.radius;
    const bool smooth = line.smooth;
    const float outer = smooth ? r + 0.5f : r, inner = smooth ? r - 0.5f : r;
    using Span = std::pair<int, int>;
    // Scratch of one band, per thread, kept from band to band.
    thread_local std::vector<CapsuleRows> segsOf;
    thread_local std::vector<int> bandStartOf, inBandOf, fillAtOf;
    thread_local std::vector<Span> spansOf, outerOf, innerOf;
    thread_local std::vector<float> nearestOf;
    thread_local std::vector<uint32_t> rimRowOf;
    thread_local std::vector<int> rimOf;
    thread_local uint32_t rimRow = 0;
    thread_local std::vector<const CapsuleRows*> outerSegsOf;
    auto& segs = segsOf;
    auto& bandStart = bandStartOf;
    auto& inBand = inBandOf;
    auto& fillAt = fillAtOf;
    auto& spans = spansOf;
    auto& outerSpans = outerOf;
    auto& rim = rimOf;
    auto& innerSpans = innerOf;
    auto& nearest = nearestOf;
    auto& rimRowAt = rimRowOf;
    auto& outerSegs = outerSegsOf;
    segs.clear();
    // Only the segments that reach these rows are set up.
    float top = static_cast<float>(ry0) - outer, bottom = static_cast<float>(ry1) + outer;
    auto reaches = [&](engine::Vec2 a, engine::Vec2 b) {
        return std::max(a.y, b.y) >= top && std::min(a.y, b.y) <= bottom;
    };
    for (int k = 0; k < line.count; ++k) {
        const LineRun& run = line.runs[k];
        const engine::Vec2* points = run.points;
        if (run.count == 1 && reaches(points[0], points[0]))
            segs.emplace_back(points[0], points[0], outer, true);
        for (int i = 0; i + 1 < run.count; ++i) {
            if (reaches(points[i], points[i + 1]))
                segs.emplace_back(points[i], points[i + 1], outer, run.lineStart && i == 0);
        }
    }
    const size_t n = segs.size();
    if (n == 0) return;
    // The segments by bands of rows they reach, each band's in the line's order, so that the
    // spans of neighbouring segments (which overlap) merge as they come.
    constexpr int kBand = 16;
    const int bands = (ry1 - ry0 + kBand - 1) / kBand;
    // Clamped before the conversion: a segment may reach far beyond these rows.
    auto bandOf = [&](float yf) {
        float b = std::floor((yf - static_cast<float>(ry0)) / kBand);
        return static_cast<int>(std::clamp(b, 0.f, static_cast<float>(bands - 1)));
    };
    bandStart.assign(static_cast<size_t>(bands) + 1, 0);
    for (const CapsuleRows& c : segs)
        for (int b = bandOf(c.ymin), e = bandOf(c.ymax); b <= e; ++b)
            ++bandStart[static_cast<size_t>(b) + 1];
    for (int b = 0; b < bands; ++b)
        bandStart[static_cast<size_t>(b) + 1] += bandStart[static_cast<size_t>(b)];
    inBand.resize(static_cast<size_t>(bandStart[static_cast<size_t>(bands)]));
    fillAt.assign(bandStart.begin(), bandStart.end() - 1);
    for (size_t i = 0; i < n; ++i)
        for (int b = bandOf(segs[i].ymin), e = bandOf(segs[i].ymax); b <= e; ++b)
            inBand[static_cast<size_t>(fillAt[static_cast<size_t>(b)]++)] = static_cast<int>(i);
    spans.resize(n);
    if (smooth) {
        outerSpans.resize(n);
        outerSegs.resize(n);
        innerSpans.resize(n);
        // Indexed by column: which row last put the column in the rim, and its least distance.
        if (rimRowAt.size() < static_cast<size_t>(rx1)) {
            rimRowAt.assign(static_cast<size_t>(rx1), 0);
            nearest.resize(static_cast<size_t>(rx1));
            rim.resize(static_cast<size_t>(rx1));
        }
    }
    float left = static_cast<float>(rx0), right = static_cast<float>(rx1);
    // A pixel is inside when its centre is; the clamp keeps the values where truncation is
    // rounding down.
    auto pixelSpan = [&](float xl, float xr, int& xs, int& xe) {
        xs = static_cast<int>(std::clamp(xl + 0.5f, left, right));
        xe = static_cast<int>(std::clamp(xr + 0.5f, left, right));
        return xs < xe;
    };
    // The rim lies outside the solid spans, so the two are drawn in either order: the solid
    // first, which brings the row's pixels the rim blends over into the cache.
    auto fillSolid = [&](int y, int count) {
        for (int i = 0; i < count; ++i) {
            const auto& [from, to] = spans[static_cast<size_t>(i)];
            if (from < to) std::fill(rows.at(from, y), rows.at(from, y) + (to - from), line.color);
        }
    };
    for (int y = ry0; y < ry1; ++y) {
        float yc = static_cast<float>(y) + 0.5f;
        const int band = (y - ry0) / kBand;
        const int* first = inBand.data() + bandStart[static_cast<size_t>(band)];
        const int* last = inBand.data() + bandStart[static_cast<size_t>(band) + 1];
        int solidCount = 0;
        if (!smooth) {
            for (const int* i = first; i != last; ++i) {
                const CapsuleRows& c = segs[static_cast<size_t>(*i)];
                if (yc < c.ymin || yc > c.ymax) continue;
                float il = 1e30f, ir = -1e30f;
                c.row(yc, r, il, ir);
                int is, ie;
                if (il <= ir && pixelSpan(il, ir, is, ie)) add(spans.data(), solidCount, is, ie);
            }
            solidCount = mergeSpans(spans.data(), solidCount);
            fillSolid(y, solidCount);
        } else {
            // Each segment's outer span, kept with the segment it came from.
            int outerCount = 0;
            for (const int* i = first; i != last; ++i) {
                const CapsuleRows& c = segs[static_cast<size_t>(*i)];
                if (yc < c.ymin || yc > c.ymax) continue;
                float il = 1e30f, ir = -1e30f, ol = 1e30f, orr = -1e30f;
                c.rows(yc, inner, outer, il, ir, ol, orr);
                int os, oe;
                if (!(ol <= orr) || !pixelSpan(ol, orr, os, oe)) continue;
                outerSpans[static_cast<size_t>(outerCount)] = {os, oe};
                outerSegs[static_cast<size_t>(outerCount)] = &c;
                int is = oe, ie = oe;
                if (inner > 0 && il <= ir && pixelSpan(il, ir, is, ie)) {
                    add(spans.data(), solidCount, is, ie);
                } else {
                    is = ie = oe;
                }
                innerSpans[static_cast<size_t>(outerCount++)] = {is, ie};
            }
            solidCount = mergeSpans(spans.data(), solidCount);
            fillSolid(y, solidCount);
            // The rim: what the segments' margins (their outer span less their inner one, a
            // pixel or two each side) hold beyond the solid. No rim pixel lies in a segment's
            // inner span, so each is measured by every segment whose outer span holds it; its
            // column is marked with the row when first met.
            if (++rimRow == 0) {
                std::fill(rimRowAt.begin(), rimRowAt.end(), 0);
                rimRow = 1;
            }
            int rimCount = 0;
            const Span *solidBegin = spans.data(), *solidEnd = solidBegin + solidCount;
            auto measure = [&](const CapsuleRows& c, int from, int to) {
                if (from >= to) return;
                // The solid spans from the one that may hold `from`: most margins lie wholly
                // in the solid of the segments around them (the line's own neighbours).
                const Span* s =
                    std::upper_bound(solidBegin, solidEnd, from,
                                     [](int v, const Span& span) { return v < span.first; });
                int x = from;
                if (s != solidBegin) x = std::max(x, (s - 1)->second);
                while (x < to) {
                    int gapEnd = s != solidEnd ? std::min(to, s->first) : to;
                    for (; x < gapEnd; ++x) {
                        float d2 = c.distance2(static_cast<float>(x) + 0.5f, yc);
                        auto col = static_cast<size_t>(x);
                        if (rimRowAt[col] != rimRow) {
                            rimRowAt[col] = rimRow;
                            nearest[col] = d2;
                            rim[static_cast<size_t>(rimCount++)] = x;
                        } else {
                            nearest[col] = std::min(nearest[col], d2);
                        }
                    }
                    if (s == solidEnd) break;
                    x = std::max(x, s->second);
                    ++s;
                }
            };
            for (int k = 0; k < outerCount; ++k) {
                const Span o = outerSpans[static_cast<size_t>(k)];
                const Span in = innerSpans[static_cast<size_t>(k)];
                const CapsuleRows& c = *outerSegs[static_cast<size_t>(k)];
                measure(c, o.first, std::min(o.second, in.first));
                measure(c, std::max(o.first, in.second), o.second);
            }
            for (int k = 0; k < rimCount; ++k) {
                int x = rim[static_cast<size_t>(k)];
                float v =
                    std::clamp(r + 0.5f - std::sqrt(nearest[static_cast<size_t>(x)]), 0.f, 1.f);
                auto a = static_cast<uint32_t>(v * 256.f);
                if (a == 0) continue;
                uint32_t& pixel = *rows.at(x, y);
                pixel = a >= 256 ? line.color : over(scaled(line.color, a), pixel);
            }
        }
    }
}

}  // namespace painter
