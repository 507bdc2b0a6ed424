#include "platform/painter/textures.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/painter/png.h"

namespace painter {

namespace {

// Over this a sprite file is damaged or not ours; the largest art is a few megabytes.
constexpr size_t kMaxFileBytes = 64u << 20;

}  // namespace

Image shrunk(const Image& image, int factor) {
    if (factor <= 1 || image.empty()) return image;
    int w = (image.width + factor - 1) / factor, h = (image.height + factor - 1) / factor;
    Image out(w, h);
    // A whole opaque block (most of a backdrop) averages its channels by a shift: with every
    // alpha 255 the weighted average is exactly (sum + n / 2) / n, n a power of two.
    const bool powerOfTwo = (factor & (factor - 1)) == 0;
    const int shift = 2 * std::countr_zero(static_cast<unsigned>(factor));
    for (int y = 0; y < h; ++y) {
        int y0 = y * factor, y1 = std::min(image.height, y0 + factor);
        for (int x = 0; x < w; ++x) {
            int x0 = x * factor, x1 = std::min(image.width, x0 + factor);
            // Within 32 bits up to blocks of 256 × 256 pixels.
            uint32_t a = 0, r = 0, g = 0, b = 0, cr = 0, cg = 0, cb = 0;
            for (int sy = y0; sy < y1; ++sy) {
                const uint32_t* row = image.row(sy);
                for (int sx = x0; sx < x1; ++sx) {
                    uint32_t p = row[sx], pa = p >> 24;
                    uint32_t pr = (p >> 16) & 0xff, pg = (p >> 8) & 0xff, pb = p & 0xff;
                    a += pa;
                    r += pr * pa, g += pg * pa, b += pb * pa;
                    cr += pr, cg += pg, cb += pb;
                }
            }
            auto n = static_cast<uint32_t>((x1 - x0) * (y1 - y0));
            uint32_t& q = out.row(y)[x];
            if (a == 0) {
                q = 0;
                continue;
            }
            if (powerOfTwo && a == 255 * n && n == static_cast<uint32_t>(factor * factor)) {
                uint32_t half = n / 2;
                q = 0xff000000u | (cr + half) >> shift << 16 | (cg + half) >> shift << 8 |
                    (cb + half) >> shift;
                continue;
            }
            auto colour = [&](uint32_t sum) { return (sum + a / 2) / a; };
            q = ((a + n / 2) / n) << 24 | colour(r) << 16 | colour(g) << 8 | colour(b);
        }
    }
    return out;
}

Image resampled(const Image& image, int width, int height) {
    if (image.empty() || width <= 0 || height <= 0) return image;
    width = std::min(width, image.width);
    height = std::min(height, image.height);
    // Each output column's source pixels and the share of each inside its area.
    struct Share {
        int from, to;       // source pixels [from, to)
        float first, last;  // the shares of the first and the last of them; the rest count whole
    };
    auto shares = [](int source, int out) {
        std::vector<Share> list(static_cast<size_t>(out));
        double step = static_cast<double>(source) / out;
        for (int i = 0; i < out; ++i) {
            double a = i * step, b = (i + 1) * step;
            int from = static_cast<int>(a), to = std::min(source, static_cast<int>(std::ceil(b)));
            float first = static_cast<float>(std::min(b, from + 1.0) - a);
            float last = to - 1 > from ? static_cast<float>(b - (to - 1)) : first;
            list[static_cast<size_t>(i)] = {from, to, first, last};
        }
        return list;
    };
    auto weight = [](const Share& s, int at) {
        return at == s.from ? s.first : at == s.to - 1 ? s.last : 1.f;
    };
    const std::vector<Share> across = shares(image.width, width),
                             down = shares(image.height, height);
    Image out(width, height);
    // One output row's source rows summed, each pixel's channels premultiplied by its alpha. A
    // source row shared by two output rows is premultiplied once, and the sums are a plain
    // multiply-add over floats.
    const size_t floats = static_cast<size_t>(image.width) * 4;
    std::vector<float> sums(floats), row(floats);
    int rowHeld = -1;
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0.f);
        const Share& rows = down[static_cast<size_t>(y)];
        float area = 0;
        for (int sy = rows.from; sy < rows.to; ++sy) {
            if (sy != rowHeld) {
                const uint32_t* pixels = image.row(sy);
                for (int sx = 0; sx < image.width; ++sx) {
                    uint32_t p = pixels[sx];
                    auto a = static_cast<float>(p >> 24);
                    float* f = &row[static_cast<size_t>(sx) * 4];
                    f[0] = a;
                    f[1] = static_cast<float>((p >> 16) & 0xff) * a;
                    f[2] = static_cast<float>((p >> 8) & 0xff) * a;
                    f[3] = static_cast<float>(p & 0xff) * a;
                }
                rowHeld = sy;
            }
            float wy = weight(rows, sy);
            area += wy;
            for (size_t i = 0; i < floats; ++i) sums[i] += row[i] * wy;
        }
        for (int x = 0; x < width; ++x) {
            const Share& cols = across[static_cast<size_t>(x)];
            float a = 0, r = 0, g = 0, b = 0, cover = 0;
            for (int sx = cols.from; sx < cols.to; ++sx) {
                float wx = weight(cols, sx);
                cover += wx;
                const float* s = &sums[static_cast<size_t>(sx) * 4];
                a += s[0] * wx, r += s[1] * wx, g += s[2] * wx, b += s[3] * wx;
            }
            uint32_t& q = out.row(y)[x];
            if (!(a > 0)) {
                q = 0;
                continue;
            }
            // The values are never negative: rounding is adding a half (lround is a call).
            auto byte = [](float v) {
                return static_cast<uint32_t>(std::clamp(v + 0.5f, 0.f, 255.f));
            };
            q = byte(a / (cover * area)) << 24 | byte(r / a) << 16 | byte(g / a) << 8 | byte(b / a);
        }
    }
    return out;
}

