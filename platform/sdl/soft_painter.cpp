#include "platform/sdl/soft_painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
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

struct SoftPainter::Command {
    enum class Kind : uint8_t { Clear, Fill, Image, Triangles } kind = Kind::Clear;
    enum class Sampling : uint8_t { Exact, Nearest, Bilinear } sampling = Sampling::Exact;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels touched: [x0, x1) × [y0, y1)
    uint32_t color = 0;                  // premultiplied, for clears and fills
    Tint tint;
    const SoftTexture* texture = nullptr;
    SDL_Rect source{};         // the texels that may be read
    Affine inverse;            // target pixels to texture pixels
    int first = 0, count = 0;  // vertices of triangles, or the column table of an exact copy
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
    SDL_Rect whole{0, 0, t ? t->width : 0, t ? t->height : 0}, src;
    if (!t || !SDL_IntersectRect(&source, &whole, &src) || tint.a == 0 ||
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
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    Command c;
    c.kind = Command::Kind::Triangles;
    c.first = static_cast<int>(vertices_.size());
    for (int i = 0; i + 2 < indexCount; i += 3) {
        for (int k = 0; k < 3; ++k) {
            int idx = indices[i + k];
            if (idx < 0 || idx >= count) return;
        }
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex& v = vertices[indices[i + k]];
            vertices_.push_back(v);
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
    }
    c.count = static_cast<int>(vertices_.size()) - c.first;
    int b[4];
    if (!clipBounds(x0, y0, x1, y1, 1, b)) {
        vertices_.resize(static_cast<size_t>(c.first));
        return;
    }
    c.x0 = b[0], c.y0 = b[1], c.x1 = b[2], c.y1 = b[3];
    commands_.push_back(c);
}

// --- Rasterising -----------------------------------------------------------------------------

namespace {

#if defined(__SSE2__)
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

#if defined(__SSE2__)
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
#if defined(__SSE2__)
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

#if defined(__SSE2__)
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
#endif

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
    float area = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
    if (std::abs(area) < 1e-6f) return;
    Channels ca = channelsOf(v[0].color), cb = channelsOf(v[1].color), cc = channelsOf(v[2].color);
    bool flat = std::memcmp(&v[0].color, &v[1].color, sizeof(SDL_Color)) == 0 &&
                std::memcmp(&v[0].color, &v[2].color, sizeof(SDL_Color)) == 0;
    uint32_t flatColor = pack(ca);
    // Gradients of each channel over x and y, from the plane through the three vertices.
    auto grad = [&](float fa, float fb, float fc, float& dx, float& dy) {
        dx = ((fb - fa) * (cy - ay) - (fc - fa) * (by - ay)) / area;
        dy = ((fc - fa) * (bx - ax) - (fb - fa) * (cx - ax)) / area;
    };
    Channels dx{}, dy{};
    grad(ca.a, cb.a, cc.a, dx.a, dy.a);
    grad(ca.r, cb.r, cc.r, dx.r, dy.r);
    grad(ca.g, cb.g, cc.g, dx.g, dy.g);
    grad(ca.b, cb.b, cc.b, dx.b, dy.b);
    const Edge edges[3] = {{ax, ay, bx, by}, {bx, by, cx, cy}, {cx, cy, ax, ay}};
    int top = std::max(ry0, static_cast<int>(std::floor(std::min({ay, by, cy}))));
    int bottom = std::min(ry1, static_cast<int>(std::ceil(std::max({ay, by, cy}))));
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
#if defined(__SSE2__)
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
                    } else {
                        ib = ia;
                    }
                    if (ia >= ib) ia = ib = b;
                    int32_t u = fixed(uf) + du * a, v = fixed(vf) + dv * a;
                    uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch + c.x0;
                    auto put = [&](int x, uint32_t s) {
                        if (s) row[x] = over(white ? s : tinted(s, c.tint), row[x]);
                    };
                    for (int x = a; x < b; ++x, u += du, v += dv) {
                        if (x >= ia && x < ib) {
#if defined(__SSE2__)
                            for (; x < ib; ++x, u += du, v += dv) {
                                bilinearOver(row + x, t, u, v, factors, white);
                            }
#else
                            for (; x < ib; ++x, u += du, v += dv) put(x, sampleInside(t, u, v));
#endif
                            if (x >= b) break;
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
                }
                break;
            }
            case Command::Kind::Triangles:
                for (int i = 0; i + 2 < c.count; i += 3) {
                    fillTriangle(pixels, pitch, &vertices_[static_cast<size_t>(c.first + i)], c.x0,
                                 y0, c.x1, y1);
                }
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
    columns_.clear();
}

}  // namespace sdl
