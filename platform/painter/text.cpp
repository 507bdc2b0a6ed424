/*
 * Turns a UTF-8 text into one white texture whose alpha is the glyph coverage, and caches it by
 * text, pixel size and alignment. The font is opened on first use, by get() or capRatio(), and a
 * failed attempt is not repeated. get() works in two passes: it lays the glyphs out to find the
 * extent of each line, then renders them into an image of that size. One FreeType face serves all
 * sizes, so it is set to the wanted size before each layout. endFrame() advances the frame count
 * by which unused textures age.
 */
#include "platform/painter/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

namespace painter {

namespace {

// Cap height is measured at this pixel size, large enough that rounding to whole pixels costs
// about a hundredth.
constexpr int kMeasureSize = 100;
// Counted in calls of endFrame(), not in time.
constexpr uint64_t kKeepFrames = 120;
// With this many entries or fewer, endFrame() frees nothing, however old they are.
constexpr size_t kKeepAlways = 64;
// A font file is a few hundred kilobytes; over this it is not one.
constexpr size_t kMaxFontBytes = 32u << 20;

// 26.6 fixed point to whole pixels, as FreeType's metrics are given.
long floor26(long v) {
    // The shift rounds down for negatives too: -1 gives -1, not 0, which matters for ink left of
    // the pen.
    return v >> 6;
}
long ceil26(long v) {
    // 65 gives 2 and 64 gives 1; a negative value rounds towards zero, so -65 gives -1.
    return (v + 63) >> 6;
}

/// The code points of UTF-8 text; a broken sequence reads as U+FFFD and moves on one byte.
std::vector<char32_t> decodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of bytes that follow; -1 marks a byte that
        // cannot start a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1f : extra == 2 ? c & 0x0f : c & 0x07;
        // The last byte of the sequence must lie inside the text, so one cut off at the end counts
        // as broken.
        bool ok = extra >= 0 && i + extra < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto d = static_cast<unsigned char>(text[i + k]);
            ok = (d >> 6) == 2;
            // Each following byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 =
            // 0xe9.
            cp = (cp << 6) | (d & 0x3f);
        }
        if (!ok || cp > 0x10ffff) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace

struct TextCache::Font {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string bytes;  // FreeType reads the face from here for as long as it is open
    int ascent = 0, height = 0, lineSkip = 0;

