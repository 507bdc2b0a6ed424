// The software drawing path on a surface in memory: the headless backend's offscreen renderer,
// for screenshots, tests and benchmarks. It needs no display and no video subsystem.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/headless/headless.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/soft_painter.h"

namespace sdl {

/// One pixel as read back, 0-255 per channel.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
};

class SurfaceRenderer : public headless::OffscreenRenderer {
public:
    /// A renderer drawing frames of `size` pixels; nullptr with the reason in `error` when the
    /// surface cannot be made. `fontPath` empty uses the system's Comfortaa; `threads` 0 draws
    /// on one thread per core (up to eight).
    static std::unique_ptr<SurfaceRenderer> create(engine::Vec2 size = {1080, 1920},
                                                   std::string* error = nullptr,
                                                   std::string fontPath = {}, int threads = 0);
    ~SurfaceRenderer() override;
    SurfaceRenderer(const SurfaceRenderer&) = delete;
    SurfaceRenderer& operator=(const SurfaceRenderer&) = delete;

    /// Draws the frame; a frame of another screen size resizes the surface first.
    void render(const engine::DrawList& frame) override;
    /// Writes the last frame as a PNG, atomically; false when it cannot (the engine logs it).
    bool writePng(const std::string& path) override;
    /// Why the last writePng failed.
    const std::string& lastError() const { return lastError_; }

    /// Sends drawing errors to the engine's log (nullptr: standard error).
    void setLog(engine::Log* log);
    engine::Vec2 size() const;
    /// The pixel at (x, y) from the top left of the last frame; transparent outside.
    Rgba pixel(int x, int y) const;
    /// The surface drawn into (ARGB8888), valid until the next render of another size.
    SDL_Surface* surface() const { return surface_; }

private:
    SurfaceRenderer() = default;
    bool make(int width, int height, std::string* error);
    void release();

    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<SoftPainter> painter_;
    std::unique_ptr<Canvas> canvas_;
    int threads_ = 0;
    engine::Log* log_ = nullptr;
    std::string fontPath_;
    std::string lastError_;
};

/// The headless backend's offscreen renderer at `size` pixels; nullptr when it cannot be made.
std::unique_ptr<headless::OffscreenRenderer> makeOffscreenRenderer(engine::Vec2 size);

}  // namespace sdl
