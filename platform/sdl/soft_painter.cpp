#include "platform/sdl/soft_painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Phones take the portable path; TIDEPOOL_PORTABLE_PAINTER makes a desktop build take it too, so
// that it gets compiled and tested where the SSE2 path would otherwise always win.
#if defined(__SSE2__) && !defined(TIDEPOOL_PORTABLE_PAINTER)
#define TIDEPOOL_PAINTER_SSE2 1
#include <emmintrin.h>
#endif

namespace sdl {

using engine::Affine;

// --- Threads ---------------------------------------------------------------------------------

BandPool::BandPool(int threads) {
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

BandPool::~BandPool() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
}

void BandPool::work() {
    uint64_t seen = 0;
    for (;;) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
        if (stop_) return;
        seen = generation_;
        const auto* job = job_;
        int count = count_;
        lock.unlock();
        for (int i; (i = next_.fetch_add(1)) < count;) (*job)(i);
        lock.lock();
        // Every worker reports for every run, so none can wake late into the next one.
        if (++finished_ == workers_.size()) done_.notify_one();
    }
}

void BandPool::run(int count, const std::function<void(int)>& job) {
    if (workers_.empty()) {
        for (int i = 0; i < count; ++i) job(i);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        job_ = &job;
        count_ = count;
        next_ = 0;
        finished_ = 0;
        ++generation_;
    }
    wake_.notify_all();
    for (int i; (i = next_.fetch_add(1)) < count;) job(i);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return finished_ == workers_.size(); });
}

// --- Pixels ----------------------------------------------------------------------------------

namespace {

struct SoftTexture : PaintTexture {
    std::vector<uint32_t> pixels;  // premultiplied ARGB, rows from the top
    bool smooth = true;
    /// The texels that are not fully transparent; nothing outside them can show.
    SDL_Rect visible{};
    /// The runs of such texels in each row: row y has the [start, end) pairs from
    /// runs[rowRuns[y]] up to runs[rowRuns[y + 1]].
    std::vector<int32_t> rowRuns, runs;
};

/// Channel factors of a tint, 0 to 256, with the colour premultiplied by the tint's alpha.
struct Tint {
    uint32_t r = 256, g = 256, b = 256, a = 256;
    bool white() const { return r == 256 && g == 256 && b == 256 && a == 256; }
};

Tint tintOf(SDL_Color c) {
    auto f = [](unsigned v, unsigned alpha) {
        return (v * alpha * 256 + 255 * 255 / 2) / (255 * 255);
    };
    return {f(c.r, c.a), f(c.g, c.a), f(c.b, c.a), f(255, c.a)};
}

uint32_t premultiplied(SDL_Color c) {
    auto m = [&](unsigned v) { return (v * c.a + 127) / 255; };
    return (uint32_t{c.a} << 24) | (m(c.r) << 16) | (m(c.g) << 8) | m(c.b);
}

inline uint32_t tinted(uint32_t s, const Tint& t) {
    uint32_t a = ((s >> 24) * t.a + 128) >> 8;
    uint32_t r = (((s >> 16) & 0xff) * t.r + 128) >> 8;
    uint32_t g = (((s >> 8) & 0xff) * t.g + 128) >> 8;
    uint32_t b = ((s & 0xff) * t.b + 128) >> 8;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

/// Premultiplied `s` over `d`; both channel pairs scale by (255 - alpha) / 255 at once.
inline uint32_t over(uint32_t s, uint32_t d) {
    uint32_t inv = 255 - (s >> 24);
    uint32_t rb = (d & 0x00ff00ff) * inv + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00ff00ff)) >> 8) & 0x00ff00ff;
    uint32_t ag = ((d >> 8) & 0x00ff00ff) * inv + 0x00800080;
    ag = (ag + ((ag >> 8) & 0x00ff00ff)) & 0xff00ff00;
    return s + (rb | ag);
}

