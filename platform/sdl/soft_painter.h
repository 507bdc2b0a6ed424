// A software rasteriser for ARGB8888 surfaces: premultiplied textures, exact 1:1 copies of
// upright sprites, bilinear sampling (and so soft edges) for scaled and turned ones, Gouraud
// triangles, and opaque round lines drawn directly as capsules. Drawing is queued and run at
// flush in bands of rows on a few threads; each pixel sees the commands in order on one thread,
// so the result is the same whatever the number of threads. SDL's own software blits were an
// order of magnitude too slow for a busy frame at the reference size.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sdl/painter.h"

namespace sdl {

/// Runs numbered jobs on a fixed set of threads and the caller's.
class BandPool {
public:
    /// `threads` counts the caller; 1 runs everything on the caller.
    explicit BandPool(int threads);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;
    /// Calls `job(i)` for every i below `count`, in any order, and returns when all are done.
    void run(int count, const std::function<void(int)>& job);

private:
    void work();
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* job_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};
    size_t finished_ = 0;
    uint64_t generation_ = 0;
    bool stop_ = false;
};

class SoftPainter : public Painter {
public:
    /// Draws into `target` (ARGB8888), which must stay alive while drawing is queued;
    /// `threads` 0 picks one per core, up to eight.
    explicit SoftPainter(SDL_Surface* target, int threads = 0);
    ~SoftPainter() override;
    /// Draws into another surface from now on; the queue must have been flushed.
    void setTarget(SDL_Surface* target) { target_ = target; }

    PaintTexture* createTexture(SDL_Surface* argb, bool smooth) override;
    void destroyTexture(PaintTexture* texture) override;
    void clear(SDL_Color color) override;
    void setClip(const SDL_Rect* rect) override;
    void fillRect(const SDL_FRect& rect, SDL_Color color) override;
    void drawImage(PaintTexture* texture, const SDL_Rect& source, const engine::Affine& m,
                   SDL_Color tint) override;
    void drawTriangles(const SDL_Vertex* vertices, int count, const int* indices,
                       int indexCount) override;
    /// Draws opaque lines as capsules, row by row, without triangles.
    bool drawRoundLine(std::span<const engine::Vec2> points, float width, SDL_Color color) override;
    void flush() override;

    struct Command;

private:
    bool clipBounds(float x0, float y0, float x1, float y1, int pad, int out[4]) const;
    void runRows(int y0, int y1) const;

    SDL_Surface* target_;
    std::unique_ptr<BandPool> pool_;
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<engine::Vec2> linePoints_;
    std::vector<int> columns_;
    bool clipping_ = false;
    SDL_Rect clip_{};
};

}  // namespace sdl
