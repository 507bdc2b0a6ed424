// UI widgets on overlay canvases with a 1080 × 1920 reference resolution, and the system that
// lays them out, routes the pointer to them, raycasts and draws them. Game code includes this
// header for every widget.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/ui_events.h"
#include "platform/engine/ui_graphics.h"
#include "platform/engine/ui_layout.h"
#include "platform/engine/ui_rect.h"
#include "platform/engine/ui_scroll.h"
#include "platform/engine/ui_widgets.h"

namespace engine {

class Engine;
struct DrawList;

/// Inactive objects, disabled components and disabled canvases are neither drawn nor hit;
/// objects queued for destruction neither. UI events do not block collider events: game code
/// asks `isPointerOverWidget` itself.
class UISystem {
public:
    explicit UISystem(Engine& engine) : engine_(engine) {}
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    /// Frame step 3: lays out, sends press, drag, release and click to widgets, then advances
    /// button colour fades and scroll views by the frame's time.
    void pointerEvents();
    /// Adds the UI layer's items in draw order: canvases by sort order, then hierarchy order
    /// (a later sibling draws on top, an object's components in their order).
    void appendDrawItems(DrawList& list);

    /// Every raycast-target graphic under the point, topmost first. The pointers stay valid
    /// until the end of the frame.
    std::vector<Graphic*> raycastAll(Vec2 screenPixelsBottomLeft);
    /// True when a raycast-target graphic lies under the pointer's current position.
    bool isPointerOverWidget();

    /// Pixels of the game screen (origin bottom left, as the input gives them; below zero in
    /// the strip under it) to canvas pixels (origin top left).
    Vec2 screenToCanvas(Vec2 screenPixelsBottomLeft) const;
    /// The canvas size for the current game screen.
    Vec2 canvasSize() const;
    /// Lays out every active layout group and moves slider fills and handles, parents first.
    void rebuildLayouts();

    /// Canvases announce themselves when they join and leave the world.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

private:
    struct Node {
        GameObject& object;
        const UIFrame& frame;
        const std::optional<Rect>& clip;
        const Canvas& canvas;
    };
    template <class F>
    void walk(F&& visit);
    template <class F>
    void walkNode(GameObject& obj, const UIFrame& parent, std::optional<Rect> clip, bool isRoot,
                  const Canvas& canvas, std::vector<const ScrollRect*>& scrolls, F& visit);
    /// The topmost raycast-target graphic's object under a canvas point, or null.
    GameObject* topObjectAt(Vec2 canvasPoint);
    std::vector<Graphic*> hitsAt(Vec2 canvasPoint);
    void updateWidgets(float dt, GameObject* hovered);

    Engine& engine_;
    std::vector<Canvas*> canvases_;

    // The gesture of the primary pointer, from press to release.
    struct Gesture {
        Ref<Component> press;  // the press handler; cleared when a drag elsewhere took over
        Ref<Component> drag;   // the drag handler candidate
        bool dragging = false;
        Vec2 pressPosition;
    };
    Gesture gesture_;
    Ref<Component> selected_;
    Vec2 lastPointer_;
};

}  // namespace engine