inline uint32_t lerpPixel(uint32_t p, uint32_t q, uint32_t f) {  // f from 0 to 256
    uint32_t rb = p & 0x00ff00ff, ag = (p >> 8) & 0x00ff00ff;
    uint32_t rb2 = q & 0x00ff00ff, ag2 = (q >> 8) & 0x00ff00ff;
    rb = (rb * (256 - f) + rb2 * f) >> 8;
    ag = (ag * (256 - f) + ag2 * f) >> 8;
    return (rb & 0x00ff00ff) | ((ag & 0x00ff00ff) << 8);
}

/// Bilinear sample at texel coordinates in 16.16 fixed point, texel centres at +0.5; outside
/// the texture reads as transparent, which is what softens the edges of a turned sprite.
inline uint32_t sampleBilinear(const SoftTexture& t, const SDL_Rect& box, int32_t u, int32_t v) {
    u -= 0x8000;
    v -= 0x8000;
    int x0 = u >> 16, y0 = v >> 16;
    uint32_t fx = (static_cast<uint32_t>(u) >> 8) & 0xff,
             fy = (static_cast<uint32_t>(v) >> 8) & 0xff;
    int w = t.width;
    const uint32_t* px = t.pixels.data();
    auto at = [&](int x, int y) -> uint32_t {
        bool in = x >= box.x && y >= box.y && x < box.x + box.w && y < box.y + box.h;
        return in ? px[y * w + x] : 0u;
    };
    uint32_t top = lerpPixel(at(x0, y0), at(x0 + 1, y0), fx);
    uint32_t bottom = lerpPixel(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
    return lerpPixel(top, bottom, fy);
}

inline int32_t fixed(float v) {
    return static_cast<int32_t>(std::lround(v * 65536.f));
}

}  // namespace

// --- Commands --------------------------------------------------------------------------------

/// Segments of a round line in one command.
constexpr int kLineRun = 32;

struct SoftPainter::Command {
    enum class Kind : uint8_t { Clear, Fill, Image, Triangles, RoundLine } kind = Kind::Clear;
    enum class Sampling : uint8_t { Exact, Nearest, Bilinear } sampling = Sampling::Exact;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels touched: [x0, x1) × [y0, y1)
    uint32_t color = 0;                  // premultiplied, for clears and fills
    Tint tint;
    const SoftTexture* texture = nullptr;
    SDL_Rect source{};         // the texels that may be read
    Affine inverse;            // target pixels to texture pixels
    int first = 0, count = 0;  // vertices of triangles, points of a line, or the column table
                               // of an exact copy
    float radius = 0;          // round lines
    bool lineStart = false;    // the run that begins the line draws the disc at its start
};

SoftPainter::SoftPainter(SDL_Surface* target, int threads) : target_(target) {
    if (threads <= 0) {
        threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    }
    pool_ = std::make_unique<BandPool>(threads);
}

SoftPainter::~SoftPainter() = default;

PaintTexture* SoftPainter::createTexture(SDL_Surface* argb, bool smooth) {
    if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    auto* t = new SoftTexture();
    t->width = argb->w;
    t->height = argb->h;
    t->smooth = smooth;
    t->pixels.resize(static_cast<size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            uint32_t p = row[x], a = p >> 24;
            auto m = [&](uint32_t c) { return (c * a + 127) / 255; };
            t->pixels[static_cast<size_t>(y) * argb->w + x] =
                (a << 24) | (m((p >> 16) & 0xff) << 16) | (m((p >> 8) & 0xff) << 8) | m(p & 0xff);
        }
    }
    SDL_UnlockSurface(argb);
    int x0 = t->width, y0 = t->height, x1 = 0, y1 = 0;
    t->rowRuns.reserve(static_cast<size_t>(t->height) + 1);
    for (int y = 0; y < t->height; ++y) {
        t->rowRuns.push_back(static_cast<int32_t>(t->runs.size()));
        const uint32_t* row = t->pixels.data() + static_cast<ptrdiff_t>(y) * t->width;
        for (int x = 0; x < t->width;) {
            if (row[x] >> 24 == 0) {
                ++x;
                continue;
            }
            int start = x;
            while (x < t->width && row[x] >> 24 != 0) ++x;
            t->runs.push_back(start);
            t->runs.push_back(x);
            x0 = std::min(x0, start), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
        }
    }
    t->rowRuns.push_back(static_cast<int32_t>(t->runs.size()));
    if (x0 < x1) t->visible = {x0, y0, x1 - x0, y1 - y0};
    return t;
}

