// Screen data of the colouring book "ColoringMermaid": twelve pages of white regions under their
// outlines, their frames, the palette, the tool buttons and the brush-size panel.
//
// Layout on the 1080 × 1920 reference: the back bar and the save button on top, the page in the
// middle with the page-turn arrows at its sides, and a tray along the bottom holding a row of
// tools over the palette (six columns, four rows). Every control is at least one world unit
// across, with a gap to the next one and to the screen's edge, so a toddler's finger lands on
// one control only.
#include <cstdio>
#include <iterator>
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
// The page (6.6 × 8.0) and its frame (7.0 × 8.4) shrunk to leave room for the tray, midway
// between the top bar and the tray.
constexpr Vec2 kPageCenter{0, 2.25f};
constexpr float kPageScale = 0.6f;
// What strokes may colour: the paper inside the frame's band (the band's inner edge lies 0.34
// units in from the frame's edge), so no line or eraser mark shows on the sea or under a button.
constexpr float kPaperHalfWidth = (3.5f - 0.34f) * kPageScale;
constexpr float kPaperHalfHeight = (4.2f - 0.34f) * kPageScale;

// A crayon box in rainbow order: warm colours, greens and blues, purples and pinks, then sand,
// browns and neutrals. White paints a region back to paper. Twenty-four colours, six to a row:
// thirty at a finger's size would take a fifth row and shrink the page by a fifth again, so the
// near twins of other colours (mint, sea blue, pale lilac, plum, dark brown, deep sea) are left
// out.
constexpr unsigned kPalette[] = {
    0xE8413C, 0xFF6F59, 0xFF9A3C, 0xFFC93C, 0xFFF07A, 0xA8E05F,  //
    0x5BBF4A, 0x2E8B57, 0x3CC4C4, 0x8FD3FF, 0x2F6FE0, 0x23327A,  //
    0xA57FE0, 0x7B4BC4, 0xFFC2D4, 0xFF8FB1, 0xE84D9A, 0xFFC49B,  //
    0xF4D58D, 0xC99A6B, 0x9C6B3F, 0x9AA5AD, 0xFFFFFF, 0x1B3A4B,
};
constexpr int kColours = static_cast<int>(std::size(kPalette));
constexpr int kPaletteColumns = 6;
constexpr int kPaletteRows = kColours / kPaletteColumns;

// Draw order in the world: regions, then strokes, then the page's lines, then the frame.
constexpr int kRegionOrder = 1;
constexpr int kStrokeOrder = 5;
constexpr int kOutlineOrder = 10;
constexpr int kFrameOrder = 12;

// The tray along the bottom, in reference pixels: paint dots of one world unit, 20 px apart and
// 40 px in from the screen's edges, and above them a row of tools 50 px apart.
constexpr float kDot = 150;
constexpr float kCell = 170;
constexpr float kMargin = 40;
constexpr float kRing = 176;
constexpr float kTool = 150;
constexpr float kToolPitch = 200;
constexpr float kToolRowGap = 30;
constexpr float kToolRowY =
    kMargin + kCell * kPaletteRows - (kCell - kDot) + kToolRowGap + kTool / 2;
constexpr float kTrayHeight = kToolRowY + kTool / 2 + 25;
// The page-turn arrows' centres from the screen's sides: 30 px clear of the edge.
constexpr float kArrowX = 105;
constexpr float kPixelsPerUnit = 150;
// A mid-tone no swatch shares, so the white and the pale swatches stand out as well as the dark.
constexpr unsigned kTrayColour = 0x1E90B8;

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
                line.clipRect =
                    engine::Rect{kPageCenter.x - kPaperHalfWidth, kPageCenter.y - kPaperHalfHeight,
                                 2 * kPaperHalfWidth, 2 * kPaperHalfHeight};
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

// The centre of a paint dot, from the screen's bottom middle; row 0 is the top row.
Vec2 paletteCell(int row, int column) {
    return {kCell * (static_cast<float>(column) - (kPaletteColumns - 1) / 2.f),
            -(kMargin + kDot / 2 + kCell * static_cast<float>(kPaletteRows - 1 - row))};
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
    kit.image("Tray", canvas, Place::fullWidth(1, kTrayHeight),
              Look::plain(Color::hex(kTrayColour)));

    for (int i = 0; i < kColours; ++i) {
        engine::Button& button =
            kit.imageButton("Button (" + std::to_string(i) + ")", canvas,
                            Place::centred({0.5f, 1}, {kDot, kDot},
                                           paletteCell(i / kPaletteColumns, i % kPaletteColumns)),
                            "palette_dot");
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
    const Tool row[] = {
        {"BtnBrush", "btn_brush", &M::switchToDrawing},
        {"BtnFloodFill", "btn_fill", &M::switchToFloodFill},
        {"BtnEraser", "btn_eraser", &M::eraseBtn},
        {"BtnSize", "btn_size", &M::brushSizeBtn},
        {"BtnReset", "btn_reset", &M::resetBtn},
    };
    const float count = static_cast<float>(std::size(row));
    for (size_t k = 0; k < std::size(row); ++k) {
        Vec2 at{kToolPitch * (static_cast<float>(k) - (count - 1) / 2), -kToolRowY};
        toolButton(kit, row[k].name, canvas, row[k].art,
                   Place::centred({0.5f, 1}, {kTool, kTool}, at), book, row[k].action);
    }
    // The arrows stand beside the page, level with its middle.
    const float pageY = -kPageCenter.y * kPixelsPerUnit;
    toolButton(kit, "BtnPrev", canvas, "btn_prev",
               Place::centred({0, 0.5f}, {kTool, kTool}, {kArrowX, pageY}), book, &M::showPrev);
    toolButton(kit, "BtnNext", canvas, "btn_next",
               Place::centred({1, 0.5f}, {kTool, kTool}, {-kArrowX, pageY}), book, &M::showNext);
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
