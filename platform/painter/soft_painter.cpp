#include "platform/painter/soft_painter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/painter/blend.h"
#include "platform/painter/round_line.h"
#include "platform/painter/sampling.h"
#include "platform/painter/triangles.h"

namespace painter {

using engine::Affine;

struct SoftPainter::Command {
    enum class Kind : uint8_t { Clear, Fill, Image, Triangles, RoundLine, Copy } kind = Kind::Clear;
    Sampling sampling = Sampling::Exact;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels touched: [x0, x1) × [y0, y1)
    uint32_t color = 0;                  // premultiplied, for clears and fills
    Tint tint;
    const SoftTexture* texture = nullptr;
    const Image* layer = nullptr;  // copies
    Rect source{};                 // the texels that may be read
    Affine inverse;                // target pixels to texture pixels
    int anchor = 0;                // images: the left edge on the target, before clipping
    int first = 0, count = 0;      // vertices of triangles, points of a line, or the column table
                                   // of an exact copy
    float radius = 0;              // round lines
    bool lineStart = false;        // the run that begins the line draws the disc at its start
    bool unitColumns = true;       // an exact copy's columns step by one texel
    bool continuesLine = false;    // a round line's run after the one before it in the queue
    /// Pixels that this command makes opaque whatever was under them (a clear, an opaque fill,
    /// an opaque picture copied one texel a pixel); empty for most.
    Rect covers{};
    Kept* kept = nullptr;  // images: the samples kept for it, if any
};

/// The samples of one image drawn one way, over its whole box on the target (whatever the clip
/// it is drawn under): each row is sampled the first time a flush draws any of it, over clear
/// pixels, so that the row holds the tinted samples the sampler blends.
struct SoftPainter::Kept {
    uint64_t serial = 0;
    Rect source{}, box{};
    Affine inverse;
    Tint tint;
    Sampling sampling = Sampling::Bilinear;
    uint64_t lastFlush = 0;
    /// Empty while only a candidate: seen in one flush, it keeps samples if the next draws it too.
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> rowDone;

