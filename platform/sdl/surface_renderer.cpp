/*
 * Draws frames into an ARGB8888 surface in memory and reads single pixels or a PNG back from it.
 * The surface, the painter on it and the canvas on the painter are built together in that order,
 * and taken down in reverse. A frame of another size replaces all three, so the font path, thread
 * count and log are kept here to be handed to the new ones.
 */
#include "platform/sdl/surface_renderer.h"

#include <cmath>

#include "platform/sdl/png_file.h"

namespace sdl {

std::unique_ptr<SurfaceRenderer> SurfaceRenderer::create(engine::Vec2 size, std::string* error,
                                                         std::string fontPath, int threads) {
    std::unique_ptr<SurfaceRenderer> r(new SurfaceRenderer());
    r->fontPath_ = std::move(fontPath);
    r->threads_ = threads;
    int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
    if (!r->make(w, h, error)) return nullptr;
    return r;
}

std::unique_ptr<headless::OffscreenRenderer> makeOffscreenRenderer(engine::Vec2 size) {
    return SurfaceRenderer::create(size);
}

SurfaceRenderer::~SurfaceRenderer() {
    release();
}

void SurfaceRenderer::release() {
    // Textures belong to the painter, so the canvas goes first.
    canvas_.reset();
    // The painter holds a bare pointer to the surface, so it must be gone before the surface is
    // freed.
    painter_.reset();
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

bool SurfaceRenderer::make(int width, int height, std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error) *error = "screen size must be positive";
        return false;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        if (error) *error = std::string("cannot make a surface to draw on: ") + SDL_GetError();
        return false;
    }
    painter_ = std::make_unique<SoftPainter>(surface_, threads_);
    canvas_ = std::make_unique<Canvas>(*painter_, fontPath_);
    canvas_->setLog(log_);
    return true;
}

void SurfaceRenderer::setLog(engine::Log* log) {
    log_ = log;
    if (canvas_) canvas_->setLog(log);
}

void SurfaceRenderer::render(const engine::DrawList& frame) {
    int w = static_cast<int>(std::lround(frame.screen.x));
    int h = static_cast<int>(std::lround(frame.screen.y));
    // Sizes are compared after rounding, so 1079.6 counts as 1080. A zero or negative size resizes
    // nothing, and the frame is drawn at the current size.
    if (w > 0 && h > 0 && (w != surface_->w || h != surface_->h)) {
        int oldW = surface_->w, oldH = surface_->h;
        release();
        std::string why;
        // The old size is tried only when the new one fails.
        if (!make(w, h, &why) && !make(oldW, oldH, &why)) return;
    }
    if (!canvas_) return;
    canvas_->draw(frame, size());
}

bool SurfaceRenderer::writePng(const std::string& path) {
    lastError_.clear();
    return writePngAtomically(surface_, path, &lastError_);
}

engine::Vec2 SurfaceRenderer::size() const {
    if (!surface_) return {};
    return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
}

Rgba SurfaceRenderer::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
    // The pitch is in bytes, hence the division by 4 to step in whole pixels. A value of
    // 0xFF102030 gives r 0x10, g 0x20, b 0x30 and a 0xFF.
    Uint32 p = static_cast<const Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
    return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
            static_cast<uint8_t>(p >> 24)};
}

}  // namespace sdl
