// Screen data of the colouring book "ColoringMermaid": twelve pages of white regions under their
// outlines, their frames, the thirty-colour palette, the tool buttons and the brush-size panel.
//
// Layout on the 1080 × 1920 reference: the back bar and the save button on top, the page in the
// middle with the page-turn arrows at its sides, and a tray along the bottom holding the palette
// (six columns, five rows) and a column of tools. Every control is at least one world unit
// across.
#include <cstdio>
#include <map>
#include <tuple>

#include "activities/creative/coloring/coloring.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics.h"
#include "platform/engine/ui.h"
#include "screens/back_bar.h"
#include "screens/services.h"
#include "shell/data_manager.h"
#include "shell/shell_screens.h"

namespace activities {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::World;

namespace {

constexpr int kPages = 12;
// Regions of each page, as the page generator cuts them.
constexpr int kRegions[kPages] = {13, 13, 13, 13, 14, 10, 11, 14, 11, 11, 13, 13};
// The page (6.6 × 8.0) and its frame (7.0 × 8.4) shrunk to leave room for the palette.
constexpr Vec2 kPageCenter{0, 1.8f};
constexpr float kPageScale = 0.7f;

// A crayon box: warm colours, greens and blues, purples, pinks and sand, browns and neutrals.
// White paints a region back to paper.
constexpr unsigned kPalette[30] = {
    0xE8413C, 0xFF6F59, 0xFF9A3C, 0xFFC93C, 0xFFF07A, 0xFFC49B,  //
    0xA8E05F, 0x5BBF4A, 0x2E8B57, 0x9BE7C4, 0x3CC4C4, 0x8FD3FF,  //
    0x1E90B8, 0x2F6FE0, 0x23327A, 0xC9B3F2, 0xA57FE0, 0x7B4BC4,  //
    0xFFC2D4, 0xFF8FB1, 0xE84D9A, 0x8E3E8C, 0xF4D58D, 0xC99A6B,  //
    0x9C6B3F, 0x6B4226, 0x0B4F6C, 0x9AA5AD, 0xFFFFFF, 0x1B3A4B,
};

// Draw order in the world: regions, then strokes, then the page's lines, then the frame.
constexpr int kRegionOrder = 1;
constexpr int kStrokeOrder = 5;
constexpr int kOutlineOrder = 10;
constexpr int kFrameOrder = 12;

// The tray along the bottom: palette cells of 148 px, a tool column on the right.
constexpr float kTrayHeight = 780;
constexpr float kCell = 148;
constexpr float kDot = 124;
constexpr float kRing = 150;
constexpr float kTool = 150;
constexpr float kToolColumnX = 995;

// The slider's range (world units of stroke width) and its value at every load.
constexpr float kMinWidth = 0.05f;
constexpr float kMaxWidth = 0.5f;
constexpr float kStartWidth = 0.1f;

std::string twoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

const engine::Sprite* sprite(World& w, const std::string& name) {
    return w.engine().assets().sprite("coloring/" + name);
}

// Fits the region's collider to its sprite's alpha. The outline is traced once per sprite and
// run, so reloading the screen (every page turn, mode switch and reset) does not trace the twelve
// pages again. Keyed by the sprite's file and size.
void fitRegion(engine::PolygonCollider2D& collider, const engine::Sprite& s) {
    static std::map<std::string, std::vector<engine::Path>> traced;
    std::string key = s.path + "#" + std::to_string(s.width) + "x" + std::to_string(s.height);
    if (auto it = traced.find(key); it != traced.end()) {
        collider.setPaths(it->second);
        return;
    }
    collider.fitToSprite(s);
    traced.emplace(key, collider.paths());
    // The outline is all the page needs; a region's full-page alpha (over a megabyte) is read
    // again from its file should anything ever ask for it.
    if (s.source) s.alpha.reset();
}

// A UI object centred at `centre` from its anchor point (canvas pixels, y down).
GameObject& uiObject(World& w, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 size,
                     Vec2 centre) {
    GameObject& o = w.createObject(name, &parent);
    auto& rt = o.addComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = size;
    rt.anchoredPosition = centre;
    return o;
}

engine::Button& toolButton(World& w, const std::string& name, GameObject& canvas,
                           const std::string& art, Vec2 anchor, float size, Vec2 centre,
                           mermaidColoringScript& book, void (mermaidColoringScript::*action)()) {
    GameObject& o = uiObject(w, name, canvas, anchor, {size, size}, centre);
    o.addComponent<engine::Image>().sprite = sprite(w, art);
    auto& b = o.addComponent<engine::Button>();
    b.onClick.addPersistentListener(book, action);
    return b;
}

engine::Template brushTemplate() {
    return {"Brush", [](World& w) -> GameObject& {
                GameObject& o = w.createObject("Brush");
                auto& line = o.addComponent<engine::LineRenderer>();
                line.points.assign(2, {0, 0, 0});
                line.startWidth = line.endWidth = kStartWidth;
                line.useWorldSpace = true;
                line.capVertices = 8;  // round caps and joins
                line.sortingOrder = kStrokeOrder;
                return o;
            }};
}

engine::Camera* screenCamera(World& w) {
    for (GameObject* root : w.roots())
        if (!root->keptAcrossLoads() && root->name == "Main Camera")
            return root->getComponent<engine::Camera>();
    return nullptr;
}

void addPages(World& w, mermaidColoringScript& book) {
    // Every page turn reloads the screen, so only the page shown on this load can ever be seen or
    // tapped: the other pages get no regions, which spares loading and tracing some 150 full-page
    // region sprites on every first visit.
    int shown = shell::DataManager::instance ? shell::DataManager::instance->whichPage : 0;
    GameObject& pages = w.createObject("Pages");
    GameObject& frames = w.createObject("Frames");
    for (int i = 0; i < kPages; ++i) {
        std::string id = twoDigits(i);
        GameObject& page = w.createObject("Page (" + std::to_string(i) + ")", &pages);
        page.transform().localPosition = kPageCenter;
        page.transform().localScale = {kPageScale, kPageScale, 1};
        auto& outline = page.addComponent<engine::SpriteRenderer>();
        outline.sprite = sprite(w, "page_" + id + "_outline");
        outline.sortingOrder = kOutlineOrder;
        for (int k = 0; i == shown && k < kRegions[i]; ++k) {
            GameObject& region = w.createObject("Region (" + std::to_string(k) + ")", &page);
            auto& sr = region.addComponent<engine::SpriteRenderer>();
            sr.sprite = sprite(w, "page_" + id + "_r" + twoDigits(k));
            sr.sortingOrder = kRegionOrder;
            fitRegion(region.addComponent<engine::PolygonCollider2D>(), *sr.sprite);
        }
        book.colorImagesMain.push_back(&outline);

        // Where each page's frame is shown; the holder itself never draws.
        GameObject& holder = w.createObject("Frame (" + std::to_string(i) + ")", &frames);
        holder.transform().localPosition = kPageCenter;
        auto& frame = holder.addComponent<engine::SpriteRenderer>();
        frame.sprite = sprite(w, "frame_" + id);
        frame.setEnabled(false);
        book.borderSprite.push_back(&frame);
    }
    GameObject& border = w.createObject("Border");
    border.transform().localScale = {kPageScale, kPageScale, 1};
    border.addComponent<engine::SpriteRenderer>().sortingOrder = kFrameOrder;
}

void addPalette(World& w, mermaidColoringScript& book) {
    GameObject& canvas = w.createObject("Canvas");
    canvas.addComponent<engine::Canvas>().sortingOrder = 0;
    // The tray keeps strokes from starting between the paint dots.
    GameObject& tray = w.createObject("Tray", &canvas);
    auto& trt = tray.addComponent<engine::RectTransform>();
    trt.anchorMin = {0, 1};
    trt.anchorMax = {1, 1};
    trt.pivot = {0.5f, 1};
    trt.sizeDelta = {0, kTrayHeight};
    tray.addComponent<engine::Image>().color = Color::hex(0xE8F7F7);

    for (int i = 0; i < 30; ++i) {
        int row = i / 6, column = i % 6;
        Vec2 centre{20 + kCell / 2 + kCell * static_cast<float>(column),
                    -(20 + kCell / 2 + kCell * static_cast<float>(4 - row))};
        GameObject& dot =
            uiObject(w, "Button (" + std::to_string(i) + ")", canvas, {0, 1}, {kDot, kDot}, centre);
        dot.addComponent<engine::Image>().sprite = sprite(w, "palette_dot");
        auto& button = dot.addComponent<engine::Button>();
        button.onClick.addPersistentListener<mermaidColoringScript>(
            book, [i](mermaidColoringScript& b) { b.paint(i); });
        GameObject& ring = uiObject(w, "shellOuter", dot, {0.5f, 0.5f}, {kRing, kRing}, {});
        auto& ringImage = ring.addComponent<engine::Image>();
        ringImage.sprite = sprite(w, "shell_outer");
        ringImage.raycastTarget = false;
        book.colorList.push_back(Color::hex(kPalette[i]));
        book.colorBtn.push_back(&button);
    }

    // The brush-size panel, just above the tray: a thin dot on the left, a fat one on the right.
    GameObject& section =
        uiObject(w, "SlideSection", canvas, {0.5f, 1}, {810, 210}, {0, -(kTrayHeight + 125)});
    section.addComponent<engine::Image>().sprite = sprite(w, "size_panel");
    GameObject& bar = uiObject(w, "Slider", section, {0.5f, 0.5f}, {520, 100}, {0, -4});
    bar.addComponent<engine::Image>().color = Color::clear();  // the whole bar takes presses
    auto& slider = bar.addComponent<engine::Slider>();
    slider.minValue = kMinWidth;
    slider.maxValue = kMaxWidth;
    slider.setValueWithoutNotify(kStartWidth);
    GameObject& track = uiObject(w, "Background", bar, {0.5f, 0.5f}, {440, 22}, {});
    track.addComponent<engine::Image>().color = Color::hex(0x1B3A4B, 0.35f);
    GameObject& fillArea = w.createObject("Fill Area", &bar);
    fillArea.addComponent<engine::RectTransform>().stretch(40, 39, 40, 39);
    GameObject& fill = w.createObject("Fill", &fillArea);
    auto& fillRect = fill.addComponent<engine::RectTransform>();
    fillRect.stretch();
    fill.addComponent<engine::Image>().color = Color::hex(0xA57FE0);
    slider.fillRect = &fillRect;
    GameObject& handleArea = w.createObject("Handle Slide Area", &bar);
    // The handle travels between the ends of the track; its anchors span the area's height.
    handleArea.addComponent<engine::RectTransform>().stretch(40, 0, 40, 0);
    GameObject& handle = w.createObject("Handle", &handleArea);
    auto& handleRect = handle.addComponent<engine::RectTransform>();
    handleRect.sizeDelta = {96, 96 - 100};
    handle.addComponent<engine::Image>().sprite = sprite(w, "palette_dot");
    slider.handleRect = &handleRect;
    slider.onValueChanged.addPersistentListener(book, &mermaidColoringScript::SetBrushWidth);
    for (auto [name, size, x] :
         {std::tuple{"Thin", 30.f, -320.f}, std::tuple{"Fat", 84.f, 325.f}}) {
        GameObject& icon = uiObject(w, name, bar, {0.5f, 0.5f}, {size, size}, {x, 0});
        auto& image = icon.addComponent<engine::Image>();
        image.sprite = sprite(w, "brush_dot");
        image.color = Color::hex(0x1B3A4B);
        image.raycastTarget = false;
    }
}

void addTools(World& w, mermaidColoringScript& book) {
    GameObject& canvas = w.createObject("UiBtns");
    canvas.addComponent<engine::Canvas>().sortingOrder = 1;
    using M = mermaidColoringScript;
    struct Tool {
        const char* name;
        const char* art;
        void (M::*action)();
    };
    const Tool column[] = {
        {"BtnBrush", "btn_brush", &M::switchToDrawing},
        {"BtnFloodFill", "btn_fill", &M::switchToFloodFill},
        {"BtnEraser", "btn_eraser", &M::eraseBtn},
        {"BtnSize", "btn_size", &M::brushSizeBtn},
        {"BtnReset", "btn_reset", &M::resetBtn},
    };
    int row = 0;
    for (const Tool& t : column) {
        float y = -(20 + kCell / 2 + kCell * static_cast<float>(4 - row++));
        toolButton(w, t.name, canvas, t.art, {0, 1}, kTool, {kToolColumnX, y}, book, t.action);
    }
    // The arrows stand beside the page, which sits 270 px above the screen's middle.
    toolButton(w, "BtnPrev", canvas, "btn_prev", {0, 0.5f}, kTool, {86, -270}, book, &M::showPrev);
    toolButton(w, "BtnNext", canvas, "btn_next", {1, 0.5f}, kTool, {-86, -270}, book, &M::showNext);
    toolButton(w, "BtnSave", canvas, "btn_save", {0.5f, 0}, 170, {0, 135}, book, &M::saveBtn);
}

void buildColoringMermaid(World& w) {
    screens::addServices(w);
    shell::addCameraAndBackdrop(w, "coloring/backdrop");
    GameObject& manager = w.createObject("ColoringBook");
    auto& book = manager.addComponent<mermaidColoringScript>();
    book.m_camera = screenCamera(w);
    book.brush = brushTemplate();
    book.brush_width = kStartWidth;
    addPages(w, book);
    addPalette(w, book);
    addTools(w, book);
    screens::addBackBar(w);
}

}  // namespace

void registerColoringMermaidScreen(engine::Engine& engine) {
    engine.registerScreen(mermaidColoringScript::kScene, buildColoringMermaid);
}

}  // namespace activities
