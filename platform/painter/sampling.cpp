#include "platform/painter/sampling.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>
#include <vector>

namespace painter {

using engine::Affine;

SoftTexture* makeSoftTexture(Image argb, bool smooth, bool whole) {
    if (argb.empty() || argb.pixels.size() < static_cast<size_t>(argb.width) * argb.height)
        return nullptr;
    static std::atomic<uint64_t> serials{0};
    auto* t = new SoftTexture();
    t->serial = ++serials;
    t->width = argb.width;
    t->height = argb.height;
    t->smooth = smooth;
    int x0 = argb.width, y0 = argb.height, x1 = 0, y1 = 0;
    for (int y = 0; y < argb.height; ++y) {
        const uint32_t* row = argb.row(y);
        int first = 0, last = argb.width;
        while (first < last && row[first] >> 24 == 0) ++first;
        while (last > first && row[last - 1] >> 24 == 0) --last;
        if (first == last) continue;
        x0 = std::min(x0, first), x1 = std::max(x1, last);
        y0 = std::min(y0, y), y1 = y + 1;
    }
    if (x0 >= x1) return t;  // nothing visible: nothing to keep
    t->visible = {x0, y0, x1 - x0, y1 - y0};
    t->kept = whole ? Rect{0, 0, argb.width, argb.height} : t->visible;
    const Rect& k = t->kept;
    t->rowRuns.reserve(static_cast<size_t>(t->visible.h) + 1);
    for (int y = y0; y < y1; ++y) {
        const uint32_t* row = argb.row(y);
        t->rowRuns.push_back(static_cast<int32_t>(t->runs.size()));
        for (int x = x0; x < x1;) {
            if (row[x] >> 24 == 0) {
                ++x;
                continue;
            }
            int start = x;
            while (x < x1 && row[x] >> 24 != 0) ++x;
            t->runs.push_back(start);
            t->runs.push_back(x);
        }
    }
    t->rowRuns.push_back(static_cast<int32_t>(t->runs.size()));
    t->opaque = true;
    for (int y = k.y; y < k.y + k.h && t->opaque; ++y) {
        const uint32_t* row = argb.row(y) + k.x;
        t->opaque = std::all_of(row, row + k.w, [](uint32_t p) { return p >> 24 == 255; });
    }
    if (k.w == argb.width && k.h == argb.height) {
        // Nothing to cut (a backdrop): the image itself becomes the texture.
        for (uint32_t& p : argb.pixels) p = premultiplied(p);
        t->pixels = std::move(argb.pixels);
    } else {
        t->pixels.resize(static_cast<size_t>(k.w) * k.h);
        for (int y = k.y; y < k.y + k.h; ++y) {
            const uint32_t* row = argb.row(y) + k.x;
            std::transform(row, row + k.w, t->pixels.data() + static_cast<ptrdiff_t>(y - k.y) * k.w,
                           [](uint32_t p) { return premultiplied(p); });
        }
    }
    t->bytes = t->pixels.size() * sizeof(uint32_t) +
               (t->rowRuns.size() + t->runs.size()) * sizeof(int32_t);
    return t;
}

Sampling samplingFor(const Affine& m, bool smooth) {
    float eps = 1e-3f;
    bool upright = std::abs(m.b) < eps && std::abs(m.c) < eps;
    bool unit = upright && std::abs(std::abs(m.a) - 1) < eps && std::abs(std::abs(m.d) - 1) < eps;
    // One texel a pixel is copied exactly, snapped to the pixel grid, so art stays sharp.
    return unit ? Sampling::Exact : smooth ? Sampling::Bilinear : Sampling::Nearest;
}

bool exactColumns(const Affine& inverse, const Rect& source, int x0, int x1,
                  std::vector<int>& out) {
    size_t first = out.size();
    for (int x = x0; x < x1; ++x) {
        int u =
            static_cast<int>(std::floor(inverse.a * (static_cast<float>(x) + 0.5f) + inverse.tx));
        out.push_back(u >= source.x && u < source.x + source.w ? u : -1);
    }
    // Inside the part, the columns must run on by one texel a pixel (or back, mirrored) for a
    // row to be copied as one run of texels.
    int step = 0, previous = -1;
    for (size_t i = first; i < out.size(); ++i) {
        int u = out[i];
        if (u < 0) continue;
        if (previous >= 0) {
            if (step == 0) step = u - previous;
            if (u - previous != step || (step != 1 && step != -1)) return false;
        }
        previous = u;
    }
    return true;
}

namespace {

/// Bilinear sample at texel coordinates in 16.16 fixed point, texel centres at +0.5; outside
/// the part `box` reads as transparent, which is what softens the edges of a turned sprite.
/// The coordinates are 64-bit: a pixel of a thin, turned sprite's bounds can lie far from it.
inline uint32_t sampleBilinear(const SoftTexture& t, const Rect& box, int64_t u, int64_t v) {
    u -= 0x8000;
    v -= 0x8000;
    int64_t x0 = u >> 16, y0 = v >> 16;
    auto fx = static_cast<uint32_t>((u >> 8) & 0xff), fy = static_cast<uint32_t>((v >> 8) & 0xff);
    auto at = [&](int64_t x, int64_t y) -> uint32_t {
        bool in = x >= box.x && y >= box.y && x < box.x + box.w && y < box.y + box.h;
        return in ? *t.texel(static_cast<int>(x), static_cast<int>(y)) : 0u;
    };
    uint32_t top = lerpPixel(at(x0, y0), at(x0 + 1, y0), fx);
    uint32_t bottom = lerpPixel(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
    return lerpPixel(top, bottom, fy);
}

inline int64_t fixed(float v) {
    return std::llround(std::clamp(v, -1e9f, 1e9f) * 65536.f);
}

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
        // Clear texels (a sprite's corners) leave the target as it is; opaque ones replace it
        // (which is what blending them gives).
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xffff) continue;
        if (!white) s = tint4(s, factors);
        auto* d = reinterpret_cast<__m128i*>(dst + i);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_set1_epi32(255))) ==
            0xffff) {
            _mm_storeu_si128(d, s);
            continue;
        }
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
bool visibleSpans(const SoftTexture& t, const Rect& box, float u0, float du, float v, bool bilinear,
                  int a, int b, VisibleSpans& out) {
    int rowA = bilinear ? static_cast<int>(std::floor(v - 0.5f)) : static_cast<int>(std::floor(v));
    int rowB = bilinear ? rowA + 1 : rowA;
    int rows[2] = {rowA, rowB};
    out.count = 0;
    for (int k = 0; k < (rowB != rowA ? 2 : 1); ++k) {
        int y = rows[k];
        if (y < box.y || y >= box.y + box.h) continue;
        int r = y - t.visible.y;
        for (int i = t.rowRuns[r]; i < t.rowRuns[r + 1]; i += 2) {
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
/// Bilinear sample where all four texels are inside, tinted, in the low four 16-bit lanes: the
/// two texels of a row share one register, so both lerps run in 16-bit lanes.
inline __m128i bilinearSample(const SoftTexture& t, int64_t u, int64_t v, __m128i factors,
                              bool white) {
    u -= 0x8000;
    v -= 0x8000;
    auto x0 = static_cast<int>(u >> 16), y0 = static_cast<int>(v >> 16);
    auto fx = static_cast<short>((u >> 8) & 0xff);
    auto fy = static_cast<short>((v >> 8) & 0xff);
    const uint32_t* p = t.texel(x0, y0);
    const __m128i zero = _mm_setzero_si128();
    __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
    __m128i bottom =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + t.stride())), zero);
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
    return s;
}

