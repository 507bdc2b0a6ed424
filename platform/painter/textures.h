// Sprite textures by file or by downloaded image, made once per renderer and kept within a memory
// budget: whenever a new texture takes the cache over it, the textures drawn least recently go
// first (never one drawn in the frame under way), and an image's textures go at the end of the
// first frame in which no sprite holds the image any more. A picture is drawn from a texture made
// at the scale the target shows art at its own size (the base), or at a half, a quarter or an
// eighth of that, the smallest that still has a texel for every pixel it is drawn on, or else at
// its own size: the draw decides, so the same draw always reads the same texels. A file that cannot
// be read draws as a magenta and white checker, reported once; a sprite made in code draws its
// alpha in white.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/assets.h"
#include "platform/engine/files.h"
#include "platform/painter/diagnostics.h"
#include "platform/painter/painter.h"

namespace painter {

/// `image` (straight alpha) made `factor` times smaller each way: each texel is the average of
/// the block it stands for, its colour weighted by alpha so that clear pixels lend it none; the
/// blocks cut by the right and bottom edges average the pixels they have.
Image shrunk(const Image& image, int factor);

/// `image` (straight alpha) made `width` × `height` (no larger than it): each texel is the
/// average of the area it stands for, the pixels cut by that area's edges in the share they lie
/// inside, its colour weighted by alpha as `shrunk` does.
Image resampled(const Image& image, int width, int height);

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
    /// The texture to draw `sprite` with where it shows `scale` target pixels a picture pixel
    /// (the larger of its two directions); never empty. Valid until the end of this frame.
    Entry get(const engine::Sprite& sprite, float scale = 1);
    /// The scale the target shows the art at when drawn at its own size (its size over the
    /// reference's, 1 at most) from now on: pictures are made at that scale, a half, a quarter
    /// and an eighth of it, so that art at its own size is copied. The textures made for
    /// another scale go (not those at the pictures' own size, nor masks).
    void setBase(float base);
    float base() const { return base_; }
    /// The scale of the texture a picture drawn at `scale` is drawn from: the smallest of the
    /// picture's own, the base's and its halves that still gives a texel a pixel or more.
    float textureScale(float scale) const { return levelScale(levelFor(scale)); }
    /// Sprite files are read through `files` from now on (it must outlive the cache); by default
    /// from the local file system.
    void setFiles(engine::FileSource* files) { files_ = files ? files : &localFiles_; }
    /// Call once the frame is drawn: frees what is over the budget.
    void endFrame();
    /// Bytes of file and image textures held now.
    size_t bytes() const { return bytes_; }
    /// Within resident memory of 60 MiB on any screen, beside the frame (8 MiB at 1080 × 1920)
    /// and the program; the largest screen draws about 30 MiB of textures (a colouring page on
    /// its backdrop).
    static constexpr size_t kBudgetBytes = 32u << 20;

private:
    /// The picture's own size, then the base scale and its half, quarter and eighth; at a base of
    /// 1, a half down to a sixteenth.
    static constexpr int kLevels = 5;
    int levelFor(float scale) const;
    float levelScale(int level) const;
    PaintTexture* placeholder();
    /// A smooth texture of `image`, made at `scale`.
    PaintTexture* make(Image image, float scale);
    void dropAll();
    /// Forgets the pictures that have no texture left.
    void forgetEmpty();
    Entry load(const engine::Sprite& sprite, float scale);
    Entry fromImage(const engine::Sprite& sprite, int level);
    Entry fromAlpha(const engine::Sprite& sprite);

    Painter& painter_;
    Diagnostics& diagnostics_;
    engine::LocalFiles localFiles_;
    engine::FileSource* files_ = &localFiles_;
    PaintTexture* placeholder_ = nullptr;
    PaintTexture* white_ = nullptr;
    struct Cached {
        Entry entry;
        size_t bytes = 0;
        uint64_t lastFrame = 0;
    };
    void drop(const Cached& c);
    /// Frees the least recently drawn textures until the cache is within its budget or only
    /// textures drawn in this frame are left.
    void evictOverBudget();
    /// A picture's textures by level; a level not made has no texture.
    using Levels = std::array<Cached, kLevels>;
    /// The texture `levels` hold for `level` (drawn in this frame from now), or the placeholder
    /// of a picture that could not be drawn at another; nullptr when it is to be made.
    const Entry* held(Levels& levels, int level);
    /// Keeps `e` in `slot` as made in this frame, and makes room for it at once.
    Entry keep(Cached& slot, Entry e);
    std::unordered_map<std::string, Levels> byPath_;
    // Holding the image keeps its address from being reused for another while its textures live.
    struct FromImage {
        std::shared_ptr<const engine::Pixels> image;
        Levels levels;
    };
    std::unordered_map<const engine::Pixels*, FromImage> byImage_;
    size_t bytes_ = 0;
    float base_ = 1;
    uint64_t frame_ = 1;
    bool made_ = false, freed_ = false;  // in the frame under way
    // Held so a replaced mask's address is not reused for another while its texture lives.
    struct Generated {
        std::shared_ptr<const engine::AlphaMask> mask;
        Entry entry;
    };
    std::unordered_map<const engine::AlphaMask*, Generated> byMask_;
};

}  // namespace painter
