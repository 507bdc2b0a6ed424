// The software painter: drawing into an image in memory. Drawing is queued and run at flush in
// bands of rows on a few threads (band_pool.h); each pixel sees the commands in order on one
// thread, so the result is the same whatever the number of threads. The pixel work lives beside
// it: blending (blend.h), images (sampling.h), triangles (triangles.h) and round lines
// (round_line.h). A windowing library's own software blits were an order of magnitude too slow
// for a busy frame at the reference size.
#pragma once

#include <memory>
#include <vector>

#include "platform/painter/band_pool.h"
#include "platform/painter/painter.h"
#include "platform/painter/types.h"

namespace painter {

class SoftPainter : public Painter {
public:
    /// Draws into `target` (premultiplied ARGB8888 once drawn), which must stay alive while
    /// drawing is queued; `threads` 0 picks one per core, up to eight.
    explicit SoftPainter(Image* target, int threads = 0);
    ~SoftPainter() override;
    /// Draws into another image from now on; the queue must have been flushed.
    void setTarget(Image* target) {
        target_ = frame_ = target;
        bounds_ = {0, 0, target->width, target->height};
    }
    /// The threads drawing runs on, for other work on the frame between draws (its PNG).
    BandPool& bands() { return *pool_; }

    PaintTexture* createTexture(Image argb, bool smooth) override;
    void destroyTexture(PaintTexture* texture) override;
    void clear(Color color) override;
    void setClip(const Rect* rect) override;
    void fillRect(const FRect& rect, Color color) override;
    void drawImage(PaintTexture* texture, const Rect& source, const engine::Affine& m,
                   Color tint) override;
    void drawTriangles(const Vertex* vertices, int count, const int* indices,
                       int indexCount) override;
    /// Draws opaque lines as capsules, row by row, without triangles, with antialiased edges.
    bool drawRoundLine(std::span<const engine::Vec2> points, float width, Color color) override;
    /// Round lines with hard edges (every pixel whose centre is within the width) when false:
    /// for comparing the cost of the smooth ones.
    void setSmoothLines(bool smooth) { smoothLines_ = smooth; }
    void flush() override;

    /// Which sampled pictures keep their samples once they are drawn the same way in two flushes
    /// running: a backdrop under the changing parts of an animated screen is then sampled once,
    /// and each redraw of a part of it is a blend of kept pixels (the same pixels).
    struct KeptSamples {
        int minPixels = 64 * 64;  // 0: none
        /// Only opaque pictures (backdrops): what lies on them is mostly drawn one texel a pixel
        /// at the target's size, and a full-size target cannot spare the memory for more.
        bool opaqueOnly = true;
    };
    void setKeptSamples(KeptSamples kept) { keptSamples_ = kept; }
    /// What kept samples may hold: a window's backdrop and the larger pictures on it, at the
    /// desktop's 540 × 960, within the memory every screen must keep to (a full-size target's
    /// backdrop alone would take 8 MiB: there the large pictures are sampled each time).
    static constexpr size_t kKeptBudgetBytes = 4u << 20;
    /// Bytes of kept samples held now.
    size_t keptBytes() const { return keptBytes_; }
    /// A layer is an image of its area, copied back by rows on the drawing threads.
    std::unique_ptr<PaintLayer> createLayer(const Rect& area) override;
    void drawInto(PaintLayer* layer) override;
    void copyLayer(const PaintLayer& layer) override;

    struct Command;
    struct Kept;

private:
    bool clipBounds(float x0, float y0, float x1, float y1, int pad, int out[4]) const;
    /// The pixels an exact copy of an opaque texture replaces.
    Rect exactCover(const Command& c) const;
    void runRows(int y0, int y1) const;
    /// The kept samples `c` draws from, made when it was drawn so in the flush before; null when
    /// it samples afresh.
    Kept* keptFor(const Command& c, const Rect& box);
    void endKeptFlush();

    Image* target_;
    Image* frame_;  // the target given, while target_ may be a layer's image
    Rect bounds_;   // what target_ holds, in the frame's pixels
    std::unique_ptr<BandPool> pool_;
    std::vector<Command> commands_;
    std::vector<Vertex> vertices_;
    std::vector<engine::Vec2> linePoints_;
    std::vector<int> columns_;
    bool clipping_ = false;
    bool smoothLines_ = true;
    Rect clip_{};
    KeptSamples keptSamples_;
    std::vector<std::unique_ptr<Kept>> kept_;
    size_t keptBytes_ = 0;
    uint64_t flushes_ = 0;
};

}  // namespace painter
