// Draws an engine draw list through a painter: the window and the headless screenshots both
// draw through here, so what a test looks at is what a player sees.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/render.h"
#include "platform/painter/damage.h"
#include "platform/painter/diagnostics.h"
#include "platform/painter/geometry.h"
#include "platform/painter/layer_cache.h"
#include "platform/painter/painter.h"
#include "platform/painter/text.h"
#include "platform/painter/textures.h"

namespace painter {

class Canvas {
public:
    /// Draws with `painter`, which must outlive the canvas; `fontPath` empty uses Comfortaa.
    explicit Canvas(Painter& painter, std::string fontPath = {});
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    /// Sends unreadable sprites and font trouble to `log`, once each (nullptr: standard error).
    void setLog(engine::Log* log) { diagnostics_.setLog(log); }
    /// Sprite and font files are read through `files` (nullptr: the local file system), which
    /// must outlive the canvas.
    void setFiles(engine::FileSource* files) {
        textures_.setFiles(files);
        texts_.setFiles(files);
    }
    /// Clears to the list's background and draws its items on a target of `target` pixels;
    /// the painter is flushed, so the pixels are there when it returns.
    void draw(const engine::DrawList& list, engine::Vec2 target);
    /// Bytes held in sprite textures now (text is not counted).
    size_t textureBytes() const { return textures_.bytes(); }

    /// The parts of a `target`-sized frame of `list` that differ from the last list given here
    /// or to `drawChanges` (the whole target for the first), as a few rectangles; none when
    /// nothing changed. `draw` is not counted: it may draw anything.
    std::vector<Rect> changes(const engine::DrawList& list, engine::Vec2 target);
    /// Draws only `changes(list, target)` over the last frame drawn here, clipped to them, and
    /// returns them: the target then holds the very pixels `draw` would have given.
    std::vector<Rect> drawChanges(const engine::DrawList& list, engine::Vec2 target);
    /// The target lost its pixels: the next `drawChanges` draws it whole.
    void invalidate() { damage_.invalidate(); }
    /// Finished strokes drawn once onto a layer and copied (layer_cache.h), where the painter
    /// keeps layers; off, every item is drawn every frame (the same pixels, for comparing).
    void setLayers(bool on) { layersOn_ = on; }

private:
    using LayerMaps = std::array<engine::Affine, 3>;
    /// Gives the texture cache the scale `target` shows the art at; true when it changed.
    bool useBase(const engine::DrawList& list, engine::Vec2 target);
    static LayerMaps layerMaps(const engine::DrawList& list, engine::Vec2 target);
    void drawItem(const engine::DrawItem& item, const engine::Affine& toTarget);
    /// Items [from, to) that reach `within`; with `keptLines`, not the lines whose clip keeps
    /// them off it (the strokes a layer holds, drawn around it).
    void drawItems(const engine::DrawList& list, size_t from, size_t to, const LayerMaps& maps,
                   const Rect& within, bool keptLines = false);
    /// The list's first `count` items where they reach `within` outside the layer's area.
    void drawAroundLayer(const engine::DrawList& list, size_t count, const LayerMaps& maps,
                         const Rect& within);
    /// Where a line may draw: its clip when it has one, else its box.
    Rect lineReach(const engine::DrawItem& item, const engine::Affine& toTarget);
    /// Brings the layer up to date for `list`; the items it holds (the list's first), 0 for
    /// none. The painter draws into the target again after it, unclipped.
    size_t useLayer(const engine::DrawList& list, engine::Vec2 target, const LayerMaps& maps);
    /// The target pixels an item may change, inside its clip.
    Rect box(const engine::DrawItem& item, const engine::Affine& toTarget);
    /// The item's clip on the target; false when it clips everything away.
    static bool clipOnTarget(const engine::DrawItem& item, const engine::Affine& toTarget,
                             Rect& out);
    void setClip(const engine::DrawItem& item, const engine::Affine& toTarget, bool& visible);
    /// Where a text item's texture goes, in the local units of `toTarget * item.transform`;
    /// nullptr when it draws nothing.
    const TextCache::Entry* placeText(const engine::DrawItem& item, const engine::Affine& m,
                                      engine::Vec2& topLeft, engine::Vec2& bottomRight);
    void finish();
    void drawSprite(const engine::DrawItem& item, const engine::Affine& toTarget);
    void drawRect(const engine::DrawItem& item, const engine::Affine& toTarget);
    void drawLine(const engine::DrawItem& item, const engine::Affine& toTarget);
    void drawText(const engine::DrawItem& item, const engine::Affine& toTarget);
    /// Target pixels a picture pixel where a picture of `pictureSize` pixels fills the local
    /// rectangle from `topLeft` to `bottomRight` through `m` (the larger of the two directions);
    /// 1 when its size is not known.
    static float pictureScale(const engine::Affine& m, engine::Vec2 topLeft,
                              engine::Vec2 bottomRight, engine::Vec2 pictureSize);
    /// `m` (texels of `source` to the target) at exactly one texel a pixel where it is upright
    /// and within half a pixel of that each way.
    static engine::Affine snapped(const engine::Affine& m, const Rect& source);
    /// The part `uv` (normalised, origin top left) of a texture on the local rectangle from
    /// `topLeft` to `bottomRight` (as seen on the texture), through `m`.
    void drawQuad(PaintTexture* texture, const engine::Affine& m, engine::Vec2 topLeft,
                  engine::Vec2 bottomRight, bool flipX, bool flipY, engine::Color color,
                  const engine::Rect& uv = {0, 0, 1, 1});

    Painter& painter_;
    Diagnostics diagnostics_;
    TextureCache textures_;
    TextCache texts_;
    Mesh mesh_;
    DamageTracker damage_;
    LayerCache layers_;
    bool layersOn_ = true;
    /// A new texture scale is taken once the target has shown it for this many frames.
    static constexpr int kBaseHeldFrames = 15;
    float pendingBase_ = 0;
    int heldFrames_ = 0;
    std::vector<Rect> boxes_;
    const Rect* area_ = nullptr;  // drawChanges: the rectangle being drawn, which clips all
    bool clipping_ = false;
    Rect clip_{};
};

}  // namespace painter