/// `bilinearSample` blended over `*dst`.
inline void bilinearOver(uint32_t* dst, const SoftTexture& t, int64_t u, int64_t v, __m128i factors,
                         bool white) {
    const __m128i zero = _mm_setzero_si128();
    __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(*dst)), zero);
    __m128i out = _mm_packus_epi16(overHalf(bilinearSample(t, u, v, factors, white), d), zero);
    *dst = static_cast<uint32_t>(_mm_cvtsi128_si32(out));
}

/// `bilinearOver` for two pixels side by side, the second sampled a step (`du`, `dv`) on: their
/// samples share one register for the blend.
inline void bilinearOver2(uint32_t* dst, const SoftTexture& t, int64_t u, int64_t v, int64_t du,
                          int64_t dv, __m128i factors, bool white) {
    const __m128i zero = _mm_setzero_si128();
    __m128i s = _mm_unpacklo_epi64(bilinearSample(t, u, v, factors, white),
                                   bilinearSample(t, u + du, v + dv, factors, white));
    auto* d = reinterpret_cast<__m128i*>(dst);
    __m128i under = _mm_unpacklo_epi8(_mm_loadl_epi64(d), zero);
    _mm_storel_epi64(d, _mm_packus_epi16(overHalf(s, under), zero));
}

/// `bilinearOver` for the `n` pixels of a row whose samples all share one texel row pair (an
/// upright image), from `u` by `du`: the two texel rows are mixed once for the columns the row
/// reads, then each pixel mixes its two columns. The arithmetic is `bilinearOver`'s, so the
/// pixels are the same; a scaled picture reads about one texel a pixel, so this halves the work.
void uprightBilinearOver(uint32_t* dst, int n, const SoftTexture& t, int64_t u, int64_t du,
                         int64_t v, __m128i factors, bool white) {
    u -= 0x8000;
    v -= 0x8000;
    const int64_t last = u + du * (n - 1);
    const auto lo = static_cast<int>(std::min(u, last) >> 16);
    const int count = static_cast<int>(std::max(u, last) >> 16) - lo + 2;
    // Each texel column mixed down its two rows, four 16-bit channels, ready for the pixels.
    thread_local std::vector<uint64_t> mixedOf;
    mixedOf.resize(static_cast<size_t>(count));
    uint64_t* mixed = mixedOf.data();
    const auto fy = static_cast<short>((v >> 8) & 0xff);
    const __m128i wTop = _mm_set1_epi16(static_cast<short>(256 - fy)), wBottom = _mm_set1_epi16(fy);
    const __m128i zero = _mm_setzero_si128();
    const uint32_t* top = t.texel(lo, static_cast<int>(v >> 16));
    const uint32_t* bottom = top + t.stride();
    auto mix = [&](__m128i a, __m128i b) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, wTop), _mm_mullo_epi16(b, wBottom)),
                              8);
    };
    int i = 0;
    for (; i + 2 <= count; i += 2) {
        __m128i a =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + i)), zero);
        __m128i b =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + i)), zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(mixed + i), mix(a, b));
    }
    if (i < count) {
        __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(top[i])), zero);
        __m128i b = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(bottom[i])), zero);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(mixed + i), mix(a, b));
    }
    // A pixel's sample: its two columns, weighted by where it falls between them.
    auto sample = [&](int64_t at) {
        auto fx = static_cast<int>((at >> 8) & 0xff);
        __m128i w = _mm_cvtsi32_si128((256 - fx) | (fx << 16));
        w = _mm_shufflelo_epi16(w, 0x50);  // 1 - fx, 1 - fx, fx, fx
        w = _mm_unpacklo_epi32(w, w);      // 1 - fx for the left texel's lanes, fx the right's
        __m128i h = _mm_mullo_epi16(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + ((at >> 16) - lo))), w);
        return _mm_srli_epi16(_mm_add_epi16(h, _mm_srli_si128(h, 8)), 8);
    };
    auto tint = [&](__m128i s) {
        return white ? s
                     : _mm_srli_epi16(
                           _mm_add_epi16(_mm_mullo_epi16(s, factors), _mm_set1_epi16(128)), 8);
    };
    int x = 0;
    for (; x + 2 <= n; x += 2, u += 2 * du) {
        __m128i s = tint(_mm_unpacklo_epi64(sample(u), sample(u + du)));
        auto* d = reinterpret_cast<__m128i*>(dst + x);
        __m128i under = _mm_unpacklo_epi8(_mm_loadl_epi64(d), zero);
        _mm_storel_epi64(d, _mm_packus_epi16(overHalf(s, under), zero));
    }
    if (x < n) {
        __m128i under = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(dst[x])), zero);
        __m128i out = _mm_packus_epi16(overHalf(tint(sample(u)), under), zero);
        dst[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(out));
    }
}
#else
/// Bilinear sample where all four texels are known to be inside the texture.
inline uint32_t sampleInside(const SoftTexture& t, int64_t u, int64_t v) {
    u -= 0x8000;
    v -= 0x8000;
    auto x0 = static_cast<int>(u >> 16), y0 = static_cast<int>(v >> 16);
    auto fx = static_cast<uint32_t>((u >> 8) & 0xff), fy = static_cast<uint32_t>((v >> 8) & 0xff);
    const uint32_t* p = t.texel(x0, y0);
    uint32_t top = lerpPixel(p[0], p[1], fx);
    uint32_t bottom = lerpPixel(p[t.stride()], p[t.stride() + 1], fx);
    return lerpPixel(top, bottom, fy);
}
#endif

}  // namespace

