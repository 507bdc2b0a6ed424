/*
 * Finds the font and turns texts into cached white textures. The font is opened on the first call
 * that needs it, and that result stands for the life of the cache. A lookup that misses renders
 * the text with SDL_ttf, hands the surface to the painter and stores the entry; endFrame advances
 * the frame counter that entries are aged by. The painter must outlive the cache, whose destructor
 * gives the textures back to it.
 */
#include "platform/sdl/text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>

namespace sdl {

namespace {

constexpr int kMeasureSize = 100;
constexpr uint64_t kKeepFrames = 120;
// With this many entries or fewer, endFrame evicts nothing, however old they are.
constexpr size_t kKeepAlways = 64;

}  // namespace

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
    // fc-match names its nearest font even when the wanted one is absent, so the answer is
    // checked; leaving out the first letter accepts either case.
    if (found.find("omfortaa") == std::string::npos || !std::filesystem::exists(found)) return {};
    return found;
}

TextCache::TextCache(Painter& painter, Diagnostics& diagnostics, std::string fontPath)
    : painter_(painter), diagnostics_(diagnostics), path_(std::move(fontPath)) {}

TextCache::~TextCache() {
    for (auto& [_, e] : entries_) painter_.destroyTexture(e.texture);
    if (font_) TTF_CloseFont(font_);
    if (ttfStarted_) TTF_Quit();
}

bool TextCache::open() {
    // A failed attempt is not repeated, so its error is reported once.
    if (tried_) return font_ != nullptr;
    tried_ = true;
    if (TTF_Init() != 0) {
        diagnostics_.error(std::string("render: fonts unavailable (") + TTF_GetError() + ")");
        return false;
    }
    ttfStarted_ = true;
    if (path_.empty()) path_ = findGameFont();
    if (path_.empty()) {
        diagnostics_.error(
            "render: the Comfortaa font is not installed (fonts-comfortaa); texts "
            "are not drawn");
        return false;
    }
    font_ = TTF_OpenFont(path_.c_str(), kMeasureSize);
    if (!font_) {
        diagnostics_.error("render: cannot open font " + path_ + " (" + TTF_GetError() +
                           "); texts are not drawn");
        return false;
    }
    currentSize_ = kMeasureSize;
    int minx, maxx, miny, maxy, advance;
    // The top of an H above the baseline is the cap height: 70 at size 100 gives 0.7.
    if (TTF_GlyphMetrics32(font_, 'H', &minx, &maxx, &miny, &maxy, &advance) == 0 && maxy > 0) {
        capRatio_ = static_cast<float>(maxy) / kMeasureSize;
    } else {
        capRatio_ = 0.7f;
    }
    return true;
}

float TextCache::capRatio() {
    return open() ? capRatio_ : 0;
}

const TextCache::Entry* TextCache::get(const std::string& text, int pixelSize, int align) {
    if (text.empty() || pixelSize <= 0 || !open()) return nullptr;
    Key key{text, pixelSize, std::clamp(align, 0, 2)};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        // An entry without a texture records a failed rendering, which is neither retried nor
        // reported again while the entry stays.
        return it->second.texture ? &it->second : nullptr;
    }
    // The one font object is shared by all sizes, so it is resized only when the size differs from
    // the last.
    if (currentSize_ != pixelSize) {
        TTF_SetFontSize(font_, pixelSize);
        currentSize_ = pixelSize;
    }
    TTF_SetFontWrappedAlign(font_, key.align);
    Entry e;
    e.lastUsed = frame_;
    e.ascent = static_cast<float>(TTF_FontAscent(font_));
    e.lineSkip = static_cast<float>(TTF_FontLineSkip(font_));
    e.lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    // Wrapping at width 0 breaks at newlines only.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font_, text.c_str(), {255, 255, 255, 255}, 0);
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = converted;
    }
    if (s) {
        e.texture = painter_.createTexture(s, true);
        e.width = s->w;
        e.height = s->h;
        SDL_FreeSurface(s);
    }
    if (!e.texture) {
        diagnostics_.error("render: cannot draw the text \"" + text + "\" (" + TTF_GetError() +
                           ")");
    }
    // Map nodes do not move, so the returned pointer survives later insertions, until endFrame
    // evicts the entry.
    auto [it, _] = entries_.emplace(std::move(key), e);
    return it->second.texture ? &it->second : nullptr;
}

void TextCache::endFrame() {
    ++frame_;
    if (entries_.size() <= kKeepAlways) return;
    std::erase_if(entries_, [&](auto& kv) {
        // An entry last used at frame 10 is kept when the counter reaches 130 and dropped at 131.
        if (frame_ - kv.second.lastUsed <= kKeepFrames) return false;
        painter_.destroyTexture(kv.second.texture);
        return true;
    });
}

}  // namespace sdl