void SoftPainter::destroyTexture(PaintTexture* texture) {
    delete static_cast<SoftTexture*>(texture);
}

void SoftPainter::setClip(const SDL_Rect* rect) {
    clipping_ = rect != nullptr;
    if (rect) clip_ = *rect;
}

bool SoftPainter::clipBounds(float x0, float y0, float x1, float y1, int pad, int out[4]) const {
    int bx0 = 0, by0 = 0, bx1 = target_->w, by1 = target_->h;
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

void SoftPainter::clear(SDL_Color color) {
    // Nothing drawn before a clear can show.
    commands_.clear();
    vertices_.clear();
    linePoints_.clear();
    columns_.clear();
    Command c;
    c.kind = Command::Kind::Clear;
    c.x1 = target_->w, c.y1 = target_->h;
    c.color = premultiplied({color.r, color.g, color.b, 255});
    commands_.push_back(c);
}

void SoftPainter::fillRect(const SDL_FRect& r, SDL_Color color) {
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
    commands_.push_back(c);
}

void SoftPainter::drawImage(PaintTexture* texture, const SDL_Rect& source, const Affine& m,
                            SDL_Color tint) {
    auto* t = static_cast<const SoftTexture*>(texture);
    // Texels outside the visible ones are transparent and read as such from outside the source
    // too, so cutting the source down to them changes no pixel and spares the clear margins
    // (a layer of a picture is often a small shape on a canvas of the whole picture).
    SDL_Rect src;
    if (!t || !SDL_IntersectRect(&source, &t->visible, &src) || tint.a == 0 ||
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
    float eps = 1e-3f;
    bool upright = std::abs(m.b) < eps && std::abs(m.c) < eps;
    bool unit = upright && std::abs(std::abs(m.a) - 1) < eps && std::abs(std::abs(m.d) - 1) < eps;
    // One texel a pixel is copied exactly, snapped to the pixel grid, so art stays sharp.
    c.sampling = unit        ? Command::Sampling::Exact
                 : t->smooth ? Command::Sampling::Bilinear
                             : Command::Sampling::Nearest;
    int b[4];
    if (!clipBounds(x0, y0, x1, y1, c.sampling == Command::Sampling::Bilinear ? 1 : 0, b)) return;
    c.x0 = b[0], c.y0 = b[1], c.x1 = b[2], c.y1 = b[3];
    if (c.sampling == Command::Sampling::Exact) {
        // The texture column of each target column, -1 outside.
        c.first = static_cast<int>(columns_.size());
        c.count = c.x1 - c.x0;
        for (int x = c.x0; x < c.x1; ++x) {
            int u = static_cast<int>(
                std::floor(c.inverse.a * (static_cast<float>(x) + 0.5f) + c.inverse.tx));
            columns_.push_back(u >= src.x && u < src.x + src.w ? u : -1);
        }
    }
    commands_.push_back(c);
}

void SoftPainter::drawTriangles(const SDL_Vertex* vertices, int count, const int* indices,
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
            const SDL_Vertex& v = vertices[indices[i]];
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

bool SoftPainter::drawRoundLine(std::span<const engine::Vec2> points, float width,
                                SDL_Color color) {
    if (color.a != 255) return false;  // overlapping capsules would blend twice
    if (points.empty() || !(width > 0)) return true;
    float r = width / 2;
    // Runs of neighbouring segments, each with its own bounds, as for triangles; neighbouring
    // runs share their end point.
    constexpr size_t kRun = kLineRun;
    size_t last = points.size() - 1;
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
            commands_.push_back(c);
        }
        if (end == last) break;
    }
    return true;
}

// --- Rasterising -----------------------------------------------------------------------------

namespace {

#if defined(TIDEPOOL_PAINTER_SSE2)
// Four pixels at a time in 16-bit lanes (b, g, r, a per pixel, as ARGB8888 lies in memory).
inline __m128i tint4(__m128i s, __m128i factors) {
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    __m128i lo = _mm_unpacklo_epi8(s, zero), hi = _mm_unpackhi_epi8(s, zero);
    lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(lo, factors), half), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(hi, factors), half), 8);
    return _mm_packus_epi16(lo, hi);
}

