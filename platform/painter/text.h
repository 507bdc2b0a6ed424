// Text drawn with FreeType in the game's one rounded font. Each text is rendered once per pixel
// size and kept as a texture while it is drawn; texts unused for a while are let go, so a
// score that changes every second does not pile up textures.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/files.h"
#include "platform/painter/diagnostics.h"
#include "platform/painter/painter.h"

namespace painter {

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
    /// The font file is read through `files` (it must outlive the cache); by default from the
    /// local file system. Takes effect for a font not yet opened.
    void setFiles(engine::FileSource* files) { files_ = files ? files : &localFiles_; }

    struct Font;

private:
    bool open();
    bool setSize(int pixelSize);

    Painter& painter_;
    Diagnostics& diagnostics_;
    engine::LocalFiles localFiles_;
    engine::FileSource* files_ = &localFiles_;
    std::string path_;
    std::unique_ptr<Font> font_;
    bool tried_ = false;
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

}  // namespace painter
