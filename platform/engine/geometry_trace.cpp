#include "platform/engine/geometry_trace.h"

#include <bit>
#include <cmath>

namespace engine {

namespace {

// Edge directions around a pixel: +x, +y, -x, -y.
constexpr int kStepX[4] = {1, 0, -1, 0};
constexpr int kStepY[4] = {0, 1, 0, -1};

// Drops points that lie on a straight run between their neighbours.
Path dropStraightRuns(const Path& loop) {
    Path out;
    size_t n = loop.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 prev = loop[(i + n - 1) % n], p = loop[i], next = loop[(i + 1) % n];
        Vec2 in = p - prev, on = next - p;
        if (cross(in, on) == 0 && dot(in, on) > 0) continue;
        out.push_back(p);
    }
    return out;
}

}  // namespace

std::vector<Path> traceAlpha(const AlphaMask& mask, uint8_t threshold) {
    const int w = mask.width, h = mask.height;
    if (w <= 0 || h <= 0) return {};
    // Rows of the mask run from the top; the outline runs y up.
    auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && mask.at(x, h - 1 - y) >= threshold;
    };
    const int stride = w + 1;
    auto vertex = [stride](int x, int y) { return static_cast<size_t>(y) * stride + x; };
    // For every pixel corner, the boundary edges that leave it, one bit per direction. Edges keep
    // the solid pixel on their left, so outer loops run counter-clockwise.
    std::vector<uint8_t> out(static_cast<size_t>(stride) * (h + 1), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!solid(x, y)) continue;
            if (!solid(x, y - 1)) out[vertex(x, y)] |= 1 << 0;
            if (!solid(x + 1, y)) out[vertex(x + 1, y)] |= 1 << 1;
            if (!solid(x, y + 1)) out[vertex(x + 1, y + 1)] |= 1 << 2;
            if (!solid(x - 1, y)) out[vertex(x, y + 1)] |= 1 << 3;
        }
    }
    std::vector<uint8_t> used(out.size(), 0);
    // Each edge has one successor: the only edge leaving its end, or at a corner where two solid
    // pixels touch diagonally the right turn, which keeps those pixels in one loop.
    auto follow = [&](int x, int y, int dir) {
        Path loop;
        while (!(used[vertex(x, y)] & (1 << dir))) {
            used[vertex(x, y)] |= 1 << dir;
            loop.push_back({static_cast<float>(x), static_cast<float>(y)});
            x += kStepX[dir];
            y += kStepY[dir];
            uint8_t leaving = out[vertex(x, y)];
            dir = std::popcount(leaving) == 2 ? (dir + 3) % 4
                                              : std::countr_zero(static_cast<unsigned>(leaving));
        }
        return dropStraightRuns(loop);
    };
    std::vector<Path> loops;
    for (int y = 0; y <= h; ++y) {
        for (int x = 0; x <= w; ++x) {
            size_t v = vertex(x, y);
            // Two loops may start at one corner where pixels touch diagonally.
            while (unsigned unused = out[v] & ~used[v])
                loops.push_back(follow(x, y, std::countr_zero(unused)));
        }
    }
    return loops;
}

Path simplifyLoop(const Path& loop, float tolerance) {
    const size_t n = loop.size();
    if (n < 3) return {};
    // Anchors: the first point and the one farthest from it split the loop into two open runs.
    size_t far = 0;
    float best = -1;
    for (size_t i = 1; i < n; ++i) {
        float d = (loop[i] - loop[0]).length();
        if (d > best) {
            best = d;
            far = i;
        }
    }
    std::vector<bool> keep(n, false);
    keep[0] = keep[far] = true;
    // Runs as index ranges over the loop, where index n stands for point 0 again.
    std::vector<std::pair<size_t, size_t>> runs = {{0, far}, {far, n}};
    while (!runs.empty()) {
        auto [i, j] = runs.back();
        runs.pop_back();
        Vec2 a = loop[i], b = loop[j % n];
        size_t split = 0;
        float worst = tolerance;
        for (size_t k = i + 1; k < j; ++k) {
            float d = distanceToSegment(loop[k], a, b);
            if (d > worst) {
                worst = d;
                split = k;
            }
        }
        if (split == 0) continue;
        keep[split] = true;
        runs.push_back({i, split});
        runs.push_back({split, j});
    }
    Path out;
    for (size_t i = 0; i < n; ++i)
        if (keep[i]) out.push_back(loop[i]);
    if (out.size() < 3) return {};
    return out;
}

namespace {

std::vector<Path> trace(const Sprite& sprite, const TraceOptions& options) {
    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 150.f;
    const AlphaMask* mask = sprite.alphaMask();
    if (!mask || mask->width <= 0 || mask->height <= 0) {
        Rect r = sprite.localBounds();
        return {{{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}}};
    }
    // The mask may be coarser than the sprite (a placeholder's is one pixel): work in sprite
    // pixels so that the tolerance and the area mean the same for every sprite.
    float fx = static_cast<float>(sprite.width) / mask->width;
    float fy = static_cast<float>(sprite.height) / mask->height;
    std::vector<Path> loops;
    for (Path& loop : traceAlpha(*mask, options.threshold)) {
        for (Vec2& p : loop) p = {p.x * fx, p.y * fy};
        if (std::abs(doubleSignedArea(loop)) / 2 >= options.minArea)
            loops.push_back(std::move(loop));
    }
    std::vector<Path> simplified;
    float tolerance = std::max(options.tolerance, 0.f);
    // Specks are already gone, so this ends once the tolerance swallows the smallest loops.
    for (int attempt = 0; attempt < 40; ++attempt) {
        simplified.clear();
        size_t total = 0;
        for (const Path& loop : loops) {
            Path s = simplifyLoop(loop, tolerance);
            total += s.size();
            if (!s.empty()) simplified.push_back(std::move(s));
        }
        if (total <= static_cast<size_t>(std::max(options.maxPoints, 3))) break;
        tolerance = std::max(tolerance * 1.5f, 0.5f);
    }
    Vec2 origin{sprite.pivot.x * sprite.width, sprite.pivot.y * sprite.height};
    for (Path& path : simplified)
        for (Vec2& p : path) p = (p - origin) / ppu;
    return simplified;
}

}  // namespace

bool TracedOutline::tracedFrom(const Sprite& sprite, const TraceOptions& with) const {
    return options == with && mask == (sprite.source ? nullptr : sprite.alpha) &&
           pivot == sprite.pivot && width == sprite.width && height == sprite.height &&
           pixelsPerUnit == sprite.pixelsPerUnit;
}

std::vector<Path> traceSprite(const Sprite& sprite, const TraceOptions& options) {
    if (sprite.outline && sprite.outline->tracedFrom(sprite, options)) return sprite.outline->paths;
    std::vector<Path> paths = trace(sprite, options);
    sprite.outline = std::make_shared<const TracedOutline>(
        TracedOutline{options, sprite.source ? nullptr : sprite.alpha, sprite.pivot, sprite.width,
                      sprite.height, sprite.pixelsPerUnit, paths});
    // A large picture's alpha (a full-page colouring region is over a megabyte) is needed for
    // nothing but the trace.
    if (sprite.source) sprite.alpha.reset();
    return paths;
}

}  // namespace engine
