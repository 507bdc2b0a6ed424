// Pixel arithmetic of the software painter: premultiplied ARGB8888 words, tints as channel
// factors, "over" blending and linear mixes, one pixel at a time and (where SSE2 is there) four.
#pragma once

#include <cstdint>

#include "platform/painter/types.h"

// Phones take the portable path; TIDEPOOL_PORTABLE_PAINTER makes a desktop build take it too, so
// that it gets compiled and tested where the SSE2 path would otherwise always win.
#if defined(__SSE2__) && !defined(TIDEPOOL_PORTABLE_PAINTER)
#define TIDEPOOL_PAINTER_SSE2 1
#include <emmintrin.h>
#endif

namespace painter {

/// Channel factors of a tint, 0 to 256, with the colour premultiplied by the tint's alpha.
struct Tint {
    uint32_t r = 256, g = 256, b = 256, a = 256;
    bool white() const { return r == 256 && g == 256 && b == 256 && a == 256; }
};

inline Tint tintOf(Color c) {
    auto f = [](unsigned v, unsigned alpha) {
        return (v * alpha * 256 + 255 * 255 / 2) / (255 * 255);
    };
    return {f(c.r, c.a), f(c.g, c.a), f(c.b, c.a), f(255, c.a)};
}

inline uint32_t premultiplied(Color c) {
    auto m = [&](unsigned v) { return (v * c.a + 127) / 255; };
    return (uint32_t{c.a} << 24) | (m(c.r) << 16) | (m(c.g) << 8) | m(c.b);
}

/// A straight-alpha ARGB word premultiplied.
inline uint32_t premultiplied(uint32_t p) {
    uint32_t a = p >> 24;
    auto m = [&](uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (m((p >> 16) & 0xff) << 16) | (m((p >> 8) & 0xff) << 8) | m(p & 0xff);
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

/// A premultiplied pixel scaled by `f` from 0 to 256 (the coverage of an edge pixel).
inline uint32_t scaled(uint32_t p, uint32_t f) {
    uint32_t rb = ((p & 0x00ff00ff) * f >> 8) & 0x00ff00ff;
    uint32_t ag = (((p >> 8) & 0x00ff00ff) * f) & 0xff00ff00;
    return rb | ag;
}

inline uint32_t lerpPixel(uint32_t p, uint32_t q, uint32_t f) {  // f from 0 to 256
    uint32_t rb = p & 0x00ff00ff, ag = (p >> 8) & 0x00ff00ff;
    uint32_t rb2 = q & 0x00ff00ff, ag2 = (q >> 8) & 0x00ff00ff;
    rb = (rb * (256 - f) + rb2 * f) >> 8;
    ag = (ag * (256 - f) + ag2 * f) >> 8;
    return (rb & 0x00ff00ff) | ((ag & 0x00ff00ff) << 8);
}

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

inline __m128i tintFactors(const Tint& t) {
    auto a = static_cast<short>(t.a), r = static_cast<short>(t.r);
    auto g = static_cast<short>(t.g), b = static_cast<short>(t.b);
    return _mm_set_epi16(a, r, g, b, a, r, g, b);
}
#endif

}  // namespace painter