TextureCache::TextureCache(Painter& painter, Diagnostics& diagnostics)
    : painter_(painter), diagnostics_(diagnostics) {
#if defined(__GLIBC__)
    // Pictures are decoded whole, a few megabytes each, and freed once their texture is cut
    // from them. glibc raises its threshold for mapping a block of its own after the first such
    // block is freed, and the next ones then stay in the heap until a trim: a screen's load
    // held them all at once (the colouring book peaked 9 MiB higher, a tour of every screen 13).
    static const bool fixed = mallopt(M_MMAP_THRESHOLD, 1 << 20) != 0;
    (void)fixed;
#endif
}

TextureCache::~TextureCache() {
    dropAll();
    if (placeholder_) painter_.destroyTexture(placeholder_);
    if (white_) painter_.destroyTexture(white_);
}

void TextureCache::dropAll() {
    for (auto& [_, levels] : byPath_) {
        for (const Cached& c : levels) drop(c);
    }
    for (auto& [_, g] : byMask_) {
        if (g.entry.texture != white_ && g.entry.texture != placeholder_)
            painter_.destroyTexture(g.entry.texture);
    }
    for (auto& [_, i] : byImage_) {
        for (const Cached& c : i.levels) drop(c);
    }
    byPath_.clear();
    byMask_.clear();
    byImage_.clear();
    bytes_ = 0;
    freed_ = true;
}

void TextureCache::setBase(float base) {
    base = base > 0 && base < 0.999f ? base : 1;
    if (base == base_) return;
    // What was made at the old base goes. Pictures at their own size and masks do not depend on
    // it, and a picture that could not be drawn is not read (nor reported) again.
    auto dropScaled = [&](Levels& levels) {
        for (int level = 1; level < kLevels; ++level) {
            Cached& c = levels[static_cast<size_t>(level)];
            if (c.entry.placeholder) continue;
            drop(c);
            c = {};
        }
    };
    for (auto& [_, levels] : byPath_) dropScaled(levels);
    for (auto& [_, i] : byImage_) dropScaled(i.levels);
    forgetEmpty();
    base_ = base;
}

void TextureCache::forgetEmpty() {
    auto none = [](const Levels& levels) {
        return std::none_of(levels.begin(), levels.end(),
                            [](const Cached& c) { return c.entry.texture != nullptr; });
    };
    std::erase_if(byPath_, [&](const auto& kv) { return none(kv.second); });
    std::erase_if(byImage_, [&](const auto& kv) { return none(kv.second.levels); });
}