    // The face goes before the library that made it. The bytes are a member, so they are freed
    // only after this body has closed the face.
    ~Font() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

std::string findGameFont() {
    // Bold reads best at a toddler's distance; the regular weight is the fallback.
    for (const char* p : {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                          "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf"}) {
        if (std::filesystem::exists(p)) return p;
    }
    // Elsewhere (another distribution's layout) fontconfig knows; the command is fixed text.
    std::string found;
    if (std::FILE* f = ::popen("fc-match -f '%{file}' 'Comfortaa:bold' 2>/dev/null", "r")) {
        std::array<char, 512> buf{};
        while (std::fgets(buf.data(), buf.size(), f)) found += buf.data();
        ::pclose(f);
    }
    // fc-match names the nearest font even when the wanted one is missing, so the path must
    // contain the name. Leaving out the first letter accepts either case.
    if (found.find("omfortaa") == std::string::npos || !std::filesystem::exists(found)) return {};
    return found;
}

TextCache::TextCache(Painter& painter, Diagnostics& diagnostics, std::string fontPath)
    : painter_(painter), diagnostics_(diagnostics), path_(std::move(fontPath)) {}

TextCache::~TextCache() {
    // The painter must still be alive here, so it has to outlive the cache.
    for (auto& [_, e] : entries_) painter_.destroyTexture(e.texture);
}

bool TextCache::open() {
    if (tried_) return font_ != nullptr;
    // Set before any work, so a failure is reported once and later calls return at once.
    tried_ = true;
    if (path_.empty()) path_ = findGameFont();
    if (path_.empty()) {
        diagnostics_.error(
            "render: the Comfortaa font is not installed (fonts-comfortaa); texts "
            "are not drawn");
        return false;
    }
    auto font = std::make_unique<Font>();
    engine::FileRead file = files_->read(path_, kMaxFontBytes);
    if (!file.ok()) {
        diagnostics_.error("render: cannot open font " + path_ + " (" + file.reason +
                           "); texts are not drawn");
        return false;
    }
    // The bytes must be in their final place before the face is opened, since FreeType does not
    // copy them.
    font->bytes = std::move(file.bytes);
    if (FT_Init_FreeType(&font->library) != 0) {
        // Keeps ~Font() from closing a library that never started.
        font->library = nullptr;
        diagnostics_.error("render: fonts unavailable (FreeType did not start)");
        return false;
    }
    if (FT_New_Memory_Face(font->library, reinterpret_cast<const FT_Byte*>(font->bytes.data()),
                           static_cast<FT_Long>(font->bytes.size()), 0, &font->face) != 0 ||
        !FT_IS_SCALABLE(font->face)) {
        diagnostics_.error("render: cannot open font " + path_ +
                           " (not a scalable font); texts are not drawn");
        return false;
    }
    font_ = std::move(font);
    // Stands when the H cannot be loaded or has no height above the baseline.
    capRatio_ = 0.7f;
    if (setSize(kMeasureSize) && FT_Load_Char(font_->face, 'H', FT_LOAD_DEFAULT) == 0) {
        // The bearing is the height of the top of the H over the baseline: 4480 in 26.6 is 70
        // pixels, a ratio of 0.7.
        long top = floor26(font_->face->glyph->metrics.horiBearingY);
        if (top > 0) capRatio_ = static_cast<float>(top) / kMeasureSize;
    }
    return true;
}

// Needs an open font. The line metrics in font_ belong to currentSize_ and change together with
// it.
bool TextCache::setSize(int pixelSize) {
    if (currentSize_ == pixelSize) return true;
    FT_Face face = font_->face;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    currentSize_ = pixelSize;
    FT_Fixed scale = face->size->metrics.y_scale;
    font_->ascent = static_cast<int>(ceil26(FT_MulFix(face->ascender, scale)));
    // The descender is negative below the baseline, so subtracting it adds: ascent 88 and descent
    // -22 give a height of 110.
    int descent = static_cast<int>(ceil26(FT_MulFix(face->descender, scale)));
    font_->height = font_->ascent - descent;
    font_->lineSkip = static_cast<int>(ceil26(FT_MulFix(face->height, scale)));
    return true;
}

float TextCache::capRatio() {
    return open() ? capRatio_ : 0;
}

namespace {

struct PlacedGlyph {
    FT_UInt index;
    long pen;  // 26.6, from the line's start
};

struct Line {
    std::vector<PlacedGlyph> glyphs;
    long minX = 0, maxX = 0;  // ink and advance extent in whole pixels
};

}  // namespace

// The entry returned lives in a std::map, so adding other texts does not move it; it stays valid
// until endFrame() drops it.
const TextCache::Entry* TextCache::get(const std::string& text, int pixelSize, int align) {
    if (text.empty() || pixelSize <= 0 || !open()) return nullptr;
    // Clamped before it becomes part of the key, so an align of 5 shares the entry of 2.
    Key key{text, pixelSize, std::clamp(align, 0, 2)};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        // An entry without a texture records a text that could not be drawn; it is not tried or
        // reported again while it is kept.
        return it->second.texture ? &it->second : nullptr;
    }
    Entry e;
    e.lastUsed = frame_;
    if (!setSize(pixelSize)) {
        diagnostics_.error("render: cannot size the font to " + std::to_string(pixelSize) + " px");
        entries_.emplace(std::move(key), e);
        return nullptr;
    }
    FT_Face face = font_->face;
    e.ascent = static_cast<float>(font_->ascent);
    e.lineSkip = static_cast<float>(font_->lineSkip);
    // Lines break at newlines only; each is laid out along its pen, kerned where the font says.
    std::vector<Line> lines(1);
    FT_UInt previous = 0;
    long pen = 0;
    bool kerning = FT_HAS_KERNING(face);
    for (char32_t cp : decodeUtf8(text)) {
        if (cp == '\n') {
            // The pen counts as well as the ink, so spaces at the end of a line widen it.
            lines.back().maxX = std::max(lines.back().maxX, floor26(pen));
            lines.emplace_back();
            // Kerning does not reach across a line break.
            previous = 0, pen = 0;
            continue;
        }
        if (cp == '\r' || cp == 0xfeff) continue;
        FT_UInt index = FT_Get_Char_Index(face, cp);
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) continue;
        // Index 0 is the font's missing glyph, which takes no part in kerning.
        if (kerning && previous && index) {
            FT_Vector delta;
            if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &delta) == 0)
                pen += delta.x;
        }
        previous = index;
        Line& line = lines.back();
        const FT_Glyph_Metrics& m = face->glyph->metrics;
        long left = floor26(pen) + floor26(m.horiBearingX);
        // minX starts at 0 and only falls, when ink reaches left of the line's start.
        line.minX = std::min(line.minX, left);
        line.maxX = std::max(line.maxX, left + ceil26(m.width));
        line.glyphs.push_back({index, pen});
        pen += face->glyph->advance.x;
    }
    lines.back().maxX = std::max(lines.back().maxX, floor26(pen));
    e.lines = static_cast<int>(lines.size());
    long width = 0;
    for (const Line& l : lines) width = std::max(width, l.maxX - l.minX);
    // The last line needs its full height, the others only the skip: two lines of skip 112 and
    // height 110 make 222.
    long height = static_cast<long>(e.lines - 1) * font_->lineSkip + font_->height;
    if (width > 0 && height > 0 && width <= 16384 && height <= 16384) {
        // White, the coverage in the alpha; the tint colours it when drawn.
        Image image(static_cast<int>(width), static_cast<int>(height), 0x00ffffffu);
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            // The space left beside the widest line: with width 100 and a line of 60 it is 40, so
            // centre shifts by 20 and right by 40.
            long room = width - (l.maxX - l.minX);
            // Taking minX away moves ink that starts at -2 to column 0, so it is not cut off.
            long x0 = -l.minX + (key.align == 0 ? 0 : key.align == 2 ? room : room / 2);
            long baseline = font_->ascent + static_cast<long>(i) * font_->lineSkip;
            for (const PlacedGlyph& g : l.glyphs) {
                // The face holds one glyph at a time, so each is loaded again here, at the size
                // set before layout.
                if (FT_Load_Glyph(face, g.index, FT_LOAD_DEFAULT) != 0 ||
                    FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
                    continue;
                }
                const FT_Bitmap& b = face->glyph->bitmap;
                if (b.pixel_mode != FT_PIXEL_MODE_GRAY) continue;
                long gx = x0 + floor26(g.pen) + face->glyph->bitmap_left;
                // bitmap_top counts upwards from the baseline while image rows count downwards.
                long gy = baseline - face->glyph->bitmap_top;
                for (unsigned r = 0; r < b.rows; ++r) {
                    long y = gy + static_cast<long>(r);
                    // The layout used metrics, and a rendered bitmap can reach a little past them;
                    // such pixels are clipped.
                    if (y < 0 || y >= height) continue;
                    // The pitch is the byte distance between rows and may be larger than the
                    // width.
                    const unsigned char* src = b.buffer + static_cast<ptrdiff_t>(r) * b.pitch;
                    uint32_t* dst = image.row(static_cast<int>(y));
                    for (unsigned c = 0; c < b.width; ++c) {
                        long x = gx + static_cast<long>(c);
                        if (x < 0 || x >= width || src[c] == 0) continue;
                        // Touching glyphs keep the stronger coverage, so no seam darkens.
                        uint32_t a = std::max<uint32_t>(dst[x] >> 24, src[c]);
                        dst[x] = (a << 24) | 0x00ffffffu;
                    }
                }
            }
        }
        // Read before the image is moved into the painter.
        e.width = image.width;
        e.height = image.height;
        e.texture = painter_.createTexture(std::move(image), true);
    }
    // A text of spaces has no pixels to draw.
    if (!e.texture && width > 0)
        diagnostics_.error("render: cannot draw the text \"" + text + "\"");
    auto [it, _] = entries_.emplace(std::move(key), e);
    return it->second.texture ? &it->second : nullptr;
}

void TextCache::endFrame() {
    ++frame_;
    if (entries_.size() <= kKeepAlways) return;
    std::erase_if(entries_, [&](auto& kv) {
        // A text last used in frame 0 is kept while the count is at most 120 and goes when it
        // reaches 121.
        if (frame_ - kv.second.lastUsed <= kKeepFrames) return false;
        painter_.destroyTexture(kv.second.texture);
        return true;
    });
}

}  // namespace painter