inline __m128i overHalf(__m128i s, __m128i d) {
    const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, alpha)), half);
    x = _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    return _mm_add_epi16(s, x);
}

inline __m128i over4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lo = overHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    __m128i hi = overHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    return _mm_packus_epi16(lo, hi);
}
#endif

#if defined(TIDEPOOL_PAINTER_SSE2)
inline __m128i tintFactors(const Tint& t) {
    auto a = static_cast<short>(t.a), r = static_cast<short>(t.r);
    auto g = static_cast<short>(t.g), b = static_cast<short>(t.b);
    return _mm_set_epi16(a, r, g, b, a, r, g, b);
}
#endif

/// Blends `n` texels from `src` (stepping by +1 or -1) over `dst`, tinted.
void copyRow(uint32_t* dst, const uint32_t* src, int n, int step, const Tint& tint) {
    bool white = tint.white();
    int i = 0;
#if defined(TIDEPOOL_PAINTER_SSE2)
    const __m128i factors = tintFactors(tint);
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        __m128i s = step > 0 ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i))
                             : _mm_shuffle_epi32(
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(src - i - 3)),
                                   _MM_SHUFFLE(0, 1, 2, 3));
        // Clear texels (a sprite's corners) leave the target as it is.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xffff) continue;
        if (!white) s = tint4(s, factors);
        auto* d = reinterpret_cast<__m128i*>(dst + i);
        _mm_storeu_si128(d, over4(s, _mm_loadu_si128(d)));
    }
#endif
    for (; i < n; ++i) {
        uint32_t s = src[i * step];
        dst[i] = over(white ? s : tinted(s, tint), dst[i]);
    }
}

/// The pixel offsets i in [a, b) for which lo < p0 + dp * i < hi, widened (`grow` > 0) or
/// narrowed (`grow` < 0) by whole pixels to stay on the safe side of rounding.
void span(float p0, float dp, float lo, float hi, int grow, int& a, int& b) {
    if (std::abs(dp) < 1e-9f) {
        if (!(lo < p0 && p0 < hi)) b = a;
        return;
    }
    float t1 = (lo - p0) / dp, t2 = (hi - p0) / dp;
    float tmin = std::max(std::min(t1, t2), -1e6f), tmax = std::min(std::max(t1, t2), 1e6f);
    a = std::max(a, static_cast<int>(std::floor(tmin)) + 1 - grow);
    b = std::min(b, static_cast<int>(std::ceil(tmax)) + grow);
}

/// Pixel ranges of one target row, relative to the command's left edge, in increasing order.
struct VisibleSpans {
    static constexpr int kMax = 64;
    int from[kMax], to[kMax];
    int count = 0;
};

/// The parts of the pixel range [a, b) of a target row, upright on the texture, whose samples can
/// reach a visible texel of the rows they read (within `box`). `u0` and `du` give the texel
/// column of the row's pixels, `v` its texel row. False when the row has too many runs to list,
/// and the whole range must be drawn.
bool visibleSpans(const SoftTexture& t, const SDL_Rect& box, float u0, float du, float v,
                  bool bilinear, int a, int b, VisibleSpans& out) {
    int rowA = bilinear ? static_cast<int>(std::floor(v - 0.5f)) : static_cast<int>(std::floor(v));
    int rowB = bilinear ? rowA + 1 : rowA;
    int rows[2] = {rowA, rowB};
    out.count = 0;
    for (int k = 0; k < (rowB != rowA ? 2 : 1); ++k) {
        int y = rows[k];
        if (y < box.y || y >= box.y + box.h) continue;
        for (int i = t.rowRuns[y]; i < t.rowRuns[y + 1]; i += 2) {
            // A texel reaches the pixels whose sample lies within one texel of it.
            int from = a, to = b;
            span(u0, du, static_cast<float>(t.runs[i]) - 1, static_cast<float>(t.runs[i + 1]) + 1,
                 1, from, to);
            if (from >= to) continue;
            if (out.count == VisibleSpans::kMax) return false;
            out.from[out.count] = from, out.to[out.count] = to;
            ++out.count;
        }
    }
    // Sorted and merged, so that no pixel is drawn twice.
    std::pair<int, int> sorted[VisibleSpans::kMax];
    for (int i = 0; i < out.count; ++i) sorted[i] = {out.from[i], out.to[i]};
    std::sort(sorted, sorted + out.count);
    int n = 0;
    for (int i = 0; i < out.count; ++i) {
        if (n > 0 && sorted[i].first <= out.to[n - 1]) {
            out.to[n - 1] = std::max(out.to[n - 1], sorted[i].second);
        } else {
            out.from[n] = sorted[i].first, out.to[n] = sorted[i].second;
            ++n;
        }
    }
    out.count = n;
    return true;
}