float TextureCache::levelScale(int level) const {
    if (level == 0) return 1;
    float first = base_ < 1 ? base_ : 0.5f;
    return first / static_cast<float>(1 << (level - 1));
}

int TextureCache::levelFor(float scale) const {
    // A little over a level is still that level: layouts land a hair off their exact sizes.
    int level = 0;
    while (level + 1 < kLevels && scale <= levelScale(level + 1) * 1.001f) ++level;
    return level;
}

PaintTexture* TextureCache::make(Image image, float scale) {
    if (scale < 1 && !image.empty()) {
        // A small picture keeps four texels each way at least: it is a shape, not art.
        int smaller = std::min(image.width, image.height);
        scale = std::min(1.f, std::max(scale, 4.f / static_cast<float>(smaller)));
    }
    if (scale < 1) {
        // Whole blocks where that gives the size the picture is drawn at, within half a texel
        // (so that it is copied, see Canvas::snapped): by two, say, or by four where the sides
        // are near a multiple of four; else each texel the area it stands for.
        float factor = 1 / scale;
        int whole = static_cast<int>(std::lround(factor));
        auto fits = [&](int n) {
            return (n + whole - 1) / whole - static_cast<float>(n) / factor <= 0.5f;
        };
        if (std::abs(factor - static_cast<float>(whole)) < 1e-4f && whole <= 16 &&
            fits(image.width) && fits(image.height)) {
            image = shrunk(image, whole);
        } else {
            auto side = [&](int n) {
                return std::clamp(static_cast<int>(std::lround(static_cast<float>(n) * scale)), 1,
                                  n);
            };
            image = resampled(image, side(image.width), side(image.height));
        }
    }
    return painter_.createTexture(std::move(image), true);
}

PaintTexture* TextureCache::placeholder() {
    if (placeholder_) return placeholder_;
    // Four by four squares, sharp at any size: nobody takes it for art. The squares are
    // several texels wide because the software triangle path samples tiny textures poorly.
    constexpr int kCells = 4, kCell = 8, kSize = kCells * kCell;
    Image s(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            s.row(y)[x] = (x / kCell + y / kCell) % 2 ? 0xffffffffu : 0xffff00ffu;
        }
    }
    placeholder_ = painter_.createTexture(std::move(s), false);
    return placeholder_;
}

TextureCache::Entry TextureCache::load(const engine::Sprite& sprite, float scale) {
    engine::FileRead file = files_->read(sprite.path, kMaxFileBytes);
    std::string why = file.reason;
    Image s;
    PaintTexture* t = nullptr;
    if (file.ok() && decodePng(file.bytes, s, &why)) {
        t = make(std::move(s), scale);
        if (!t) why = "no texture";
    }
    if (t) return {t, false};
    diagnostics_.error("render: sprite " + sprite.name + " cannot be drawn from " + sprite.path +
                       " (" + why + "); drawing a placeholder");
    return {placeholder(), true};
}

