// The software drawing path into an image in memory: the headless backend's offscreen renderer,
// for screenshots, tests and benchmarks. It needs no display and no windowing library.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/headless/headless.h"
#include "platform/painter/canvas.h"
#include "platform/painter/soft_painter.h"

namespace painter {

/// One pixel as read back, 0-255 per channel.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
};

class SurfaceRenderer : public headless::OffscreenRenderer {
public:
    /// A renderer drawing frames of `size` pixels; nullptr with the reason in `error` when the
    /// size is not a size. `fontPath` empty uses the system's Comfortaa; `threads` 0 draws on
    /// one thread per core (up to eight).
    static std::unique_ptr<SurfaceRenderer> create(engine::Vec2 size = {1080, 1920},
                                                   std::string* error = nullptr,
                                                   std::string fontPath = {}, int threads = 0);
    ~SurfaceRenderer() override;
    SurfaceRenderer(const SurfaceRenderer&) = delete;
    SurfaceRenderer& operator=(const SurfaceRenderer&) = delete;

    /// Draws the frame; a frame of another screen size resizes the image first.
    void render(const engine::DrawList& frame) override;
    /// Writes the last frame as a PNG, atomically; false when it cannot (the engine logs it).
    bool writePng(const std::string& path) override;
    /// Why the last writePng failed.
    const std::string& lastError() const { return lastError_; }

    /// Sends drawing errors to the engine's log (nullptr: standard error).
    void setLog(engine::Log* log);
    /// Reads sprite and font files through `files` (nullptr: the local file system), which must
    /// outlive the renderer: the backend's, so the headless game reads what the window would.
    void setFiles(engine::FileSource* files);
    engine::Vec2 size() const;
    /// Bytes held in sprite textures now, kept within `TextureCache::kBudgetBytes`.
    size_t textureBytes() const { return canvas_ ? canvas_->textureBytes() : 0; }
    /// The pixel at (x, y) from the top left of the last frame; transparent outside.
    Rgba pixel(int x, int y) const;
    /// Finished strokes drawn once and copied (on by default); off, every item is drawn every
    /// frame, to the same pixels.
    void setLayers(bool on);
    /// The painter drawing the frames, until the next render of another size.
    SoftPainter& painter() { return *painter_; }
    /// The image drawn into (ARGB8888), valid until the next render of another size.
    const Image& image() const { return image_; }

private:
    SurfaceRenderer() = default;
    bool make(int width, int height, std::string* error);
    void release();

    Image image_;
    std::unique_ptr<SoftPainter> painter_;
    std::unique_ptr<Canvas> canvas_;
    int threads_ = 0;
    bool layers_ = true;
    engine::Log* log_ = nullptr;
    engine::FileSource* files_ = nullptr;
    std::string fontPath_;
    std::string lastError_;
};

}  // namespace painter
