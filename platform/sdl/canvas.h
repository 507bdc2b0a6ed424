// Draws an engine draw list with an SDL renderer. The window and the headless screenshots both
// draw through here, so what a test looks at is what a player sees.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/engine/render.h"
#include "platform/sdl/diagnostics.h"
#include "platform/sdl/geometry.h"
#include "platform/sdl/text.h"
#include "platform/sdl/textures.h"

namespace sdl {

class Canvas {
  public:
    /// Draws with `renderer`, which must outlive the canvas; `fontPath` empty uses Comfortaa.
    explicit Canvas(SDL_Renderer* renderer, std::string fontPath = {});
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    /// Sends unreadable sprites and font trouble to `log`, once each (nullptr: standard error).
    void setLog(engine::Log* log) { diagnostics_.setLog(log); }
    /// Clears to the list's background and draws its items on a target of `target` pixels. The
    /// commands are queued on the renderer; flush or present it to see them.
    void draw(const engine::DrawList& list, engine::Vec2 target);

  private:
    void setClip(const engine::DrawItem& item, const engine::Affine& toTarget, bool& visible);
    void drawSprite(const engine::DrawItem& item, const engine::Affine& toTarget);
    void drawRect(const engine::DrawItem& item, const engine::Affine& toTarget);
    void drawLine(const engine::DrawItem& item, const engine::Affine& toTarget);
    void drawText(const engine::DrawItem& item, const engine::Affine& toTarget);
    /// The local rectangle from `topLeft` to `bottomRight` (as seen on the texture) through `m`.
    void drawQuad(SDL_Texture* texture, const engine::Affine& m, engine::Vec2 topLeft,
                  engine::Vec2 bottomRight, bool flipX, bool flipY, engine::Color color);

    SDL_Renderer* renderer_;
    Diagnostics diagnostics_;
    TextureCache textures_;
    TextCache texts_;
    Mesh mesh_;
    bool clipping_ = false;
    SDL_Rect clip_{};
};

}  // namespace sdl
