/*
 * Runs a colouring page. At the start it takes page, colour and mode from DataManager, fills the
 * palette and shows one page; after that each frame either tints the region under the pointer or
 * grows a line stroke, as isFloodFill says. Page turns and mode switches do not rebuild anything
 * in place: they write the new value to DataManager and then reload the screen, in that order,
 * because the new script starts from what is stored there. Strokes, tints, the eraser and the
 * brush width are not stored, so a reload drops them.
 */
#include "activities/creative/coloring/coloring.h"

#include <cstdio>
#include <cstdlib>

#include "platform/engine/engine.h"
#include "platform/engine/physics.h"
#include "platform/engine/ui.h"
#include "shell/data_manager.h"
#include "shell/services.h"

namespace activities {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using shell::DataManager;

namespace {

void setInteractable(engine::World& world, const std::string& name, bool on) {
    if (auto* b = world.findInScreen<engine::Button>(name)) b->interactable = on;
}

// Floats as the logs write them: the shortest text that reads back as the same float.
std::string floatText(float v) {
    char buf[32];
    // Nine significant digits are enough for any finite float, so the loop ends with an exact
    // text: 0.25f fails at one digit and stops at two.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

}  // namespace

std::string colorText(Color c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(c.r),
                  static_cast<double>(c.g), static_cast<double>(c.b), static_cast<double>(c.a));
    return buf;
}

void mermaidColoringScript::start() {
    engine::World& w = world();
    uiBtnsCanvas_ = w.findInScreen<engine::Canvas>("UiBtns");
    paletteCanvas_ = w.findInScreen<engine::Canvas>("Canvas");
    backBarCanvas_ = w.findInScreen<engine::Canvas>("BackBar");
    btnNext_ = w.findInScreen<engine::Button>("BtnNext");
    btnPrev_ = w.findInScreen<engine::Button>("BtnPrev");
    border_ = w.findInScreen<engine::SpriteRenderer>("Border");

    // The brush-size panel starts closed.
    btnSizeSelected = false;
    if (GameObject* section = w.findInScreen("SlideSection")) {
        if (auto* image = section->getComponent<engine::Image>()) image->setEnabled(false);
        mySlider = section->getComponentInChildren<engine::Slider>(true);
        if (mySlider) mySlider->gameObject().setActive(false);
    }
    // The width is not kept in DataManager, so each load returns to 0.1, the value the slider is
    // also built with.
    brush_width = 0.1f;
    // The palette takes its colours; no ring shows, whatever colour is chosen.
    for (int i = 0; i < static_cast<int>(colorBtn.size()); ++i) {
        auto* image = w.findInScreen<engine::Image>("Button (" + std::to_string(i) + ")");
        // Button number, colorList index and the code given to paint are one and the same number.
        if (image && i < static_cast<int>(colorList.size())) image->color = colorList[i];
        if (!colorBtn[i]) continue;
        for (engine::Image* ring :
             colorBtn[i]->gameObject().getComponentsInChildren<engine::Image>())
            if (ring->gameObject().name == "shellOuter") ring->setEnabled(false);
    }
    // Without a DataManager the members keep their defaults: page 0, colour 0, brush mode.
    if (DataManager* dm = DataManager::instance) {
        isFloodFill = dm->isFloodFill;
        colorCount = dm->colorCount;
        whichPage = dm->whichPage;
    }
    // The stored setting is read for these lines only.
    int firstTime = engine().settings().getInt("IsFirstTime", 0);
    engine().log().info("userdef val of IsFirstTime" + std::to_string(firstTime));
    engine().log().info(std::string(" val of IsFirstTime") + (isFloodFill ? "True" : "False"));
    // The button of the current mode is greyed out.
    if (isFloodFill) {
        // Width and eraser matter only to CreateBrush, which flood fill never reaches, so their
        // buttons go.
        if (GameObject* size = w.findInScreen("BtnSize")) size->setActive(false);
        if (GameObject* eraser = w.findInScreen("BtnEraser")) eraser->setActive(false);
        setInteractable(w, "BtnFloodFill", false);
    } else {
        setInteractable(w, "BtnBrush", false);
    }
    engine().log().info("whichPage" + std::to_string(whichPage));
    // Last, because it shows whichPage, which has just been read from DataManager.
    ResetRect();
}

void mermaidColoringScript::ResetRect() {
    for (auto& page : colorImagesMain) {
        if (!page) continue;
        page->setEnabled(false);
        GameObject& obj = page->gameObject();
        // The pages lie on top of one another, so the colliders go off with the sprites; otherwise
        // a hidden region could take the tap.
        for (auto* c : obj.getComponentsInChildren<engine::PolygonCollider2D>(true))
            c->setEnabled(false);
        for (auto* r : obj.getComponentsInChildren<engine::SpriteRenderer>(true))
            r->setEnabled(false);
    }
    ShowColorImg();
}

void mermaidColoringScript::ShowColorImg() {
    // The arrows are only ever switched off here. That is enough because each page turn reloads
    // the screen with new buttons; a page change without a reload would leave an arrow grey.
    if (whichPage == 11) {
        if (btnNext_) btnNext_->interactable = false;
    } else if (whichPage == 0) {
        if (btnPrev_) btnPrev_->interactable = false;
    }
    // A page number outside the screen's pages (never written by this screen) shows no page.
    if (whichPage < 0 || whichPage >= static_cast<int>(colorImagesMain.size())) return;
    if (engine::SpriteRenderer* page = colorImagesMain[whichPage].get()) {
        page->setEnabled(true);
        GameObject& obj = page->gameObject();
        for (auto* c : obj.getComponentsInChildren<engine::PolygonCollider2D>(true))
            c->setEnabled(true);
        for (auto* r : obj.getComponentsInChildren<engine::SpriteRenderer>(true))
            r->setEnabled(true);
    }
    if (whichPage >= static_cast<int>(borderSprite.size())) return;
    // The frame entry is only a holder: its sprite and position are copied to Border, its scale is
    // not, so Border needs the right scale of its own.
    if (engine::SpriteRenderer* frame = borderSprite[whichPage].get()) {
        sprtBorder = frame->sprite;
        if (border_) {
            border_->sprite = sprtBorder;
            engine::Vec3 at = frame->transform().position();
            border_->transform().setPosition({at.x, at.y, 0});
        }
    }
}

void mermaidColoringScript::update() {
    if (shell::checkBackTouch()) return;  // a stroke in progress stays in progress
    // Looked up every frame, so a colour chosen in paint needs no further call. A number outside
    // the list leaves the last colour in place.
    if (colorCount >= 0 && colorCount < static_cast<int>(colorList.size()))
        curColor = colorList[colorCount];
    if (!isFloodFill) {
        Drawing();
        return;
    }
    const engine::Input& in = engine().input();
    engine::Camera* cam = engine::Camera::main(world());
    if (!cam) return;
    Vec2 at = cam->screenToWorld(in.pointerPosition(), in.screenSize()).xy();
    engine::Collider2D* hit = engine().physics().overlapPoint(at);
    // Every frame the button is held, so a drag colours every region it passes over.
    if (in.getButton("Fire1") && hit) {
        // The tint lives only in this renderer.
        if (auto* region = hit->gameObject().getComponent<engine::SpriteRenderer>())
            region->color = curColor;
    }
}

void mermaidColoringScript::Drawing() {
    const engine::Input& in = engine().input();
    // The press is tested before the hold, so the frame of a press begins a new stroke and does
    // not extend the old one.
    if (in.pointerDown()) {
        CreateBrush();
    } else if (in.pointerHeld()) {
        PointToMousePos();
    } else {
        // The stroke is finished and stays on the page; it will not grow again.
        if (engine::LineRenderer* line = currentLineRenderer.get()) line->points.shrink_to_fit();
        // Idle frames come through here too, with the reference already null.
        currentLineRenderer = nullptr;
    }
}

// Tries m_camera, then the main camera; with neither, it returns the raw screen position.
Vec2 mermaidColoringScript::pointerWorld() const {
    const engine::Input& in = engine().input();
    engine::Camera* cam = m_camera.get();
    if (!cam) cam = engine::Camera::main(world());
    if (!cam) return in.pointerPosition();
    return cam->screenToWorld(in.pointerPosition(), in.screenSize()).xy();
}

void mermaidColoringScript::CreateBrush() {
    GameObject& stroke = world().instantiate(brush);
    currentLineRenderer = stroke.getComponent<engine::LineRenderer>();
    engine::LineRenderer* line = currentLineRenderer.get();
    // The reference is null here, so PointToMousePos ignores the rest of this press.
    if (!line) {
        engine().log().error("mermaidColoringScript: the brush has no line renderer");
        world().destroy(stroke);
        return;
    }
    line->startWidth = line->endWidth = brush_width;
    Vec2 p = pointerWorld();
    // Both points start at the press, so with the brush's round caps a tap leaves a dot.
    line->points.assign(2, {p.x, p.y, 0});
    // The stroke starts here, so a press held still leaves just its two points.
    lastPos = p;
    // Erasing removes no points: it lays a white stroke over what is there.
    if (isTapEraser) {
        line->startColor = line->endColor = Color::white();
    } else {
        line->startColor = line->endColor = curColor;
        engine().log().info("curColor" + colorText(curColor));
    }
}

void mermaidColoringScript::PointToMousePos() {
    // None when the press began over a control after the last stroke was finished.
    if (!currentLineRenderer) return;
    Vec2 p = pointerWorld();
    Vec2 d = lastPos - p;
    // Compares squared lengths: 1e-10 stands for a move of 0.00001 world units. A finger held
    // still would otherwise add a point every frame.
    if (engine::dot(d, d) < 1e-10f) return;
    AddAPoint(p);
    // Moved on only when a point is added, so very slow movement adds up until it passes the
    // limit.
    lastPos = p;
}

void mermaidColoringScript::AddAPoint(Vec2 point) {
    if (engine::LineRenderer* line = currentLineRenderer.get())
        line->points.push_back({point.x, point.y, 0});
}

void mermaidColoringScript::paint(int colorCode) {
    shell::playTapSounds();
    isTapEraser = false;
    colorCount = colorCode;
    // Stored so that the colour outlasts the next reload.
    if (DataManager* dm = DataManager::instance) dm->colorCount = colorCode;
    for (int i = 0; i < static_cast<int>(colorBtn.size()); ++i) {
        if (!colorBtn[i]) continue;
        for (engine::Image* ring :
             colorBtn[i]->gameObject().getComponentsInChildren<engine::Image>(true)) {
            if (ring->gameObject().name != "shellOuter") continue;
            // Each ring goes off first and only the chosen button's comes back, so the previous
            // choice loses its ring.
            ring->setEnabled(false);
            if (i == colorCode) ring->setEnabled(true);
        }
    }
}

void mermaidColoringScript::eraseBtn() {
    shell::playTapSounds();
    // Holds until paint is called or the screen reloads; a stroke already begun keeps its colour.
    isTapEraser = true;
}

void mermaidColoringScript::switchToFloodFill() {
    shell::playTapSounds();
    isFloodFill = true;
    if (DataManager* dm = DataManager::instance) dm->isFloodFill = true;
    refreshScene();
}

void mermaidColoringScript::switchToDrawing() {
    shell::playTapSounds();
    isFloodFill = false;
    if (DataManager* dm = DataManager::instance) dm->isFloodFill = false;
    refreshScene();
}

// Panel picture and slider are switched together from one flag, just as start closed them; the
// SlideSection object itself stays active.
void mermaidColoringScript::brushSizeBtn() {
    btnSizeSelected = !btnSizeSelected;
    if (GameObject* section = world().findInScreen("SlideSection")) {
        if (auto* image = section->getComponent<engine::Image>())
            image->setEnabled(btnSizeSelected);
    }
    if (mySlider) mySlider->gameObject().setActive(btnSizeSelected);
}

// CreateBrush copies the width into each new stroke, so strokes already drawn keep theirs.
void mermaidColoringScript::SetBrushWidth(float new_width) {
    brush_width = new_width;
    engine().log().info("brush_width" + floatText(new_width));
}

void mermaidColoringScript::showNext() {
    // Pages run from 0 to 11: page 10 still moves on to 11, and on 11 the call ends without a
    // sound or a reload.
    if (whichPage > 10) return;
    shell::playTapSounds();
    ++whichPage;
    if (DataManager* dm = DataManager::instance) dm->whichPage = whichPage;
    refreshScene();
}

void mermaidColoringScript::showPrev() {
    // The same guard at the other end: page 1 goes back to 0, and page 0 stays.
    if (whichPage < 1) return;
    shell::playTapSounds();
    --whichPage;
    if (DataManager* dm = DataManager::instance) dm->whichPage = whichPage;
    refreshScene();
}

// Stores nothing new, so the same page, colour and mode come back with the drawing gone.
void mermaidColoringScript::resetBtn() {
    shell::playTapSounds();
    refreshScene();
}

void mermaidColoringScript::refreshScene() {
    engine().loadScreen(kScene);
}

void mermaidColoringScript::saveBtn() {
    startRoutine(CaptureScreen());
}

void mermaidColoringScript::setCanvasesEnabled(bool on) {
    if (uiBtnsCanvas_) uiBtnsCanvas_->setEnabled(on);
    if (paletteCanvas_) paletteCanvas_->setEnabled(on);
    // The back and more-apps buttons sit on the shared bar's own canvas, and they are buttons too.
    if (backBarCanvas_) backBarCanvas_->setEnabled(on);
}

// A routine because the work spans frames: the canvases must be hidden before a frame is drawn,
// and the capture asked for once that frame has ended.
engine::Routine mermaidColoringScript::CaptureScreen() {
    co_await engine::nextFrame();
    // No buttons or palette in the picture.
    setCanvasesEnabled(false);
    co_await engine::endOfFrame();
    // The capture is written through a temporary file and a rename, so a failed save (one error
    // line) leaves the last picture whole.
    const std::string& dir = engine().config().dataDir;
    // No early exit here: both branches must reach the last line, or the screen would stay without
    // its buttons.
    if (dir.empty()) {
        engine().log().error(std::string("mermaidColoringScript: no data folder to save ") +
                             kSaveFile);
    } else {
        // The name is fixed, so each save replaces the picture before it.
        engine().requestCapture(dir + "/" + kSaveFile);
    }
    setCanvasesEnabled(true);
}

}  // namespace activities
