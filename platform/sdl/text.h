// Text drawn with SDL_ttf in the game's one rounded font. Each text is rendered once per pixel
// size and kept as a texture while it is drawn; texts unused for a while are let go, so a
// score that changes every second does not pile up textures.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>

#include "platform/sdl/diagnostics.h"
#include "platform/sdl/painter.h"

namespace sdl {

/// The Comfortaa font file of the system, or an empty string when none is installed.
std::string findGameFont();

class TextCache {
public:
    /// Uses the font at `fontPath` (empty: the game font); textures are made by `painter`.
    TextCache(Painter& painter, Diagnostics& diagnostics, std::string fontPath);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Entry {
        PaintTexture* texture = nullptr;
        int width = 0, height = 0;  // texture pixels
        float ascent = 0;           // top of the texture to the first baseline
        float lineSkip = 0;         // baseline to baseline
        int lines = 1;
        uint64_t lastUsed = 0;
    };
    /// Cap height of the font per pixel of font size; 0 when no font could be opened.
    float capRatio();
    /// White text at `pixelSize`, lines aligned 0 left, 1 centre, 2 right; null for none.
    const Entry* get(const std::string& text, int pixelSize, int align);
    /// Marks the end of a frame; textures unused for about two seconds are freed.
    void endFrame();

private:
    bool open();

    Painter& painter_;
    Diagnostics& diagnostics_;
    std::string path_;
    TTF_Font* font_ = nullptr;
    bool tried_ = false;
    bool ttfStarted_ = false;
    float capRatio_ = 0;
    int currentSize_ = 0;
    uint64_t frame_ = 0;
    struct Key {
        std::string text;
        int size;
        int align;
        auto operator<=>(const Key&) const = default;
    };
    std::map<Key, Entry> entries_;
};

}  // namespace sdl
