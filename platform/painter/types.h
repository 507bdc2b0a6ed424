// The painter's own plain types: colours, rectangles, vertices and images in memory. The
// drawing code is used by the desktop window, the headless screenshots and the tests alike, so
// it depends on no windowing library; a backend converts at its edge.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace painter {

/// 0-255 per channel, straight (not premultiplied) alpha.
struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color&) const = default;
};

/// Whole pixels: [x, x + w) × [y, y + h).
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr bool empty() const { return w <= 0 || h <= 0; }
};

/// The overlap of two rectangles; false (and `out` untouched) when they do not overlap.
inline bool intersect(const Rect& a, const Rect& b, Rect& out) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x0 >= x1 || y0 >= y1 || a.empty() || b.empty()) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

struct FRect {
    float x = 0, y = 0, w = 0, h = 0;
};

/// A corner of an untextured triangle: target pixels and a colour.
struct Vertex {
    engine::Vec2 position;
    Color color;
};

/// Pixels in memory, ARGB8888 (0xAARRGGBB in one word) of straight alpha, rows from the top with
/// no padding.
struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;

    Image() = default;
    Image(int w, int h, uint32_t fill = 0)
        : width(std::max(w, 0)),
          height(std::max(h, 0)),
          pixels(static_cast<size_t>(width) * height, fill) {}
    bool empty() const { return width <= 0 || height <= 0; }
    uint32_t* row(int y) { return pixels.data() + static_cast<ptrdiff_t>(y) * width; }
    const uint32_t* row(int y) const { return pixels.data() + static_cast<ptrdiff_t>(y) * width; }
    uint32_t at(int x, int y) const { return row(y)[x]; }
};

/// The rows being drawn into: the whole target, or a layer that holds a part of it. Pixels are
/// addressed by their place on the target, and only those the rows hold may be asked for.
struct PixelRows {
    uint32_t* pixels = nullptr;
    int pitch = 0;     // pixels from one row to the next
    int x = 0, y = 0;  // the target pixel that `pixels` starts at
    uint32_t* at(int px, int py) const {
        return pixels + static_cast<ptrdiff_t>(py - y) * pitch + (px - x);
    }
};

}  // namespace painter