    bool same(const Command& c, const Rect& b) const {
        const Affine& m = c.inverse;
        return serial == c.texture->serial && source == c.source && box == b && inverse.a == m.a &&
               inverse.b == m.b && inverse.c == m.c && inverse.d == m.d && inverse.tx == m.tx &&
               inverse.ty == m.ty && tint.r == c.tint.r && tint.g == c.tint.g &&
               tint.b == c.tint.b && tint.a == c.tint.a && sampling == c.sampling;
    }
    size_t bytes() const { return pixels.size() * sizeof(uint32_t) + rowDone.size(); }
};

namespace {

// The target's pixels in `area`, kept in an image of the area's size.
struct SoftLayer : PaintLayer {
    Image image;
    Rect area;
};

}  // namespace

SoftPainter::SoftPainter(Image* target, int threads)
    : target_(target), frame_(target), bounds_{0, 0, target->width, target->height} {
    if (threads <= 0) {
        threads = std::min(BandPool::availableCores(), 8);
    }
    pool_ = std::make_unique<BandPool>(threads);
}

SoftPainter::~SoftPainter() = default;

PaintTexture* SoftPainter::createTexture(Image argb, bool smooth) {
    return makeSoftTexture(std::move(argb), smooth);
}

void SoftPainter::destroyTexture(PaintTexture* texture) {
    delete static_cast<SoftTexture*>(texture);
}

void SoftPainter::setClip(const Rect* rect) {
    clipping_ = rect != nullptr;
    if (rect) clip_ = *rect;
}

bool SoftPainter::clipBounds(float x0, float y0, float x1, float y1, int pad, int out[4]) const {
    int bx0 = bounds_.x, by0 = bounds_.y, bx1 = bounds_.x + bounds_.w, by1 = bounds_.y + bounds_.h;
    if (clipping_) {
        bx0 = std::max(bx0, clip_.x), by0 = std::max(by0, clip_.y);
        bx1 = std::min(bx1, clip_.x + clip_.w), by1 = std::min(by1, clip_.y + clip_.h);
    }
    // Far outside coordinates are cut before they reach int.
    auto lo = [](float v, int pad, int limit) {
        return static_cast<int>(
            std::max(std::floor(std::max(v, -1e6f)) - pad, static_cast<float>(limit)));
    };
    auto hi = [](float v, int pad, int limit) {
        return static_cast<int>(
            std::min(std::ceil(std::min(v, 1e6f)) + pad, static_cast<float>(limit)));
    };
    out[0] = lo(x0, pad, bx0), out[1] = lo(y0, pad, by0);
    out[2] = hi(x1, pad, bx1), out[3] = hi(y1, pad, by1);
    return out[0] < out[2] && out[1] < out[3];
}

void SoftPainter::clear(Color color) {
    // Nothing drawn before a clear can show.
    commands_.clear();
    vertices_.clear();
    linePoints_.clear();
    columns_.clear();
    Command c;
    c.kind = Command::Kind::Clear;
    c.x0 = bounds_.x, c.y0 = bounds_.y;
    c.x1 = bounds_.x + bounds_.w, c.y1 = bounds_.y + bounds_.h;
    c.covers = bounds_;
    c.color = premultiplied({color.r, color.g, color.b, 255});
    commands_.push_back(c);
}

void SoftPainter::fillRect(const FRect& r, Color color) {
    if (color.a == 0) return;
    Command c;
    c.kind = Command::Kind::Fill;
    // A pixel is inside when its centre is.
    int b[4];
    if (!clipBounds(std::ceil(r.x - 0.5f), std::ceil(r.y - 0.5f), std::ceil(r.x + r.w - 0.5f),
                    std::ceil(r.y + r.h - 0.5f), 0, b)) {
        return;
    }
    c.x0 = b[0], c.y0 = b[1], c.x1 = b[2], c.y1 = b[3];
    c.color = premultiplied(color);
    if (color.a == 255) c.covers = {c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
    commands_.push_back(c);
}

void SoftPainter::drawImage(PaintTexture* texture, const Rect& source, const Affine& m,
                            Color tint) {
    auto* t = static_cast<const SoftTexture*>(texture);
    // Texels outside the visible ones are transparent and read as such from outside the source
    // too, so cutting the source down to them changes no pixel and spares the clear margins
    // (a layer of a picture is often a small shape on a canvas of the whole picture).
    Rect src;
    if (!t || !intersect(source, t->visible, src) || tint.a == 0 ||
        std::abs(m.determinant()) < 1e-6f) {
        return;
    }
    float sx0 = static_cast<float>(src.x), sy0 = static_cast<float>(src.y);
    float sx1 = sx0 + static_cast<float>(src.w), sy1 = sy0 + static_cast<float>(src.h);
    engine::Vec2 p[4] = {m.apply({sx0, sy0}), m.apply({sx1, sy0}), m.apply({sx0, sy1}),
                         m.apply({sx1, sy1})};
    float x0 = p[0].x, x1 = x0, y0 = p[0].y, y1 = y0;
    for (auto q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    Command c;
    c.kind = Command::Kind::Image;
    c.texture = t;
    c.source = src;
    c.tint = tintOf(tint);
    c.inverse = m.inverse();
    c.sampling = samplingFor(m, t->smooth);
    int b[4], pad = c.sampling == Sampling::Bilinear ? 1 : 0;
    if (!clipBounds(x0, y0, x1, y1, pad, b)) return;
    c.x0 = b[0], c.y0 = b[1], c.x1 = b[2], c.y1 = b[3];
    c.anchor = std::min(c.x0, std::max(0, static_cast<int>(std::floor(std::max(x0, -1e6f))) - pad));
    if (c.sampling != Sampling::Exact && keptSamples_.minPixels > 0 &&
        (t->opaque || !keptSamples_.opaqueOnly)) {
        // The whole box on the target, as if nothing clipped it.
        bool clipping = std::exchange(clipping_, false);
        int w[4];
        clipBounds(x0, y0, x1, y1, pad, w);
        clipping_ = clipping;
        Rect box{w[0], w[1], w[2] - w[0], w[3] - w[1]};
        if (static_cast<long long>(box.w) * box.h >= keptSamples_.minPixels)
            c.kept = keptFor(c, box);
    }
    if (c.sampling == Sampling::Exact) {
        c.first = static_cast<int>(columns_.size());
        c.count = c.x1 - c.x0;
        c.unitColumns = exactColumns(c.inverse, src, c.x0, c.x1, columns_);
        if (t->opaque && c.tint.a == 256 && c.unitColumns) c.covers = exactCover(c);
    }
    commands_.push_back(c);
}

void SoftPainter::drawTriangles(const Vertex* vertices, int count, const int* indices,
                                int indexCount) {
    if (indexCount < 3) return;
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] < 0 || indices[i] >= count) return;
    // A long line is cut into runs of neighbouring triangles, each with its own bounds, so a
    // band of rows visits only the runs that reach it rather than every triangle of the line.
    constexpr int kRun = 3 * 32;
    for (int start = 0; start + 2 < indexCount; start += kRun) {
        int end = std::min(indexCount - indexCount % 3, start + kRun);
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        Command c;
        c.kind = Command::Kind::Triangles;
        c.first = static_cast<int>(vertices_.size());
        for (int i = start; i < end; ++i) {
            const Vertex& v = vertices[indices[i]];
            vertices_.push_back(v);
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
        c.count = static_cast<int>(vertices_.size()) - c.first;
        int b[4];
        if (!clipBounds(x0, y0, x1, y1, 1, b)) {
            vertices_.resize(static_cast<size_t>(c.first));
            continue;
        }
        c.x0 = b[0], c.y0 = b[1], c.x1 = b[2], c.y1 = b[3];
        commands_.push_back(c);
    }
}

bool SoftPainter::drawRoundLine(std::span<const engine::Vec2> points, float width, Color color) {
    if (color.a != 255) return false;  // overlapping capsules would blend twice
    if (points.empty() || !(width > 0)) return true;
    float r = width / 2;
    // Runs of neighbouring segments, each with its own bounds, as for triangles; neighbouring
    // runs share their end point.
    constexpr size_t kRun = kLineRun;
    size_t last = points.size() - 1;
    bool pushed = false;
    for (size_t start = 0; start == 0 || start < last; start += kRun) {
        size_t end = std::min(last, start + kRun);
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        Command c;
        c.kind = Command::Kind::RoundLine;
        c.first = static_cast<int>(linePoints_.size());
        for (size_t i = start; i <= end; ++i) {
            engine::Vec2 p = points[i];
            linePoints_.push_back(p);
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        c.count = static_cast<int>(linePoints_.size()) - c.first;
        c.radius = r;
        c.lineStart = start == 0;
        c.color = premultiplied(color);
        int b[4];
        if (!clipBounds(x0 - r, y0 - r, x1 + r, y1 + r, 1, b)) {
            linePoints_.resize(static_cast<size_t>(c.first));
        } else {
            c.x0 = b[0], c.y0 = b[1], c.x1 = b[2], c.y1 = b[3];
            // The runs of one line follow each other in the queue and are drawn together.
            c.continuesLine = pushed;
            pushed = true;
            commands_.push_back(c);
        }
        if (end == last) break;
    }
    return true;
}

SoftPainter::Kept* SoftPainter::keptFor(const Command& c, const Rect& box) {
    for (auto& k : kept_) {
        if (!k->same(c, box)) continue;
        bool again = k->lastFlush + 1 == flushes_;
        k->lastFlush = flushes_;
        if (!k->pixels.empty()) return k.get();
        if (!again) return nullptr;
        // Drawn so in the flush before too: it is likely to stay, so its samples are kept.
        size_t bytes = static_cast<size_t>(box.w) * box.h * sizeof(uint32_t) + box.h;
        size_t budget = kKeptBudgetBytes;
        if (bytes > budget) return nullptr;
        while (keptBytes_ + bytes > budget) {
            // The one drawn longest ago goes (this one is the only candidate seen now).
            auto oldest = std::min_element(kept_.begin(), kept_.end(), [](auto& a, auto& b) {
                return a->pixels.empty() < b->pixels.empty() ||
                       (a->pixels.empty() == b->pixels.empty() && a->lastFlush < b->lastFlush);
            });
            // Nothing that this flush draws from goes.
            if (oldest == kept_.end() || (*oldest)->pixels.empty() ||
                (*oldest)->lastFlush == flushes_) {
                return nullptr;
            }
            keptBytes_ -= (*oldest)->bytes();
            (*oldest)->pixels = {};
            (*oldest)->rowDone = {};
            (*oldest)->lastFlush =
                0;  // a candidate no flush will take up again: dropped at the end
        }
        k->pixels.assign(static_cast<size_t>(box.w) * box.h, 0u);
        k->rowDone.assign(static_cast<size_t>(box.h), 0);
        keptBytes_ += k->bytes();
        return k.get();
    }
    auto k = std::make_unique<Kept>();
    k->serial = c.texture->serial;
    k->source = c.source;
    k->box = box;
    k->inverse = c.inverse;
    k->tint = c.tint;
    k->sampling = c.sampling;
    k->lastFlush = flushes_;
    kept_.push_back(std::move(k));
    return nullptr;
}

void SoftPainter::endKeptFlush() {
    // Candidates not drawn again in this flush go, and so do kept samples not drawn for a while
    // (their image has moved, changed or gone).
    constexpr uint64_t kKeptFlushes = 600;
    std::erase_if(kept_, [&](const std::unique_ptr<Kept>& k) {
        bool gone =
            k->pixels.empty() ? k->lastFlush != flushes_ : k->lastFlush + kKeptFlushes < flushes_;
        if (gone) keptBytes_ -= k->bytes();
        return gone;
    });
    ++flushes_;
}

std::unique_ptr<PaintLayer> SoftPainter::createLayer(const Rect& area) {
    Rect whole{0, 0, frame_->width, frame_->height}, kept;
    if (!intersect(area, whole, kept)) return nullptr;
    auto layer = std::make_unique<SoftLayer>();
    layer->image = Image(kept.w, kept.h);
    layer->area = kept;
    return layer;
}

void SoftPainter::drawInto(PaintLayer* layer) {
    auto* soft = static_cast<SoftLayer*>(layer);
    target_ = soft ? &soft->image : frame_;
    bounds_ = soft ? soft->area : Rect{0, 0, frame_->width, frame_->height};
}

void SoftPainter::copyLayer(const PaintLayer& layer) {
    const auto& soft = static_cast<const SoftLayer&>(layer);
    const Rect& a = soft.area;
    int b[4];
    if (a.x + a.w > target_->width || a.y + a.h > target_->height ||
        !clipBounds(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(a.x + a.w),
                    static_cast<float>(a.y + a.h), 0, b)) {
        return;
    }
    Command c;
    c.kind = Command::Kind::Copy;
    c.layer = &soft.image;
    c.source = a;
    c.x0 = b[0], c.y0 = b[1], c.x1 = b[2], c.y1 = b[3];
    // Copied, not blended: nothing drawn before shows through.
    c.covers = {c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
    commands_.push_back(c);
}

Rect SoftPainter::exactCover(const Command& c) const {
    // The columns and rows whose texel lies inside the part: one texel a pixel, they are
    // contiguous (a column table that skips or repeats one covers nothing, to be safe).
    const int* cols = columns_.data() + c.first;
    int a = 0, b = c.count;
    while (a < b && cols[a] < 0) ++a;
    while (b > a && cols[b - 1] < 0) --b;
    for (int i = a + 1; i < b; ++i)
        if (std::abs(cols[i] - cols[i - 1]) != 1) return {};
    auto inside = [&](int y) {
        int v = static_cast<int>(
            std::floor(c.inverse.d * (static_cast<float>(y) + 0.5f) + c.inverse.ty));
        return v >= c.source.y && v < c.source.y + c.source.h;
    };
    int y0 = c.y0, y1 = c.y1;
    while (y0 < y1 && !inside(y0)) ++y0;
    while (y1 > y0 && !inside(y1 - 1)) --y1;
    if (a >= b || y0 >= y1) return {};
    return {c.x0 + a, y0, b - a, y1 - y0};
}

void SoftPainter::runRows(int ry0, int ry1) const {
    // In target coordinates: a layer's image holds only its area.
    const PixelRows rows{target_->pixels.data(), target_->width, bounds_.x, bounds_.y};
    // Whatever lies under the last command that makes the whole band opaque cannot show: a
    // backdrop hides the clear before it.
    size_t first = 0;
    for (size_t i = commands_.size(); i-- > 0;) {
        const Rect& r = commands_[i].covers;
        if (r.x <= bounds_.x && r.x + r.w >= bounds_.x + bounds_.w && r.y <= ry0 &&
            r.y + r.h >= ry1) {
            first = i;
            break;
        }
    }
    for (size_t i = first; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        int y0 = std::max(c.y0, ry0), y1 = std::min(c.y1, ry1);
        // A line's later runs may reach rows its first does not.
        if (y0 >= y1 && c.kind != Command::Kind::RoundLine) continue;
        switch (c.kind) {
            case Command::Kind::Clear:
            case Command::Kind::Fill: {
                bool opaque = c.kind == Command::Kind::Clear || (c.color >> 24) == 255;
                for (int y = y0; y < y1; ++y) {
                    uint32_t* span = rows.at(c.x0, y);
                    if (opaque) {
                        std::fill(span, span + (c.x1 - c.x0), c.color);
                    } else {
                        for (int x = c.x0; x < c.x1; ++x, ++span) *span = over(c.color, *span);
                    }
                }
                break;
            }
            case Command::Kind::Copy:
                for (int y = y0; y < y1; ++y) {
                    const uint32_t* from = c.layer->row(y - c.source.y) + (c.x0 - c.source.x);
                    std::copy(from, from + (c.x1 - c.x0), rows.at(c.x0, y));
                }
                break;
            case Command::Kind::Image:
                if (Kept* k = c.kept) {
                    const Rect& box = k->box;
                    for (int y = y0; y < y1; ++y) {
                        // Rows are drawn by one band each, so no two threads fill one.
                        uint32_t* row =
                            k->pixels.data() + static_cast<ptrdiff_t>(y - box.y) * box.w;
                        if (!k->rowDone[static_cast<size_t>(y - box.y)]) {
                            ImageRows whole{c.texture,  c.source, c.inverse,    c.tint,
                                            c.sampling, box.x,    box.x + box.w};
                            whole.anchor = c.anchor;
                            drawImageRows({row, box.w, box.x, y}, whole, y, y + 1);
                            k->rowDone[static_cast<size_t>(y - box.y)] = 1;
                        }
                        blendRow(rows.at(c.x0, y), row + (c.x0 - box.x), c.x1 - c.x0);
                    }
                    break;
                }
                drawImageRows(rows,
                              {c.texture, c.source, c.inverse, c.tint, c.sampling, c.x0, c.x1,
                               columns_.data() + c.first, c.anchor, c.unitColumns},
                              y0, y1);
                break;
            case Command::Kind::Triangles:
                for (int i = 0; i + 2 < c.count; i += 3) {
                    fillTriangle(rows, &vertices_[static_cast<size_t>(c.first + i)], c.x0, y0, c.x1,
                                 y1);
                }
                break;
            case Command::Kind::RoundLine: {
                if (c.continuesLine) break;  // drawn with the line's first run
                // The line's runs that reach these rows, drawn as one.
                thread_local std::vector<LineRun> runs;
                runs.clear();
                // The runs' boxes all lie within the clip the line was queued with, and so does
                // the box round them.
                int lx0 = bounds_.x + bounds_.w, ly0 = ry1, lx1 = bounds_.x, ly1 = ry0;
                for (const Command* d = &c; d != commands_.data() + commands_.size(); ++d) {
                    if (d != &c && !(d->kind == Command::Kind::RoundLine && d->continuesLine))
                        break;
                    int dy0 = std::max(d->y0, ry0), dy1 = std::min(d->y1, ry1);
                    if (dy0 >= dy1) continue;
                    lx0 = std::min(lx0, d->x0), lx1 = std::max(lx1, d->x1);
                    ly0 = std::min(ly0, dy0), ly1 = std::max(ly1, dy1);
                    runs.push_back({linePoints_.data() + d->first, d->count, d->lineStart});
                }
                if (runs.empty()) break;
                fillRoundLine(
                    rows,
                    {runs.data(), static_cast<int>(runs.size()), c.radius, c.color, smoothLines_},
                    lx0, ly0, lx1, ly1);
                break;
            }
        }
    }
}

void SoftPainter::flush() {
    if (commands_.empty()) return;
    // Only the rows that the commands touch are visited; a little drawing (a frame of which
    // only a button changed) is done at once on this thread, as waking others would cost more
    // than it saves.
    int top = bounds_.y + bounds_.h, bottom = bounds_.y;
    long long work = 0;
    for (const Command& c : commands_) {
        top = std::min(top, c.y0), bottom = std::max(bottom, c.y1);
        work += static_cast<long long>(c.x1 - c.x0) * (c.y1 - c.y0);
    }
    // A thread for each so many pixels of work: an animated screen's few changed parts
    // (some 200,000 pixels of boxes at 540 × 960) take one, a whole frame takes them all.
    constexpr long long kPixelsPerThread = 1 << 18;
    long long threads = std::min<long long>(pool_->threads(), work / kPixelsPerThread + 1);
    if (threads <= 1) {
        if (top < bottom) runRows(top, bottom);
    } else {
        constexpr int kBandRows = 32;
        int bands = (bottom - top + kBandRows - 1) / kBandRows;
        pool_->run(
            bands,
            [&](int band) {
                runRows(top + band * kBandRows, std::min(bottom, top + (band + 1) * kBandRows));
            },
            static_cast<int>(threads));
    }
    commands_.clear();
    vertices_.clear();
    linePoints_.clear();
    columns_.clear();
    endKeptFlush();
}

}  // namespace painter
