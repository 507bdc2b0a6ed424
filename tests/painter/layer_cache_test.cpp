// Finished strokes kept on a layer (LayerCache through Canvas) against every stroke drawn every
// frame: a child scribbling in the colouring book, and a scene of lines with items under, between
// and over them that change, compared pixel for pixel every frame, drawn whole and by changes.
#include "platform/painter/layer_cache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "activities/creative/coloring/coloring.h"
#include "platform/painter/canvas.h"
#include "platform/painter/soft_painter.h"
#include "testkit/testkit.h"

namespace painter {
namespace {

using engine::Affine;
using engine::DrawItem;
using engine::DrawLayer;
using engine::DrawList;
using engine::Vec2;

constexpr Vec2 kTarget{540, 960};

// The software painter, telling how often a layer was copied onto the target.
class CountingCopies : public SoftPainter {
public:
    using SoftPainter::SoftPainter;
    void copyLayer(const PaintLayer& layer) override {
        ++copies;
        SoftPainter::copyLayer(layer);
    }
    int copies = 0;
};

// Three canvases of one size: every item drawn every frame, and with a layer drawn whole and by
// changes.
class DirectAndLayered {
public:
    DirectAndLayered()
        : direct_(540, 960),
          layered_(540, 960),
          changes_(540, 960),
          directPainter_(&direct_),
          layeredPainter_(&layered_),
          changesPainter_(&changes_),
          directCanvas_(directPainter_),
          layeredCanvas_(layeredPainter_),
          changesCanvas_(changesPainter_) {
        directCanvas_.setLayers(false);
    }

