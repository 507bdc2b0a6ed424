#include "platform/painter/round_line.h"

#include <algorithm>
#include <cmath>

namespace painter {

namespace {

// One segment of a round line, set up for finding its pixels row by row. The body is where
// |(p - a) . n| <= r and 0 <= (p - a) . u <= len: on a row of height y each of the two is an
// interval of x whose ends move linearly with y (or all x or none when the segment runs along
// the rows). The disc round b (and, for the first segment of a line, round a) closes the caps
// and fills the outer side of each join.
struct CapsuleRows {
    float ymin = 0, ymax = 0;  // rows outside never meet it
    float bx = 0, by = 0, ax = 0, ay = 0;
    // Ends of the two intervals: x = k + m * y.
    float k0 = 0, m0 = 0, k1 = 0, m1 = 0, k2 = 0, m2 = 0, k3 = 0, m3 = 0;
    // The rows that a band running along the rows lets through.
    float flatLo = 0, flatHi = 0;
    bool body = false, startDisc = false, alongRows = false, acrossRows = false;

    CapsuleRows() = default;
    CapsuleRows(engine::Vec2 a, engine::Vec2 b, float r, bool withStart)
        : bx(b.x), by(b.y), ax(a.x), ay(a.y) {
        ymin = std::min(a.y, b.y) - r, ymax = std::max(a.y, b.y) + r;
        engine::Vec2 d = b - a;
        float len = d.length();
        body = len > 1e-4f;
        startDisc = withStart || !body;
        if (!body) return;
        float ux = d.x / len, uy = d.y / len, nx = -uy, ny = ux;
        // (x - ax) * nx + (y - ay) * ny = ±r  and  (x - ax) * ux + (y - ay) * uy = 0 or len.
        auto line = [&](float cx, float cy, float v, float& k, float& m) {
            k = ax + (v + ay * cy) / cx, m = -cy / cx;
        };
        alongRows = std::abs(nx) < 1e-6f;   // horizontal segment: the n-band limits y only
        acrossRows = std::abs(ux) < 1e-6f;  // vertical segment: the u-band limits y only
        if (!alongRows) {
            line(nx, ny, -r, k0, m0);
            line(nx, ny, r, k1, m1);
        }
        if (!acrossRows) {
            line(ux, uy, 0, k2, m2);
            line(ux, uy, len, k3, m3);
        }
        if (alongRows) flatLo = ay - r, flatHi = ay + r;
        if (acrossRows) flatLo = std::min(a.y, b.y), flatHi = std::max(a.y, b.y);
    }

    /// Widens [xl, xr] by what the capsule covers of the row at height yc.
    void row(float yc, float r2, float& xl, float& xr) const {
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
        if ((alongRows || acrossRows) && (yc < flatLo || yc > flatHi)) return;
        float lo = -1e30f, hi = 1e30f;
        if (!alongRows) {
            float p = k0 + m0 * yc, q = k1 + m1 * yc;
            lo = std::min(p, q), hi = std::max(p, q);
        }
        if (!acrossRows) {
            float p = k2 + m2 * yc, q = k3 + m3 * yc;
            lo = std::max(lo, std::min(p, q)), hi = std::min(hi, std::max(p, q));
        }
        if (lo <= hi) xl = std::min(xl, lo), xr = std::max(xr, hi);
    }
};

}  // namespace

// The pixels of rows [ry0, ry1) and columns [rx0, rx1) whose centres lie within `r` of the line
// through `points`, set to the opaque `color`. Row by row, the spans of neighbouring segments are
// merged before they are filled, so a pixel is written about once however dense the points.
void fillRoundLine(uint32_t* pixels, int pitch, const engine::Vec2* points, int count, float r,
                   bool lineStart, uint32_t color, int rx0, int ry0, int rx1, int ry1) {
    constexpr int kMax = kLineRun + 1;
    CapsuleRows segs[kMax];
    int n = 0;
    // Only the segments that reach these rows are set up.
    float top = static_cast<float>(ry0) - r, bottom = static_cast<float>(ry1) + r;
    auto reaches = [&](engine::Vec2 a, engine::Vec2 b) {
        return std::max(a.y, b.y) >= top && std::min(a.y, b.y) <= bottom;
    };
    if (count == 1 && reaches(points[0], points[0])) {
        segs[n++] = CapsuleRows(points[0], points[0], r, true);
    }
    for (int i = 0; i + 1 < count && n < kMax; ++i) {
        if (reaches(points[i], points[i + 1]))
            segs[n++] = CapsuleRows(points[i], points[i + 1], r, lineStart && i == 0);
    }
    if (n == 0) return;
    // A sweep down the rows keeps the segments that reach the current row, in line order, so
    // that each row looks only at those and neighbours on the line merge.
    int order[kMax], active[kMax];
    for (int i = 0; i < n; ++i) {
        int k = i;
        for (; k > 0 && segs[order[k - 1]].ymin > segs[i].ymin; --k) order[k] = order[k - 1];
        order[k] = i;
    }
    int next = 0, live = 0;
    float r2 = r * r;
    float left = static_cast<float>(rx0), right = static_cast<float>(rx1);
    for (int y = ry0; y < ry1; ++y) {
        float yc = static_cast<float>(y) + 0.5f;
        int kept = 0;
        for (int i = 0; i < live; ++i)
            if (segs[active[i]].ymax >= yc) active[kept++] = active[i];
        live = kept;
        for (; next < n && segs[order[next]].ymin <= yc; ++next) {
            int k = live++;
            for (; k > 0 && active[k - 1] > order[next]; --k) active[k] = active[k - 1];
            active[k] = order[next];
        }
        if (live == 0) {
            if (next == n) break;
            continue;
        }
        uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
        int cs = 0, ce = 0;  // the span being gathered
        for (int i = 0; i < live; ++i) {
            const CapsuleRows& c = segs[active[i]];
            if (yc > c.ymax) continue;
            float xl = 1e30f, xr = -1e30f;
            c.row(yc, r2, xl, xr);
            if (xl > xr) continue;
            // A pixel is inside when its centre is; the clamp keeps the values where truncation
            // is rounding down.
            int xs = static_cast<int>(std::clamp(xl + 0.5f, left, right));
            int xe = static_cast<int>(std::clamp(xr + 0.5f, left, right));
            if (xs >= xe) continue;
            if (cs < ce && xs <= ce && xe >= cs) {
                cs = std::min(cs, xs), ce = std::max(ce, xe);
                continue;
            }
            if (cs < ce) std::fill(row + cs, row + ce, color);
            cs = xs, ce = xe;
        }
        if (cs < ce) std::fill(row + cs, row + ce, color);
    }
}

}  // namespace painter
