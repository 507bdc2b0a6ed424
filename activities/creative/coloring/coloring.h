// The colouring book: twelve pages of regions that a tap tints with the chosen colour, or free-hand
// strokes of adjustable width with a white eraser, page turns, a reset and a saved picture of the
// screen. Page, colour and mode live in the shared game state, so they outlast the reloads of the
// screen that every page turn, mode switch and reset performs.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "platform/engine/routine.h"
#include "platform/engine/world.h"

namespace engine {
class Button;
class Canvas;
class Slider;
}  // namespace engine

namespace activities {

class mermaidColoringScript : public engine::Script<mermaidColoringScript> {
public:
    /// The scene that every page turn, mode switch and reset reloads.
    static constexpr const char* kScene = "ColoringMermaid";
    /// The picture the save button writes into the user's data folder.
    static constexpr const char* kSaveFile = "SomeLevel.png";

    bool isTapEraser = false;
    std::vector<engine::Color> colorList;
    engine::Color curColor;
    int colorCount = 0;
    bool isFloodFill = false;
    /// One per page: the page's own renderer; its children are the regions, each a sprite
    /// renderer with a polygon collider.
    std::vector<engine::Ref<engine::SpriteRenderer>> colorImagesMain;
    int whichPage = 0;
    float brush_width = 0.1f;
    /// One per page: the frame sprite and the place where the frame is shown.
    std::vector<engine::Ref<engine::SpriteRenderer>> borderSprite;
    const engine::Sprite* sprtBorder = nullptr;
    engine::Ref<engine::Camera> m_camera;
    /// Copied once per stroke; it must carry a line renderer.
    engine::Template brush;
    engine::Ref<engine::LineRenderer> currentLineRenderer;
    engine::Vec2 lastPos;
    bool btnSizeSelected = false;
    engine::Ref<engine::Slider> mySlider;
    std::vector<engine::Ref<engine::Button>> colorBtn;

    void start() override;
    void update() override;

    // What the screen's buttons and slider call.
    void paint(int colorCode);
    void switchToFloodFill();
    void switchToDrawing();
    void eraseBtn();
    void brushSizeBtn();
    void SetBrushWidth(float new_width);
    void showNext();
    void showPrev();
    void resetBtn();
    void saveBtn();
    /// Hides every page, then shows the current one.
    void ResetRect();

private:
    void Drawing();
    void CreateBrush();
    void PointToMousePos();
    void AddAPoint(engine::Vec2 point);
    void ShowColorImg();
    void refreshScene();
    engine::Routine CaptureScreen();

    /// The pointer's world position through `m_camera`.
    engine::Vec2 pointerWorld() const;
    void setCanvasesEnabled(bool on);

    engine::Ref<engine::Canvas> uiBtnsCanvas_, paletteCanvas_, backBarCanvas_;
    engine::Ref<engine::Button> btnNext_, btnPrev_;
    engine::Ref<engine::SpriteRenderer> border_;
};

/// The colour as the game's logs write it: "RGBA(1.000, 0.000, 0.000, 1.000)".
std::string colorText(engine::Color c);

}  // namespace activities