void blendRow(uint32_t* dst, const uint32_t* src, int n) {
    copyRow(dst, src, n, 1, Tint{});
}

void drawImageRows(const PixelRows& rows, const ImageRows& c, int y0, int y1) {
    const SoftTexture& t = *c.texture;
    const Affine& inv = c.inverse;
    if (c.sampling == Sampling::Exact) {
        const int* cols = c.columns;
        int a = 0, b = c.x1 - c.x0;
        while (a < b && cols[a] < 0) ++a;
        while (b > a && cols[b - 1] < 0) --b;
        if (a >= b) return;
        int step = b - a > 1 ? cols[a + 1] - cols[a] : 1;
        for (int y = y0; y < y1; ++y) {
            int v = static_cast<int>(std::floor(inv.d * (static_cast<float>(y) + 0.5f) + inv.ty));
            if (v < c.source.y || v >= c.source.y + c.source.h) continue;
            uint32_t* dst = rows.at(c.x0, y);
            if (c.unitColumns) {
                copyRow(dst + a, t.texel(cols[a], v), b - a, step, c.tint);
                continue;
            }
            // A scale a hair off one repeats or skips a column somewhere along the row.
            bool white = c.tint.white();
            for (int i = a; i < b; ++i) {
                uint32_t s = *t.texel(cols[i], v);
                dst[i] = over(white ? s : tinted(s, c.tint), dst[i]);
            }
        }
        return;
    }
    int64_t du = fixed(inv.a), dv = fixed(inv.b);
    bool white = c.tint.white();
    bool bilinear = c.sampling == Sampling::Bilinear;
    const Rect& box = c.source;
    float sx0 = static_cast<float>(box.x), sy0 = static_cast<float>(box.y);
    float sx1 = sx0 + static_cast<float>(box.w), sy1 = sy0 + static_cast<float>(box.h);
#if defined(TIDEPOOL_PAINTER_SSE2)
    const __m128i factors = tintFactors(c.tint);
#endif
    for (int y = y0; y < y1; ++y) {
        float cx = static_cast<float>(c.anchor) + 0.5f, cy = static_cast<float>(y) + 0.5f;
        float uf = inv.a * cx + inv.c * cy + inv.tx;
        float vf = inv.b * cx + inv.d * cy + inv.ty;
        // Only the pixels whose sample can touch the texture are visited; in the
        // middle of those all four texels are inside and need no checks.
        int a = c.x0 - c.anchor, b = c.x1 - c.anchor;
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
                int64_t u = fixed(uf) + du * x - 0x8000;
                int64_t v = fixed(vf) + dv * x - 0x8000;
                int64_t tx = u >> 16, ty = v >> 16;
                return tx >= box.x && ty >= box.y && tx + 1 < box.x + box.w &&
                       ty + 1 < box.y + box.h;
            };
            while (ia < ib && !inside(ia)) ++ia;
            while (ib > ia && !inside(ib - 1)) --ib;
        } else {
            ib = ia;
        }
        if (ia >= ib) ia = ib = b;
        // Offsets from the anchor: those drawn lie at or past the command's first column.
        uint32_t* first = rows.at(c.x0, y);
        const int shift = c.x0 - c.anchor;
        auto put = [&](int x, uint32_t s) {
            uint32_t& pixel = first[x - shift];
            if (s) pixel = over(white ? s : tinted(s, c.tint), pixel);
        };
        auto pixelsOf = [&](int from, int to) {
            int64_t u = fixed(uf) + du * from, v = fixed(vf) + dv * from;
            for (int x = from; x < to; ++x, u += du, v += dv) {
                if (x >= ia && x < ib) {
                    int end = std::min(ib, to);
#if defined(TIDEPOOL_PAINTER_SSE2)
                    if (dv == 0) {
                        uprightBilinearOver(first + (x - shift), end - x, t, u, du, v, factors,
                                            white);
                        u += du * (end - x);
                        x = end;
                    }
                    for (; x + 2 <= end; x += 2, u += 2 * du, v += 2 * dv) {
                        bilinearOver2(first + (x - shift), t, u, v, du, dv, factors, white);
                    }
                    for (; x < end; ++x, u += du, v += dv) {
                        bilinearOver(first + (x - shift), t, u, v, factors, white);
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
                    int64_t tx = u >> 16, ty = v >> 16;
                    bool in =
                        tx >= box.x && ty >= box.y && tx < box.x + box.w && ty < box.y + box.h;
                    put(x, in ? *t.texel(static_cast<int>(tx), static_cast<int>(ty)) : 0u);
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
}

}  // namespace painter
