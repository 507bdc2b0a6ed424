// Drawing an image through an affine transform in the software painter: exact 1:1 copies of
// upright sprites snapped to the pixel grid, nearest texels for sharp textures, and bilinear
// sampling (and so soft edges) for scaled and turned smooth ones. Every texel read lies inside
// the command's source rectangle, which lies inside the texture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/painter/blend.h"
#include "platform/painter/painter.h"
#include "platform/painter/types.h"

namespace painter {

/// A texture keeps only its visible texels: a layer of a picture is often a small shape on a
/// canvas of the whole picture (a colouring page's regions), and the clear margins would cost
/// four bytes a texel. Coordinates stay those of the whole texture (`width` × `height`), so the
/// sampling is the same as on the whole image.
struct SoftTexture : PaintTexture {
    /// Premultiplied ARGB of the texels inside `kept`, rows from the top.
    std::vector<uint32_t> pixels;
    Rect kept{};
    bool smooth = true;
    /// Every kept texel is opaque (a backdrop): a copy of it hides what was under it.
    bool opaque = false;
    /// The texels that are not fully transparent (inside `kept`); nothing outside them can show.
    Rect visible{};
    /// The runs of such texels in each visible row: row y has the [start, end) pairs from
    /// runs[rowRuns[y - visible.y]] up to runs[rowRuns[y - visible.y + 1]].
    std::vector<int32_t> rowRuns, runs;
    /// This texture's own number for the life of the process (an address may come back for
    /// another texture): what kept samples know it by.
    uint64_t serial = 0;

    /// The texel (x, y), which must lie inside `kept`; the one below is `stride()` further on.
    const uint32_t* texel(int x, int y) const {
        return pixels.data() + static_cast<ptrdiff_t>(y - kept.y) * kept.w + (x - kept.x);
    }
    int stride() const { return kept.w; }
};

/// The premultiplied texture of a straight-alpha image, with its visible runs; it keeps the
/// visible texels only, or all of them with `whole` (which draws the same, in more memory).
SoftTexture* makeSoftTexture(Image argb, bool smooth, bool whole = false);

enum class Sampling : uint8_t { Exact, Nearest, Bilinear };

/// The sampling a transform calls for: exact where one texel lands on one pixel upright.
Sampling samplingFor(const engine::Affine& m, bool smooth);

/// One image command as the rasteriser sees it.
struct ImageRows {
    const SoftTexture* texture = nullptr;
    Rect source;             // the texels that may be read, inside the texture
    engine::Affine inverse;  // target pixels to texture pixels
    Tint tint;
    Sampling sampling = Sampling::Exact;
    int x0 = 0, x1 = 0;            // target columns touched
    const int* columns = nullptr;  // exact copies: the texture column of each target column
    /// The column the samples of a row step from: the image's left edge on the target, however
    /// it is clipped, so that a part redrawn under a clip gets the very pixels of a whole draw.
    int anchor = 0;
    bool unitColumns = true;  // exact copies: the columns step by one texel
};

/// The texture column of each target column in [x0, x1) of an exact copy, -1 outside `source`,
/// appended to `out`. True when the columns inside step by one texel, so that a row is one run.
bool exactColumns(const engine::Affine& inverse, const Rect& source, int x0, int x1,
                  std::vector<int>& out);

/// Blends the image over the target rows [y0, y1) of its columns [x0, x1), which `rows` hold (the
/// target, or the buffer that keeps the samples of the image's box).
void drawImageRows(const PixelRows& rows, const ImageRows& c, int y0, int y1);

/// Blends `n` premultiplied pixels over `dst`: the same blend as the sampler's, so samples kept
/// from an image drawn over clear pixels and blended later give the pixels of drawing it again.
void blendRow(uint32_t* dst, const uint32_t* src, int n);

}  // namespace painter