    /// Draws the frame the three ways; the first pixel that differs, or "".
    std::string draw(const DrawList& list) {
        directCanvas_.draw(list, kTarget);
        layeredCanvas_.draw(list, kTarget);
        changesCanvas_.drawChanges(list, kTarget);
        for (const auto& [name, image] :
             {std::pair{"layered", &layered_}, {"changes", &changes_}}) {
            for (int y = 0; y < direct_.height; ++y) {
                for (int x = 0; x < direct_.width; ++x) {
                    if (direct_.at(x, y) != image->at(x, y)) {
                        char text[96];
                        std::snprintf(text, sizeof text, "%s at %d,%d: %08x, directly %08x", name,
                                      x, y, image->at(x, y), direct_.at(x, y));
                        return text;
                    }
                }
            }
        }
        return "";
    }
    /// Frames drawn whole from a layer.
    int fromLayer() const { return layeredPainter_.copies; }

private:
    Image direct_, layered_, changes_;
    SoftPainter directPainter_;
    CountingCopies layeredPainter_;
    SoftPainter changesPainter_;
    Canvas directCanvas_, layeredCanvas_, changesCanvas_;
};

TEST(LayerCache, AScribbledColouringBookGivesThePixelsOfEveryStrokeDrawn) {
    testkit::Game game;
    game.loadScreen("ColoringMermaid");
    // Found anew after a page turn or a reset, which reload the screen.
    auto book = [&] { return game.findComponent<activities::mermaidColoringScript>(); };
    ASSERT_NE(book(), nullptr);
    DirectAndLayered draws;
    int frame = 0;
    // Each of these runs a frame of the game; then the three draw it.
    auto check = [&] {
        ASSERT_EQ(draws.draw(game.engine().buildFrame()), "") << "frame " << frame;
        ++frame;
    };
    auto step = [&] {
        game.frame();
        check();
    };
    // A stroke from `from` turning as it goes, `points` frames long, then lifted; a few frames
    // held still on the way.
    auto stroke = [&](Vec2 from, float heading, int points) {
        game.press(from);
        check();
        Vec2 p = from;
        for (int i = 1; i < points; ++i) {
            if (i % 17 == 9) {
                step();
                continue;
            }
            heading += 0.35f * std::sin(static_cast<float>(i) * 0.4f);
            p = p + Vec2{std::cos(heading), std::sin(heading)} * 0.09f;
            game.moveTo(p);
            check();
        }
        game.release();
        check();
    };
    step();
    book()->paint(0);
    stroke({-1.5f, 3}, 0.3f, 40);
    stroke({1, 1}, 2.5f, 30);
    book()->paint(9);
    for (int i = 0; i < 3; ++i) step();  // lifted for a while
    stroke({-0.5f, 4}, -1.2f, 35);
    book()->SetBrushWidth(0.4f);
    stroke({0.5f, 2}, 1.8f, 25);  // a fat one over the others
    book()->eraseBtn();
    stroke({-1, 2.5f}, 0.1f, 30);
    // Off the paper, where the clip stops every stroke.
    book()->paint(3);
    stroke({-3, 5.5f}, -0.5f, 20);
    book()->showNext();  // the next page, with none of the strokes
    for (int i = 0; i < 3; ++i) step();
    stroke({0, 2}, 0.8f, 30);
    stroke({0.8f, 3}, -2, 30);
    book()->resetBtn();  // the page cleared
    for (int i = 0; i < 3; ++i) step();
    stroke({-1, 1}, 0.5f, 30);
    stroke({1, 3}, 3, 20);
    EXPECT_EQ(game.errorCount(), 0u);
    // Most frames came from the layer: a test that never used it would prove nothing.
    EXPECT_GT(draws.fromLayer(), frame / 2);
}

DrawItem lineItem(uint64_t serial, int points, float y, unsigned colour, float width = 0.5f) {
    DrawItem line;
    line.kind = DrawItem::Kind::Line;
    line.key.serial = serial;
    line.capVertices = 8;
    for (int i = 0; i < points; ++i) {
        line.points.push_back({-5 + static_cast<float>(i) * 0.4f,
                               y + 1.5f * std::sin(static_cast<float>(i) * 0.5f + y)});
        line.widths.push_back(width);
        line.colors.push_back(engine::Color::hex(colour));
    }
    return line;
}

DrawItem rectItem(uint64_t serial, engine::Rect rect, engine::Color colour) {
    DrawItem item;
    item.kind = DrawItem::Kind::Rect;
    item.key.serial = serial;
    item.rect = rect;
    item.color = colour;
    return item;
}

// Frame `f` of a scene of strokes with a rectangle under them that changes colour, one between
// them that turns for a while, one over them that moves; a stroke is taken back (an undo), one
// of the kept ones changes, one grows, the view moves and the background changes.
DrawList strokesAt(int f) {
    DrawList list;
    list.view = {-6.75f, -12, 13.5f, 24};
    if (f >= 60) list.view.x += 0.5f;
    if (f >= 70) list.background = engine::Color::hex(0x204060);
    list.screen = {1080, 1920};
    float t = static_cast<float>(f);
    engine::Color under = f < 30 ? engine::Color::hex(0xF0E0C0) : engine::Color::hex(0xC0E0F0);
    list.items.push_back(rectItem(1, {-6, -8, 12, 16}, under));
    list.items.push_back(lineItem(2, 30, 6, 0xE8413C));
    DrawItem between = rectItem(3, {-2, -2, 4, 6}, {0.3f, 0.6f, 0.2f, 0.8f});
    if (f >= 20 && f < 25) between.transform = Affine::trs({0, 0}, t * 3, {1, 1});
    list.items.push_back(between);
    DrawItem kept = lineItem(4, 25, 2, 0x2F6FE0, 0.8f);
    if (f >= 50) kept.points[10].y += 0.3f;  // changed in place, its size kept
    list.items.push_back(kept);
    if (f < 40) list.items.push_back(lineItem(5, 20, -2, 0x5BBF4A));
    // A white stroke, as the eraser draws, reaching past the clip.
    DrawItem eraser = lineItem(6, 28, -1, 0xFFFFFF, 1.2f);
    eraser.clip = engine::Rect{-4, -6, 8, 12};
    list.items.push_back(eraser);
    list.items.push_back(lineItem(7, 2 + f / 2, -5, 0xFF9A3C));  // under the finger
    list.items.push_back(rectItem(8, {-5 + t * 0.1f, -4, 2, 9}, {0.1f, 0.1f, 0.4f, 0.5f}));
    engine::sortDrawList(list);
    return list;
}

TEST(LayerCache, ItemsUnderBetweenAndOverTheStrokesKeepTheirPlace) {
    DirectAndLayered draws;
    for (int f = 0; f < 80; ++f) ASSERT_EQ(draws.draw(strokesAt(f)), "") << "frame " << f;
    EXPECT_GT(draws.fromLayer(), 40);
}

}  // namespace
}  // namespace painter
