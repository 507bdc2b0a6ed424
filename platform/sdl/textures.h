// Sprite textures by file, loaded once per renderer. A file that cannot be read draws as a
// magenta and white checker, reported once; a sprite made in code draws its alpha in white.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/assets.h"
#include "platform/sdl/diagnostics.h"
#include "platform/sdl/painter.h"

namespace sdl {

class TextureCache {
public:
    /// Textures are made by `painter`, which must outlive the cache.
    TextureCache(Painter& painter, Diagnostics& diagnostics);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Entry {
        PaintTexture* texture = nullptr;
        bool placeholder = false;  // drawn untinted, so it stays visible whatever the tint
    };
    /// The texture to draw `sprite` with; never empty.
    Entry get(const engine::Sprite& sprite);

private:
    PaintTexture* placeholder();
    Entry load(const engine::Sprite& sprite);
    Entry fromAlpha(const engine::Sprite& sprite);

    Painter& painter_;
    Diagnostics& diagnostics_;
    PaintTexture* placeholder_ = nullptr;
    PaintTexture* white_ = nullptr;
    std::unordered_map<std::string, Entry> byPath_;
    // Held so a replaced mask's address is not reused for another while its texture lives.
    struct Generated {
        std::shared_ptr<const engine::AlphaMask> mask;
        Entry entry;
    };
    std::unordered_map<const engine::AlphaMask*, Generated> byMask_;
};

}  // namespace sdl
