/*
 * Keeps one image in memory together with the painter that draws into it and the canvas that turns
 * draw lists into painter calls. The three are built together for one size and torn down together,
 * so a frame of another size replaces them all. Log, layers and files are remembered here as well
 * as passed on, because each new canvas has to be given them again. PNG writing and pixel reads
 * use whatever the last render left in the image.
 */
#include "platform/painter/surface_renderer.h"

#include <cmath>

#include "platform/painter/png.h"

namespace painter {

std::unique_ptr<SurfaceRenderer> SurfaceRenderer::create(engine::Vec2 size, std::string* error,
                                                         std::string fontPath, int threads) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<SurfaceRenderer> r(new SurfaceRenderer());
    r->fontPath_ = std::move(fontPath);
    r->threads_ = threads;
    int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
    if (!r->make(w, h, error)) return nullptr;
    return r;
}

SurfaceRenderer::~SurfaceRenderer() {
    release();
}

void SurfaceRenderer::release() {
    // Textures belong to the painter, so the canvas goes first.
    canvas_.reset();
    painter_.reset();
    image_ = {};
}

// Expects nothing built yet, or release() called before. The painter keeps the address of image_,
// and the canvas is given the painter, which fixes the order of the three steps.
bool SurfaceRenderer::make(int width, int height, std::string* error) {
    // Far past any screen; a size from a damaged setting must not ask for gigabytes.
    constexpr int kMaxSide = 16384;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        if (error) *error = "screen size must be positive and at most 16384 pixels a side";
        return false;
    }
    image_ = Image(width, height);
    painter_ = std::make_unique<SoftPainter>(&image_, threads_);
    canvas_ = std::make_unique<Canvas>(*painter_, fontPath_);
    canvas_->setLayers(layers_);
    canvas_->setLog(log_);
    canvas_->setFiles(files_);
    return true;
}

void SurfaceRenderer::setLog(engine::Log* log) {
    log_ = log;
    if (canvas_) canvas_->setLog(log);
}

void SurfaceRenderer::setLayers(bool on) {
    layers_ = on;
    if (canvas_) canvas_->setLayers(on);
}

void SurfaceRenderer::setFiles(engine::FileSource* files) {
    files_ = files;
    if (canvas_) canvas_->setFiles(files);
}

void SurfaceRenderer::render(const engine::DrawList& frame) {
    int w = static_cast<int>(std::lround(frame.screen.x));
    int h = static_cast<int>(std::lround(frame.screen.y));
    // A frame with a zero or negative side does not resize; it is drawn at the present size.
    if (w > 0 && h > 0 && (w != image_.width || h != image_.height)) {
        // release() empties image_, so the old size is noted first. If the new one is refused, say
        // 20000 wide, the old size is rebuilt and the frame is drawn at that.
        int oldW = image_.width, oldH = image_.height;
        release();
        std::string why;
        if (!make(w, h, &why) && !make(oldW, oldH, &why)) return;
    }
    if (!canvas_) return;
    canvas_->draw(frame, size());
}

bool SurfaceRenderer::writePng(const std::string& path) {
    // Cleared first, so an earlier failure's reason does not linger after a success.
    lastError_.clear();
    return writePngAtomically(image_, path, &lastError_, painter_ ? &painter_->bands() : nullptr);
}

engine::Vec2 SurfaceRenderer::size() const {
    return {static_cast<float>(image_.width), static_cast<float>(image_.height)};
}

Rgba SurfaceRenderer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return {};
    uint32_t p = image_.at(x, y);
    // Unpacks ARGB: 0x80ff0040 gives r 255, g 0, b 64, a 128.
    return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
            static_cast<uint8_t>(p >> 24)};
}

}  // namespace painter
