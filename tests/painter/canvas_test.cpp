// Drawing only what changed (Canvas::drawChanges) against drawing every frame whole: real screens
// stepped through frames while a child plays them, and a scene of its own that turns, scales,
// flips, fades, clips, shows, hides and rewrites its items, compared pixel for pixel every frame.
#include "platform/painter/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/painter/soft_painter.h"
#include "platform/painter/text.h"
#include "testkit/testkit.h"

namespace painter {
namespace {

using engine::Affine;
using engine::DrawItem;
using engine::DrawLayer;
using engine::DrawList;
using engine::Vec2;

constexpr Vec2 kTarget{540, 960};

// Two canvases of one size: one draws each frame whole, the other only its changes.
class WholeAndChanges {
public:
    WholeAndChanges()
        : whole_(540, 960),
          changed_(540, 960),
          wholePainter_(&whole_),
          changedPainter_(&changed_),
          wholeCanvas_(wholePainter_),
          changedCanvas_(changedPainter_) {}

    /// Draws the frame both ways; the first pixel that differs, as "x,y whole changed", or "".
    std::string draw(const DrawList& list) {
        wholeCanvas_.draw(list, kTarget);
        redrawn_ += changedCanvas_.drawChanges(list, kTarget).empty() ? 0 : 1;
        for (int y = 0; y < whole_.height; ++y) {
            for (int x = 0; x < whole_.width; ++x) {
                if (whole_.at(x, y) != changed_.at(x, y)) {
                    char text[64];
                    std::snprintf(text, sizeof text, "%d,%d %08x %08x", x, y, whole_.at(x, y),
                                  changed_.at(x, y));
                    return text;
                }
            }
        }
        return "";
    }
    /// Frames in which anything was redrawn.
    int redrawn() const { return redrawn_; }

private:
    Image whole_, changed_;
    SoftPainter wholePainter_, changedPainter_;
    Canvas wholeCanvas_, changedCanvas_;
    int redrawn_ = 0;
};

// What a child does in a frame of a screen's script.
using Script = std::function<void(testkit::Game&, int frame)>;

struct Screen {
    const char* name;
    int frames;
    Script play;
};

void tapAt(testkit::Game& game, int frame, int when, Vec2 point) {
    if (frame == when) game.tapScreen(point);
}

// Presses at `from` on frame `when`, drags to `to` over `steps` frames and lets go.
void dragAt(testkit::Game& game, int frame, int when, Vec2 from, Vec2 to, int steps) {
    if (frame == when) game.pressScreen(from);
    if (frame > when && frame <= when + steps) {
        float t = static_cast<float>(frame - when) / static_cast<float>(steps);
        game.moveToScreen({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    if (frame == when + steps + 1) game.release();
}

TEST(CanvasChanges, RealScreensPlayedGiveTheWholeDrawsPixels) {
    const Screen screens[] = {
        {"MainScreeen", 80, [](testkit::Game&, int) {}},
        {"LevelScreen", 120,
         [](testkit::Game& g, int f) {
             dragAt(g, f, 30, {540, 1400}, {540, 700}, 20);
         }},
        {"CardMatch", 150,
         [](testkit::Game& g, int f) {
             tapAt(g, f, 20, {300, 700});
             tapAt(g, f, 60, {780, 700});
             tapAt(g, f, 100, {300, 1200});
         }},
        {"SeaBubblePop", 120,
         [](testkit::Game& g, int f) {
             for (int i = 0; i < 6; ++i) tapAt(g, f, 15 + i * 15, {200.f + i * 140, 900});
         }},
        {"JigsawPuzzle", 120,
         [](testkit::Game& g, int f) {
             dragAt(g, f, 40, {200, 1700}, {540, 900}, 30);
         }},
        {"ColoringMermaid", 120,
         [](testkit::Game& g, int f) {
             tapAt(g, f, 10, {100, 1800});
             dragAt(g, f, 30, {300, 600}, {800, 1100}, 40);
         }},
        {"GrabCoin", 120,
         [](testkit::Game& g, int f) {
             dragAt(g, f, 20, {540, 1500}, {900, 1500}, 40);
         }},
    };
    for (const Screen& screen : screens) {
        testkit::Game game;
        game.loadScreen(screen.name);
        WholeAndChanges both;
        for (int f = 0; f < screen.frames; ++f) {
            screen.play(game, f);
            game.frame();
            std::string differs = both.draw(game.engine().buildFrame());
            ASSERT_EQ(differs, "") << screen.name << " frame " << f;
        }
        EXPECT_EQ(game.errorCount(), 0u) << screen.name;
    }
}

// A picture with soft edges and colour in every texel, so that a sample a little off shows.
const engine::Sprite* pattern(testkit::Game& game) {
    engine::Pixels px;
    px.width = 48, px.height = 32;
    for (int y = 0; y < px.height; ++y) {
        for (int x = 0; x < px.width; ++x) {
            int edge = std::min({x, y, px.width - 1 - x, px.height - 1 - y});
            px.rgba.insert(px.rgba.end(), {static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 8),
                                           static_cast<uint8_t>((x * y) & 255),
                                           static_cast<uint8_t>(std::min(255, 60 + edge * 50))});
        }
    }
    engine::Sprite s;
    s.name = "pattern";
    s.width = px.width, s.height = px.height;
    s.pixelsPerUnit = 40;
    s.image = std::make_shared<engine::Pixels>(std::move(px));
    return game.engine().assets().addSprite(std::move(s));
}

DrawItem spriteItem(uint64_t serial, const engine::Sprite* sprite, Affine transform) {
    DrawItem item;
    item.kind = DrawItem::Kind::Sprite;
    item.key.serial = serial;
    item.sprite = sprite;
    item.transform = transform;
    return item;
}

// Frame `f` of a scene whose every item changes in its own way.
DrawList sceneAt(const engine::Sprite* sprite, int f) {
    DrawList list;
    list.view = {-6.75f, -12, 13.5f, 24};
    list.screen = {1080, 1920};
    if (f == 70) list.background = engine::Color::hex(0x204060);
    float t = static_cast<float>(f);
    // Turning, growing, moving and flipping sprites, some across the others.
    list.items.push_back(spriteItem(1, sprite, Affine::trs({-3, 6}, t * 7.3f, {1, 1})));
    list.items.push_back(
        spriteItem(2, sprite, Affine::trs({2, 6}, 0, {1 + t * 0.037f, 1 + t * 0.021f})));
    list.items.push_back(spriteItem(3, sprite, Affine::trs({-4 + t * 0.09f, 2}, 3, {2, 2})));
    DrawItem flipped = spriteItem(4, sprite, Affine::trs({1, 1.5f}, -20, {1.5f, 1.5f}));
    flipped.flipX = (f / 10) % 2 == 1;
    flipped.flipY = (f / 25) % 2 == 1;
    list.items.push_back(flipped);
    // A fading one, one clipped by a window that slides, one that comes and goes.
    DrawItem fading = spriteItem(5, sprite, Affine::trs({0, -2}, 45, {3, 3}));
    fading.color = {1, 0.8f, 0.6f, std::abs(std::sin(t * 0.1f))};
    list.items.push_back(fading);
    DrawItem clipped = spriteItem(6, sprite, Affine::trs({-2, -6}, 10, {4, 4}));
    clipped.clip = engine::Rect{-3.5f + t * 0.03f, -7, 2.5f, 2.2f};
    list.items.push_back(clipped);
    if (f >= 15 && f < 50) {
        list.items.push_back(spriteItem(7, sprite, Affine::trs({3, -6}, t, {2.5f, -2.5f})));
    }
    // A line that grows, world text that changes, and on the UI layer a turned panel with a
    // label and a counter.
    DrawItem line;
    line.kind = DrawItem::Kind::Line;
    line.key.serial = 8;
    line.capVertices = 8;
    for (int i = 0; i <= f / 8; ++i) {
        line.points.push_back({-6 + i * 0.5f, -9 + std::sin(i * 0.7f)});
        line.widths.push_back(0.3f);
        line.colors.push_back(engine::Color::hex(0xFF8040));
    }
    list.items.push_back(line);
    DrawItem words;
    words.kind = DrawItem::Kind::Text;
    words.key.serial = 9;
    words.text = f < 40 ? "Hello" : "Sea\nstar";
    words.fontSize = 0.6f;
    words.transform = Affine::trs({3, 0}, t * 2, {1, 1});
    list.items.push_back(words);
    DrawItem panel;
    panel.kind = DrawItem::Kind::Rect;
    panel.layer = DrawLayer::UI;
    panel.key.serial = 10;
    panel.rect = {-150, -60, 300, 120};
    panel.color = {0.9f, 0.9f, 1, 0.7f};
    panel.transform = Affine::trs({540, 1500}, f < 60 ? 0 : 5.f * (t - 60), {1, 1});
    list.items.push_back(panel);
    DrawItem counter;
    counter.kind = DrawItem::Kind::Text;
    counter.layer = DrawLayer::UI;
    counter.key.serial = 11;
    counter.text = std::to_string(f / 9);
    counter.fontSize = 80;
    counter.rect = {440, 1440, 200, 120};
    counter.color = engine::Color::black();
    list.items.push_back(counter);
    DrawItem image = spriteItem(12, sprite, {});
    image.layer = DrawLayer::UI;
    image.rect = {100 + t * 3.1f, 200, 150, 100};
    image.uv = {0.25f, 0, 0.5f, 1};
    list.items.push_back(image);
    engine::sortDrawList(list);
    return list;
}

TEST(CanvasChanges, ItemsThatTurnScaleFlipFadeAndChangeGiveTheWholeDrawsPixels) {
    if (findGameFont().empty()) GTEST_SKIP() << "fonts-comfortaa is not installed";
    testkit::Game game;
    const engine::Sprite* sprite = pattern(game);
    WholeAndChanges both;
    for (int f = 0; f < 90; ++f) {
        ASSERT_EQ(both.draw(sceneAt(sprite, f)), "") << "frame " << f;
    }
    // A frame like the last draws nothing.
    int before = both.redrawn();
    ASSERT_EQ(both.draw(sceneAt(sprite, 89)), "");
    EXPECT_EQ(both.redrawn(), before);
}

}  // namespace
}  // namespace painter
