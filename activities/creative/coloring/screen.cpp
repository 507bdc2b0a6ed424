// Screen data of the colouring book "ColoringMermaid": twelve pages of white regions under their
// outlines, their frames, the thirty-colour palette, the tool buttons and the brush-size panel.
//
// Layout on the 1080 × 1920 reference: the back bar and the save button on top, the page in the
// middle with the page-turn arrows at its sides, and a tray along the bottom holding the palette
// (six columns, five rows) and a column of tools. Every control is at least one world unit
// across.
#include <cstdio>
#include <tuple>

#include "activities/creative/coloring/coloring.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics.h"
#include "screens/kit/back_bar.h"
#include "screens/kit/kit.h"
#include "screens/kit/services.h"
#include "shell/data_manager.h"

namespace activities {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::World;
using screens::Kit;
using screens::Look;
using screens::Place;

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

engine::Button& toolButton(const Kit& kit, const std::string& name, GameObject& canvas,
                           const std::string& art, Place place, mermaidColoringScript& book,
                           void (mermaidColoringScript::*action)()) {
    engine::Button& b = kit.imageButton(name, canvas, place, art);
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

void addPages(const Kit& kit, mermaidColoringScript& book) {
    // Every page turn reloads the screen, so only the page shown on this load can ever be seen or
    // tapped: the other pages get no regions, which spares loading and tracing some 150 full-page
    // region sprites on every first visit.
    int shown = shell::DataManager::instance ? shell::DataManager::instance->whichPage : 0;
    GameObject& pages = kit.object("Pages");
    GameObject& frames = kit.object("Frames");
    for (int i = 0; i < kPages; ++i) {
        std::string id = twoDigits(i);
        GameObject& page = kit.object("Page (" + std::to_string(i) + ")", &pages, kPageCenter);
        page.transform().localScale = {kPageScale, kPageScale, 1};
        auto& outline = page.addComponent<engine::SpriteRenderer>();
        outline.sprite = kit.sprite("page_" + id + "_outline");
        outline.sortingOrder = kOutlineOrder;
        for (int k = 0; i == shown && k < kRegions[i]; ++k) {
            auto& sr =
                kit.spriteObject("Region (" + std::to_string(k) + ")",
                                 "page_" + id + "_r" + twoDigits(k), {}, kRegionOrder, &page);
            sr.gameObject().addComponent<engine::PolygonCollider2D>().fitToSprite(*sr.sprite);
        }
        book.colorImagesMain.push_back(&outline);

        // Where each page's frame is shown; the holder itself never draws.
        auto& frame = kit.spriteObject("Frame (" + std::to_string(i) + ")", "frame_" + id,
                                       kPageCenter, 0, &frames);
        frame.setEnabled(false);
        book.borderSprite.push_back(&frame);
    }
    GameObject& border = kit.object("Border");
    border.transform().localScale = {kPageScale, kPageScale, 1};
    border.addComponent<engine::SpriteRenderer>().sortingOrder = kFrameOrder;
}

// A cell of the tray's grid, counted from the tray's top left; the tray sits at the bottom.
Vec2 trayCell(int row, int column) {
    return {20 + kCell / 2 + kCell * static_cast<float>(column),
            -(20 + kCell / 2 + kCell * static_cast<float>(4 - row))};
}

void addBrushSize(const Kit& kit, GameObject& canvas, mermaidColoringScript& book) {
    // The brush-size panel, just above the tray: a thin dot on the left, a fat one on the right.
    engine::Image& section = kit.image(
        "SlideSection", canvas, Place::centred({0.5f, 1}, {810, 210}, {0, -(kTrayHeight + 125)}),
        Look::of("size_panel"));
    screens::SliderLook look;
    look.track = Look::plain(Color::hex(0x1B3A4B, 0.35f));
    look.trackSize = {440, 22};
    look.fill = Look::plain(Color::hex(0xA57FE0));
    look.fillInsets = {40, 39, 40, 39};
    look.handle = Look::of("palette_dot");
    look.handleHeight = 96;
    // The handle travels between the ends of the track.
    look.handleTravelInset = 40;
    look.minValue = kMinWidth;
    look.maxValue = kMaxWidth;
    engine::Slider& slider = kit.slider("Slider", section.gameObject(),
                                        Place::centred({0.5f, 0.5f}, {520, 100}, {0, -4}), look);
    slider.setValueWithoutNotify(kStartWidth);
    slider.onValueChanged.addPersistentListener(book, &mermaidColoringScript::SetBrushWidth);
    for (auto [name, size, x] :
         {std::tuple{"Thin", 30.f, -320.f}, std::tuple{"Fat", 84.f, 325.f}}) {
        kit.picture(name, slider.gameObject(), Place::centred({0.5f, 0.5f}, {size, size}, {x, 0}),
                    {"brush_dot", Color::hex(0x1B3A4B)});
    }
}

void addPalette(const Kit& kit, mermaidColoringScript& book) {
    GameObject& canvas = kit.canvas("Canvas");
    // The tray keeps strokes from starting between the paint dots.
    kit.image("Tray", canvas, Place::fullWidth(1, kTrayHeight), Look::plain(Color::hex(0xE8F7F7)));

    for (int i = 0; i < 30; ++i) {
        engine::Button& button = kit.imageButton(
            "Button (" + std::to_string(i) + ")", canvas,
            Place::centred({0, 1}, {kDot, kDot}, trayCell(i / 6, i % 6)), "palette_dot");
        button.onClick.addPersistentListener<mermaidColoringScript>(
            book, [i](mermaidColoringScript& b) { b.paint(i); });
        kit.picture("shellOuter", button.gameObject(), Place::centred({0.5f, 0.5f}, {kRing, kRing}),
                    Look::of("shell_outer"));
        book.colorList.push_back(Color::hex(kPalette[i]));
        book.colorBtn.push_back(&button);
    }
    addBrushSize(kit, canvas, book);
}

void addTools(const Kit& kit, mermaidColoringScript& book) {
    GameObject& canvas = kit.canvas("UiBtns", 1);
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
        Vec2 at{kToolColumnX, trayCell(row++, 0).y};
        toolButton(kit, t.name, canvas, t.art, Place::centred({0, 1}, {kTool, kTool}, at), book,
                   t.action);
    }
    // The arrows stand beside the page, which sits 270 px above the screen's middle.
    toolButton(kit, "BtnPrev", canvas, "btn_prev",
               Place::centred({0, 0.5f}, {kTool, kTool}, {86, -270}), book, &M::showPrev);
    toolButton(kit, "BtnNext", canvas, "btn_next",
               Place::centred({1, 0.5f}, {kTool, kTool}, {-86, -270}), book, &M::showNext);
    toolButton(kit, "BtnSave", canvas, "btn_save", Place::centred({0.5f, 0}, {170, 170}, {0, 135}),
               book, &M::saveBtn);
}

void buildColoringMermaid(World& w) {
    screens::addServices(w);
    Kit kit(w, "coloring");
    kit.cameraAndBackdrop("backdrop");
    auto& book = kit.object("ColoringBook").addComponent<mermaidColoringScript>();
    book.m_camera = kit.camera();
    book.brush = brushTemplate();
    book.brush_width = kStartWidth;
    addPages(kit, book);
    addPalette(kit, book);
    addTools(kit, book);
    screens::addBackBar(kit);
}

}  // namespace

void registerColoringMermaidScreen(engine::Engine& engine) {
    engine.registerScreen(mermaidColoringScript::kScene, buildColoringMermaid);
}

}  // namespace activities