#if defined(TIDEPOOL_PAINTER_SSE2)
/// Bilinear sample where all four texels are inside, tinted and blended over `*dst`: the two
/// texels of a row share one register, so both lerps and the blend run in 16-bit lanes.
inline void bilinearOver(uint32_t* dst, const SoftTexture& t, int32_t u, int32_t v, __m128i factors,
                         bool white) {
    u -= 0x8000;
    v -= 0x8000;
    int x0 = u >> 16, y0 = v >> 16;
    auto fx = static_cast<short>((static_cast<uint32_t>(u) >> 8) & 0xff);
    auto fy = static_cast<short>((static_cast<uint32_t>(v) >> 8) & 0xff);
    const uint32_t* p = t.pixels.data() + static_cast<ptrdiff_t>(y0) * t.width + x0;
    const __m128i zero = _mm_setzero_si128();
    __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
    __m128i bottom =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + t.width)), zero);
    __m128i rows = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - fy))),
                      _mm_mullo_epi16(bottom, _mm_set1_epi16(fy))),
        8);
    auto gx = static_cast<short>(256 - fx);
    __m128i h = _mm_mullo_epi16(rows, _mm_set_epi16(fx, fx, fx, fx, gx, gx, gx, gx));
    __m128i s = _mm_srli_epi16(_mm_add_epi16(h, _mm_srli_si128(h, 8)), 8);
    if (!white) {
        s = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, factors), _mm_set1_epi16(128)), 8);
    }
    __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(*dst)), zero);
    __m128i out = _mm_packus_epi16(overHalf(s, d), zero);
    *dst = static_cast<uint32_t>(_mm_cvtsi128_si32(out));
}
#else
/// Bilinear sample where all four texels are known to be inside the texture.
inline uint32_t sampleInside(const SoftTexture& t, int32_t u, int32_t v) {
    u -= 0x8000;
    v -= 0x8000;
    int x0 = u >> 16, y0 = v >> 16;
    uint32_t fx = (static_cast<uint32_t>(u) >> 8) & 0xff,
             fy = (static_cast<uint32_t>(v) >> 8) & 0xff;
    const uint32_t* p = t.pixels.data() + static_cast<ptrdiff_t>(y0) * t.width + x0;
    uint32_t top = lerpPixel(p[0], p[1], fx);
    uint32_t bottom = lerpPixel(p[t.width], p[t.width + 1], fx);
    return lerpPixel(top, bottom, fy);
}
#endif

struct Edge {
    float x0, y0, x1, y1;
};

// Premultiplied colour channels as floats, for interpolation across a triangle.
struct Channels {
    float a, r, g, b;
};

Channels channelsOf(SDL_Color c) {
    float a = c.a / 255.f;
    return {a, c.r * a / 255.f, c.g * a / 255.f, c.b * a / 255.f};
}

uint32_t pack(Channels c) {
    auto q = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    uint32_t a = q(c.a);
    auto qc = [&](float v) { return std::min(q(v), a); };
    return (a << 24) | (qc(c.r) << 16) | (qc(c.g) << 8) | qc(c.b);
}