TextureCache::Entry TextureCache::fromImage(const engine::Sprite& sprite, int level) {
    const engine::Pixels& image = *sprite.image;
    if (auto it = byImage_.find(&image); it != byImage_.end()) {
        if (const Entry* e = held(it->second.levels, level)) return *e;
    }
    PaintTexture* t = nullptr;
    bool whole = image.width > 0 && image.height > 0 &&
                 image.rgba.size() >= static_cast<size_t>(image.width) * image.height * 4;
    if (whole) {
        Image s(image.width, image.height);
        const uint8_t* in = image.rgba.data();
        for (uint32_t& p : s.pixels) {
            p = (uint32_t{in[3]} << 24) | (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
            in += 4;
        }
        t = make(std::move(s), levelScale(level));
    }
    Entry e{t, false};
    if (!t) {
        diagnostics_.error("render: sprite " + sprite.name +
                           " cannot be drawn from its image (no pixels); drawing a placeholder");
        e = {placeholder(), true};
    }
    FromImage& entry = byImage_[&image];
    entry.image = sprite.image;
    return keep(entry.levels[level], e);
}

TextureCache::Entry TextureCache::fromAlpha(const engine::Sprite& sprite) {
    const engine::AlphaMask* mask = sprite.alpha.get();
    if (!mask || mask->width <= 0 || mask->height <= 0 ||
        mask->alpha.size() < static_cast<size_t>(mask->width) * mask->height) {
        // A sprite with no pixels at all is a plain shape of its tint.
        if (!white_) {
            white_ = painter_.createTexture(Image(1, 1, 0xffffffffu), true);
        }
        return {white_ ? white_ : placeholder(), !white_};
    }
    if (auto it = byMask_.find(mask); it != byMask_.end()) return it->second.entry;
    Image s(mask->width, mask->height);
    for (int y = 0; y < mask->height; ++y) {
        for (int x = 0; x < mask->width; ++x) {
            s.row(y)[x] = (uint32_t{mask->at(x, y)} << 24) | 0xffffffu;
        }
    }
    // Masks are shapes (a particle, a glow): they keep their texels.
    Entry e{make(std::move(s), 1), false};
    if (!e.texture) e = {placeholder(), true};
    byMask_[mask] = {sprite.alpha, e};
    return e;
}

TextureCache::Entry TextureCache::get(const engine::Sprite& sprite, float scale) {
    // The asset loader has already reported a missing file once.
    if (sprite.placeholder) return {placeholder(), true};
    int level = levelFor(scale);
    if (sprite.image) return fromImage(sprite, level);
    if (sprite.path.empty()) return fromAlpha(sprite);
    Levels& levels = byPath_[sprite.path];
    if (const Entry* e = held(levels, level)) return *e;
    return keep(levels[level], load(sprite, levelScale(level)));
}

const TextureCache::Entry* TextureCache::held(Levels& levels, int level) {
    if (Cached& c = levels[static_cast<size_t>(level)]; c.entry.texture) {
        c.lastFrame = frame_;
        return &c.entry;
    }
    // A picture that could not be drawn is not read again (nor reported) for another size.
    for (const Cached& c : levels)
        if (c.entry.placeholder) return &c.entry;
    return nullptr;
}

TextureCache::Entry TextureCache::keep(Cached& slot, Entry e) {
    size_t size = e.placeholder ? 0 : e.texture->bytes;
    slot = {e, size, frame_};
    bytes_ += size;
    made_ = true;
    // Room is made at once, not at the end of the frame: a screen that changes its pictures
    // (a page turned) would otherwise hold the old ones and the new ones together.
    evictOverBudget();
    return e;
}

void TextureCache::drop(const Cached& c) {
    if (c.entry.texture && c.entry.texture != placeholder_)
        painter_.destroyTexture(c.entry.texture);
    bytes_ -= c.bytes;
    freed_ = freed_ || c.bytes > 0;
}

void TextureCache::evictOverBudget() {
    if (bytes_ <= kBudgetBytes) return;
    // Both kinds by the frame they were last drawn in; an image's texture is made again from the
    // pixels its sprite holds when it is drawn next.
    // Each level goes on its own; a picture with no level left is forgotten.
    struct Old {
        uint64_t lastFrame;
        Cached* cached;
    };
    std::vector<Old> old;
    auto consider = [&](Levels& levels) {
        for (Cached& c : levels)
            if (c.entry.texture && c.lastFrame < frame_ && c.bytes > 0)
                old.push_back({c.lastFrame, &c});
    };
    for (auto& [_, levels] : byPath_) consider(levels);
    for (auto& [_, i] : byImage_) consider(i.levels);
    std::sort(old.begin(), old.end(),
              [](const Old& a, const Old& b) { return a.lastFrame < b.lastFrame; });
    for (const Old& o : old) {
        if (bytes_ <= kBudgetBytes) break;
        drop(*o.cached);
        *o.cached = {};
    }
    forgetEmpty();
}

void TextureCache::endFrame() {
    // An image no sprite holds any more (its sprite was replaced) is never drawn again.
    std::erase_if(byImage_, [&](const auto& kv) {
        if (kv.second.image.use_count() > 1) return false;
        for (const Cached& c : kv.second.levels) drop(c);
        return true;
    });
    evictOverBudget();
#if defined(__GLIBC__)
    // Big pictures come and go here (and are decoded whole before their clear margins are cut
    // off); without a trim the allocator keeps their pages resident.
    if (freed_ || made_) malloc_trim(0);
#endif
    freed_ = made_ = false;
    ++frame_;
}

}  // namespace painter
