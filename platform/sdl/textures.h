// Sprite textures by file, loaded once per renderer. A file that cannot be read draws as a
// magenta and white checker, reported once; a sprite made in code draws its alpha in white.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/assets.h"
#include "platform/sdl/diagnostics.h"

namespace sdl {

class TextureCache {
  public:
    /// Textures are made on `renderer`, which must outlive the cache.
    TextureCache(SDL_Renderer* renderer, Diagnostics& diagnostics);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Entry {
        SDL_Texture* texture = nullptr;
        bool placeholder = false;  // drawn untinted, so it stays visible whatever the tint
    };
    /// The texture to draw `sprite` with; never empty.
    Entry get(const engine::Sprite& sprite);

  private:
    SDL_Texture* placeholder();
    SDL_Texture* fromSurface(SDL_Surface* surface);
    Entry load(const engine::Sprite& sprite);
    Entry fromAlpha(const engine::Sprite& sprite);

    SDL_Renderer* renderer_;
    Diagnostics& diagnostics_;
    SDL_Texture* placeholder_ = nullptr;
    SDL_Texture* white_ = nullptr;
    std::unordered_map<std::string, Entry> byPath_;
    // Held so a replaced mask's address is not reused for another while its texture lives.
    struct Generated {
        std::shared_ptr<const engine::AlphaMask> mask;
        Entry entry;
    };
    std::unordered_map<const engine::AlphaMask*, Generated> byMask_;
};

}  // namespace sdl