void fillTriangle(uint32_t* pixels, int pitch, const SDL_Vertex* v, int rx0, int ry0, int rx1,
                  int ry1) {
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
    bool flat = std::memcmp(&v[0].color, &v[1].color, sizeof(SDL_Color)) == 0 &&
                std::memcmp(&v[0].color, &v[2].color, sizeof(SDL_Color)) == 0;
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
        uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
        if (opaque) {
            if (xs < xe) std::fill(row + xs, row + xe, flatColor);
            continue;
        }
        if (flat) {
            for (int x = xs; x < xe; ++x) row[x] = over(flatColor, row[x]);
            continue;
        }
        for (int x = xs; x < xe; ++x) {
            float px = static_cast<float>(x) + 0.5f - ax, py = yc - ay;
            Channels c{ca.a + dx.a * px + dy.a * py, ca.r + dx.r * px + dy.r * py,
                       ca.g + dx.g * px + dy.g * py, ca.b + dx.b * px + dy.b * py};
            row[x] = over(pack(c), row[x]);
        }
    }
}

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

}  // namespace

void SoftPainter::runRows(int ry0, int ry1) const {
    auto* pixels = static_cast<uint32_t*>(target_->pixels);
    int pitch = target_->pitch / 4;
    for (const Command& c : commands_) {
        int y0 = std::max(c.y0, ry0), y1 = std::min(c.y1, ry1);
        if (y0 >= y1) continue;
        switch (c.kind) {
            case Command::Kind::Clear:
            case Command::Kind::Fill: {
                bool opaque = c.kind == Command::Kind::Clear || (c.color >> 24) == 255;
                for (int y = y0; y < y1; ++y) {
                    uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
                    if (opaque) {
                        std::fill(row + c.x0, row + c.x1, c.color);
                    } else {
                        for (int x = c.x0; x < c.x1; ++x) row[x] = over(c.color, row[x]);
                    }
                }
                break;
            }
            case Command::Kind::Image: {
                const SoftTexture& t = *c.texture;
                const Affine& inv = c.inverse;
                if (c.sampling == Command::Sampling::Exact) {
                    const int* cols = columns_.data() + c.first;
                    int a = 0, b = c.count;
                    while (a < b && cols[a] < 0) ++a;
                    while (b > a && cols[b - 1] < 0) --b;
                    if (a >= b) break;
                    int step = b - a > 1 ? cols[a + 1] - cols[a] : 1;
                    for (int y = y0; y < y1; ++y) {
                        int v = static_cast<int>(
                            std::floor(inv.d * (static_cast<float>(y) + 0.5f) + inv.ty));
                        if (v < c.source.y || v >= c.source.y + c.source.h) continue;
                        uint32_t* dst = pixels + static_cast<ptrdiff_t>(y) * pitch + c.x0 + a;
                        const uint32_t* src =
                            t.pixels.data() + static_cast<ptrdiff_t>(v) * t.width + cols[a];
                        copyRow(dst, src, b - a, step, c.tint);
                    }
                    break;
                }
                int32_t du = fixed(inv.a), dv = fixed(inv.b);
                bool white = c.tint.white();
                bool bilinear = c.sampling == Command::Sampling::Bilinear;
                const SDL_Rect& box = c.source;
                float sx0 = static_cast<float>(box.x), sy0 = static_cast<float>(box.y);
                float sx1 = sx0 + static_cast<float>(box.w), sy1 = sy0 + static_cast<float>(box.h);
#if defined(TIDEPOOL_PAINTER_SSE2)
                const __m128i factors = tintFactors(c.tint);
#endif
                for (int y = y0; y < y1; ++y) {
                    float cx = static_cast<float>(c.x0) + 0.5f, cy = static_cast<float>(y) + 0.5f;
                    float uf = inv.a * cx + inv.c * cy + inv.tx;
                    float vf = inv.b * cx + inv.d * cy + inv.ty;
                    // Only the pixels whose sample can touch the texture are visited; in the
                    // middle of those all four texels are inside and need no checks.
                    int a = 0, b = c.x1 - c.x0;
                    float pad = bilinear ? 0.5f : 0.f;
                    span(uf, inv.a, sx0 - pad, sx1 + pad, 1, a, b);
                    span(vf, inv.b, sy0 - pad, sy1 + pad, 1, a, b);
                    if (a >= b) continue;
                    int ia = a, ib = b;
                    if (bilinear) {
                        span(uf, inv.a, sx0 + 0.5f, sx1 - 0.5f, -1, ia, ib);
                        span(vf, inv.b, sy0 + 0.5f, sy1 - 0.5f, -1, ia, ib);
                        // The samples step in fixed point, whose rounding gathers along a row
                        // to more than the margin above when the sprite is barely turned; the
                        // ends are checked the way the samples are taken (the texels of a
                        // row's samples lie on a line, so ends inside keep all inside).
                        auto inside = [&](int x) {
                            int32_t u = fixed(uf) + du * x - 0x8000;
                            int32_t v = fixed(vf) + dv * x - 0x8000;
                            int tx = u >> 16, ty = v >> 16;
                            return tx >= box.x && ty >= box.y && tx + 1 < box.x + box.w &&
                                   ty + 1 < box.y + box.h;
                        };
                        while (ia < ib && !inside(ia)) ++ia;
                        while (ib > ia && !inside(ib - 1)) --ib;
                    } else {
                        ib = ia;
                    }
                    if (ia >= ib) ia = ib = b;
                    uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch + c.x0;
                    auto put = [&](int x, uint32_t s) {
                        if (s) row[x] = over(white ? s : tinted(s, c.tint), row[x]);
                    };
                    auto pixelsOf = [&](int from, int to) {
                        int32_t u = fixed(uf) + du * from, v = fixed(vf) + dv * from;
                        for (int x = from; x < to; ++x, u += du, v += dv) {
                            if (x >= ia && x < ib) {
                                int end = std::min(ib, to);
#if defined(TIDEPOOL_PAINTER_SSE2)
                                for (; x < end; ++x, u += du, v += dv) {
                                    bilinearOver(row + x, t, u, v, factors, white);
                                }
#else
                                for (; x < end; ++x, u += du, v += dv) {
                                    put(x, sampleInside(t, u, v));
                                }
#endif
                                if (x >= to) break;
                            }
                            if (bilinear) {
                                put(x, sampleBilinear(t, box, u, v));
                            } else {
                                int tx = u >> 16, ty = v >> 16;
                                bool in = tx >= box.x && ty >= box.y && tx < box.x + box.w &&
                                          ty < box.y + box.h;
                                put(x, in ? t.pixels[static_cast<size_t>(ty) * t.width + tx] : 0u);
                            }
                        }
                    };
                    // An upright sprite reads one or two texture rows along a target row: only
                    // the pixels near their visible runs can show anything.
                    VisibleSpans spans;
                    if (inv.b == 0 && visibleSpans(t, box, uf, inv.a, vf, bilinear, a, b, spans)) {
                        for (int i = 0; i < spans.count; ++i) pixelsOf(spans.from[i], spans.to[i]);
                    } else {
                        pixelsOf(a, b);
                    }
                }
                break;
            }
            case Command::Kind::Triangles:
                for (int i = 0; i + 2 < c.count; i += 3) {
                    fillTriangle(pixels, pitch, &vertices_[static_cast<size_t>(c.first + i)], c.x0,
                                 y0, c.x1, y1);
                }
                break;
            case Command::Kind::RoundLine:
                fillRoundLine(pixels, pitch, linePoints_.data() + c.first, c.count, c.radius,
                              c.lineStart, c.color, c.x0, y0, c.x1, y1);
                break;
        }
    }
}

void SoftPainter::flush() {
    if (commands_.empty()) return;
    SDL_LockSurface(target_);
    constexpr int kBandRows = 32;
    int bands = (target_->h + kBandRows - 1) / kBandRows;
    pool_->run(bands, [&](int band) {
        runRows(band * kBandRows, std::min(target_->h, (band + 1) * kBandRows));
    });
    SDL_UnlockSurface(target_);
    commands_.clear();
    vertices_.clear();
    linePoints_.clear();
    columns_.clear();
}

}  // namespace sdl
