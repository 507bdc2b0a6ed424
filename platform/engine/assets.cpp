/*
 * Looks up sprites and clips by name in two maps, filling an entry on its first request. A lookup
 * asks the media probe only for a picture's size or a clip's length; pixels wait until alphaMask()
 * needs them. A failed lookup is stored like a good one, so a bad name costs one probe and one log
 * line. Assets made in code or from downloaded bytes enter the same maps, where later lookups find
 * them before any file is tried.
 */
#include "platform/engine/assets.h"

#include "platform/engine/log.h"

namespace engine {

const AlphaMask* Sprite::alphaMask() const {
    if (!alpha && image) {
        auto mask = std::make_shared<AlphaMask>();
        mask->width = image->width;
        mask->height = image->height;
        mask->alpha.resize(image->rgba.size() / 4);
        // Alpha is the fourth byte of each pixel: pixel 2 is read from rgba[2 * 4 + 3], byte 11.
        for (size_t i = 0; i < mask->alpha.size(); ++i) mask->alpha[i] = image->rgba[i * 4 + 3];
        alpha = std::move(mask);
    }
    if (!alpha && source && !path.empty()) {
        auto mask = std::make_shared<AlphaMask>();
        // A file that cannot be decoded now is remembered as an empty mask, read once.
        if (!source->loadImage(path, *mask)) *mask = AlphaMask{};
        alpha = std::move(mask);
    }
    // Width 0 marks a remembered failure: the caller gets null, while the cached empty mask keeps
    // the file from being read again.
    return alpha && alpha->width > 0 ? alpha.get() : nullptr;
}

const Sprite* Assets::sprite(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.get();
    // Not yet known: load it once; a failure is remembered as a placeholder, logged once.
    auto s = std::make_unique<Sprite>();
    s->name = name;
    s->path = root_ + "/sprites/" + name + ".png";
    int w = 0, h = 0;
    if (probe_.imageSize(s->path, w, h) && w > 0 && h > 0) {
        s->width = w;
        s->height = h;
        s->source = &probe_;
    } else {
        log_.error("asset: sprite " + name + " is missing or damaged (" + s->path + ")");
        // A one-unit square that the renderers draw as a visible placeholder.
        s->width = s->height = 150;
        s->placeholder = true;
        auto solid = std::make_shared<AlphaMask>();
        // One opaque pixel stands for the whole square. With alpha already set, alphaMask() does
        // not go back to the bad path.
        solid->width = solid->height = 1;
        solid->alpha = {255};
        s->alpha = std::move(solid);
    }
    // The map holds a pointer to the sprite, so the returned address survives rehashing as the map
    // grows.
    return sprites_.emplace(name, std::move(s)).first->second.get();
}

const AudioClip* Assets::clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    auto c = std::make_unique<AudioClip>();
    c->name = name;
    c->path = root_ + "/sounds/" + name + ".ogg";
    double len = probe_.clipLength(c->path);
    if (len < 0) {
        log_.error("asset: clip " + name + " is missing or damaged (" + c->path + ")");
        c->missing = true;
    } else {
        c->length = static_cast<float>(len);
    }
    return clips_.emplace(name, std::move(c)).first->second.get();
}

// Replacing keeps the address, so sprite and clip pointers held by components stay valid.
const Sprite* Assets::addSprite(Sprite sprite) {
    // The key is taken from sprite.name before the move below gives that string away.
    auto& slot = sprites_[sprite.name];
    if (!slot) slot = std::make_unique<Sprite>();
    *slot = std::move(sprite);
    return slot.get();
}

const Sprite* Assets::spriteFromImage(const std::string& name, const std::string& bytes,
                                      std::string& error) {
    auto image = std::make_shared<Pixels>();
    if (!probe_.decodeImage(bytes, kMaxImageSide, *image, error)) return nullptr;
    // A fresh Sprite has null alpha and outline, so replacing an old one also drops its cached
    // mask and trace.
    Sprite s;
    s.name = name;
    s.width = image->width;
    s.height = image->height;
    s.image = std::move(image);
    return addSprite(std::move(s));
}

const AudioClip* Assets::addClip(AudioClip clip) {
    auto& slot = clips_[clip.name];
    if (!slot) slot = std::make_unique<AudioClip>();
    *slot = std::move(clip);
    return slot.get();
}

}  // namespace engine
