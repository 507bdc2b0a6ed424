// Screen data assets by name: sprites and audio clips. Sprites know their pixel size, pixels per
// unit and pivot, and (on demand) their alpha, from which polygon colliders are traced. Clips
// know their length. A missing asset is a placeholder (a sprite) or silent (a clip), with one
// error line; assets are never freed while the engine runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

class Log;

/// Alpha channel of a sprite, one byte a pixel, rows from the top.
struct AlphaMask {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
    uint8_t at(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
};

/// Decoded pixels, four bytes a pixel (red, green, blue, straight alpha), rows from the top.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

class MediaProbe;
struct TracedOutline;

struct Sprite {
    std::string name;
    int width = 0, height = 0;  // pixels
    float pixelsPerUnit = 150;
    Vec2 pivot{0.5f, 0.5f};    // normalised, from the bottom left
    bool placeholder = false;  // the file was missing or damaged
    std::string path;          // file the backend draws from; empty for generated sprites
    /// The pixels of a sprite made from downloaded bytes, drawn instead of a file. A sprite
    /// replaced by name gets a new image, so no renderer keeps drawing the old one.
    std::shared_ptr<const Pixels> image;
    /// The alpha of a sprite made in code; for a file it is read on first use (`alphaMask`),
    /// since only collider tracing needs it and a screen may hold many large pictures.
    mutable std::shared_ptr<const AlphaMask> alpha;
    /// Reads `path` for `alphaMask`; null for sprites made in code.
    MediaProbe* source = nullptr;
    /// The outline last traced from the alpha (`traceSprite`), so that a screen loaded again
    /// does not trace its pictures again. It lives as long as the sprite, that is the engine.
    mutable std::shared_ptr<const TracedOutline> outline;

    /// The alpha channel, read from the file (or taken from `image`) the first time it is asked
    /// for; null when there is none (a damaged file, a sprite made in code without one).
    const AlphaMask* alphaMask() const;
    /// Size in world units.
    Vec2 size() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
    /// Local-space bounds around the pivot, in world units.
    Rect localBounds() const {
        Vec2 s = size();
        return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    }
};

struct AudioClip {
    std::string name;
    float length = 0;  // seconds
    std::string path;
    bool missing = false;
};

/// Decodes what the engine needs of media files; implemented by the backend.
class MediaProbe {
public:
    virtual ~MediaProbe() = default;
    /// Size and alpha of a PNG; false when it is missing or damaged.
    virtual bool loadImage(const std::string& path, AlphaMask& out) = 0;
    /// Size of a PNG from its header, without decoding it; false when it is not a PNG.
    virtual bool imageSize(const std::string& path, int& width, int& height) = 0;
    /// Length of an OGG clip in seconds; negative when missing or damaged.
    virtual double clipLength(const std::string& path) = 0;
    /// Decodes image bytes held in memory (PNG, and JPEG where the backend reads it); false,
    /// with the reason in `error`, for bytes that are no such image or a side over `maxSide`,
    /// which is checked before anything is decoded.
    virtual bool decodeImage(const std::string& bytes, int maxSide, Pixels& out,
                             std::string& error) = 0;
};

class Assets {
public:
    Assets(Log& log, MediaProbe& probe, std::string root) : log_(log), probe_(probe), root_(root) {}

    const std::string& root() const { return root_; }
    /// The sprite "group/name" from <root>/sprites/group/name.png. Never null.
    const Sprite* sprite(const std::string& name);
    /// The clip "group/name" from <root>/sounds/group/name.ogg. Never null.
    const AudioClip* clip(const std::string& name);
    /// A sprite made in code (tests, generated shapes); replaces one of the same name in place.
    const Sprite* addSprite(Sprite sprite);
    const AudioClip* addClip(AudioClip clip);
    /// A sprite of downloaded image bytes (pivot in the middle, 150 pixels a unit); replaces one
    /// of the same name in place. Null, with the reason in `error` and the old sprite kept, when
    /// the bytes are no image the backend decodes or a side is over `kMaxImageSide`.
    const Sprite* spriteFromImage(const std::string& name, const std::string& bytes,
                                  std::string& error);
    static constexpr int kMaxImageSide = 2048;
    bool hasSprite(const std::string& name) const { return sprites_.count(name) != 0; }

private:
    Log& log_;
    MediaProbe& probe_;
    std::string root_;
    std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips_;
};

}  // namespace engine
