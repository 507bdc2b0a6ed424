// The software drawing path, looked at pixel by pixel: draw lists built by hand (and one frame
// of a real world) rendered offscreen at the reference size, then probed at known points; and
// sprites of downloaded images on both painters.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/engine/engine.h"
#include "platform/painter/png.h"
#include "platform/painter/surface_renderer.h"
#include "platform/sdl/renderer_painter.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/services/services.h"
#include "testkit/server_process.h"
#include "testkit/testkit.h"

namespace {

namespace fs = std::filesystem;
using engine::Affine;
using engine::Color;
using engine::DrawItem;
using engine::DrawLayer;
using engine::Vec2;
using painter::Rgba;

// Opaque black is also the background of `referenceFrame`, so a probe that expects kBlack checks
// that nothing was painted at that point.
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kYellow{255, 255, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

::testing::AssertionResult near(Rgba got, Rgba want, int tolerance = 6) {
    // The channels arrive as int, so 3 against 250 gives -247 instead of a wrapped byte. A
    // difference equal to the tolerance still passes: with the default of 6, 249 is near 255 and
    // 248 is not.
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a)) {
        // The unary plus promotes each uint8_t to int; without it the stream would print the
        // channels as characters.
        return ::testing::AssertionFailure()
               << "got (" << +got.r << "," << +got.g << "," << +got.b << "," << +got.a << ") want ("
               << +want.r << "," << +want.g << "," << +want.b << "," << +want.a << ")";
    }
    return ::testing::AssertionSuccess();
}

// Turns float channels in 0..1 into bytes, rounding to nearest: 0.5 becomes 127.5 and then 128.
// The alpha of `c` is dropped, because the result stands for what an opaque item leaves on an
// opaque frame.
Rgba rgba(Color c) {
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(v * 255)); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

/// Writes a PNG (or, with `jpeg`, a JPEG) of `width` × `height` pixels whose colour at (x, y)
/// from the top left is `at(x, y)`.
void writeImage(const std::string& path, int width, int height,
                const std::function<Rgba(int, int)>& at, bool jpeg = false) {
    // The ASSERT macros here return from this helper only, not from the test that called it. The
    // failure is recorded, but the caller runs on with the image absent.
    if (!jpeg) {
        painter::Image image(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                Rgba c = at(x, y);
                // Packs one pixel as 0xAARRGGBB: opaque (255, 201, 60) becomes 0xFFFFC93C. The
                // channels are widened to uint32_t first, since shifting 255 left by 24 does not
                // fit a signed int.
                image.row(y)[x] =
                    (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
            }
        }
        std::string error;
        ASSERT_TRUE(painter::writePngAtomically(image, path, &error)) << error;
        return;
    }
    // The painter writes no JPEG; downloaded photos are, so SDL_image makes them here.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(s, nullptr);
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgba c = at(x, y);
            // The pitch is the length of a row in bytes and may be larger than width * 4, so rows
            // are found through it and not by counting pixels.
            uint8_t* p = px + y * s->pitch + x * 4;
            // ABGR8888 names the channels from the high byte of the 32-bit value down, so on a
            // little-endian machine the bytes lie in memory as r, g, b, a.
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    // JPEG loses detail even at quality 95, so a test that probes such an image has to allow more
    // than the default tolerance.
    int saved = IMG_SaveJPG(s, path.c_str(), 95);
    ASSERT_EQ(saved, 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// Shorthand for a square image, always a PNG. Three arguments select it; giving a width and a
// height selects the overload above.
void writeImage(const std::string& path, int size, const std::function<Rgba(int, int)>& at) {
    writeImage(path, size, size, at);
}

/// Quadrants red, blue (top) and green, yellow (bottom): every turn and flip shows.
Rgba quadrants(int x, int y, int size = 150) {
    // Here y grows downwards, as in the image file. The middle column and row belong to the right
    // and bottom halves: with size 150, x = 74 is left and x = 75 is right.
    bool right = x >= size / 2, bottom = y >= size / 2;
    return bottom ? (right ? kYellow : kGreen) : (right ? kBlue : kRed);
}

/// The reference camera: 7.2 × 12.8 units on 1080 × 1920 pixels, 150 pixels a unit.
engine::DrawList referenceFrame(Vec2 screen = {1080, 1920}) {
    // The view is given by its lower left corner and its size, so world (0, 0) falls in the middle
    // of the frame. A different `screen` changes only the size in pixels, not the part of the
    // world in view.
    engine::DrawList list;
    list.background = Color::black();
    list.view = {-3.6f, -6.4f, 7.2f, 12.8f};
    list.screen = screen;
    return list;
}

/// Pixel of a world point on the reference frame, origin top left.
std::pair<int, int> pixelOf(Vec2 world) {
    // Shifts the point to the view's left and top edges, flips y and scales by 150. World (1, 2)
    // gives x = 4.6 * 150 = 690 and y = 4.4 * 150 = 660. It holds for a 1080 × 1920 frame only.
    return {static_cast<int>(std::floor((world.x + 3.6f) * 150)),
            static_cast<int>(std::floor((6.4f - world.y) * 150))};
}

/// A sprite of 150 pixels a side (one unit) drawn from the file at `path`.
engine::Sprite fileSprite(const std::string& name, const std::string& path) {
    // The file is not opened here, so a test can build a sprite for a path that does not exist and
    // see what the painter makes of it.
    engine::Sprite s;
    s.name = name;
    s.width = s.height = 150;
    s.path = path;
    return s;
}

// The item keeps just the pointer, so the sprite has to outlive every draw of the list. The layer
// stays at its default; UI tests set `layer` and `rect` on the returned item.
DrawItem spriteItem(const engine::Sprite* sprite, Affine transform = {}, Color color = {}) {
    DrawItem item;
    item.kind = DrawItem::Kind::Sprite;
    item.sprite = sprite;
    item.transform = transform;
    item.color = color;
    return item;
}

// The meaning of `rect` depends on the layer: world units from the lower left corner for World,
// reference pixels from the top left corner for UI.
DrawItem rectItem(DrawLayer layer, engine::Rect rect, Color color) {
    DrawItem item;
    item.kind = DrawItem::Kind::Rect;
    item.layer = layer;
    item.rect = rect;
    item.color = color;
    return item;
}

// Builds a line of one width throughout. `colors` needs one entry for each point, and `caps`
// chooses the ends: 0 leaves them flat, while the tests pass 8 for round ones.
DrawItem lineItem(std::vector<Vec2> points, float width, std::vector<Color> colors, int caps) {
    DrawItem item;
    item.kind = DrawItem::Kind::Line;
    item.points = std::move(points);
    // The count is read from `item.points`, because `points` has just been moved from and no
    // longer tells how many there were.
    item.widths.assign(item.points.size(), width);
    item.colors = std::move(colors);
    item.capVertices = caps;
    return item;
}

// GoogleTest builds a new fixture for each test, so every test has its own folder, renderer and
// quadrant sprite. A test fills a draw list, passes it to `draw` and then probes the picture with
// `at`.
class RenderTest : public ::testing::Test {
protected:
    // A fatal failure in here, including one inside `writeImage`, makes GoogleTest skip the test
    // body, so a test can use `renderer` without checking it for null.
    void SetUp() override {
        std::string error;
        renderer = painter::SurfaceRenderer::create({1080, 1920}, &error);
        ASSERT_NE(renderer, nullptr) << error;
        writeImage(dir.file("quadrants.png"), 150, [](int x, int y) { return quadrants(x, y); });
        quad = fileSprite("test/quadrants", dir.file("quadrants.png"));
    }

    // Reads the frame drawn last, as one pixel without any averaging. Probes should keep clear of
    // edges, where antialiasing mixes colours.
    Rgba at(Vec2 world) const {
        auto [x, y] = pixelOf(world);
        return renderer->pixel(x, y);
    }

    /// Renders and, with TIDEPOOL_RENDER_SHOTS set, keeps a PNG of the frame to look at.
    void draw(const engine::DrawList& list) {
        renderer->render(list);
        if (const char* shots = std::getenv("TIDEPOOL_RENDER_SHOTS")) {
            // The file is named after the running test, so a test that draws several frames
            // overwrites its picture and leaves the last one.
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string name = std::string(info->test_suite_name()) + "_" + info->name();
            // Parameterised tests have slashes in their names, which would be taken for folders.
            // "Render/SpriteOrientation_ShowsTheQuadrantExpected/upright" becomes
            // "Render_SpriteOrientation_ShowsTheQuadrantExpected_upright".
            std::replace(name.begin(), name.end(), '/', '_');
            renderer->writePng(std::string(shots) + "/" + name + ".png");
        }
    }

    // Being declared first, the folder is destroyed last, after the renderer that draws from the
    // files in it.
    testkit::TempDir dir{"tidepool-render"};
    std::unique_ptr<painter::SurfaceRenderer> renderer;
    // Draw items point at this member, so it must not be replaced between filling a list and
    // drawing it.
    engine::Sprite quad;
};

TEST_F(RenderTest, DrawsATintedSpriteFromItsPng) {
    // White multiplied by a tint is the tint itself, so the probes can compare with the plain
    // colour.
    writeImage(dir.file("white.png"), 150, [](int, int) { return kWhite; });
    engine::Sprite white = fileSprite("test/white", dir.file("white.png"));
    engine::DrawList list = referenceFrame();
    Color coral = Color::hex(0xFF6F59);
    list.items.push_back(spriteItem(&white, Affine::trs({1, 2}, 0, {1, 1}), coral));
    draw(list);

    // The sprite is one unit wide around (1, 2), so it reaches from 0.5 to 1.5 in x: the probe at
    // 1.4 lies inside it and the one at 1.6 outside.
    EXPECT_TRUE(near(at({1, 2}), rgba(coral)));
    EXPECT_TRUE(near(at({1.4f, 2.4f}), rgba(coral)));
    EXPECT_TRUE(near(at({1.6f, 2}), kBlack));
    EXPECT_TRUE(near(at({0, 0}), kBlack));
}

// One row of the table below: how the quadrant sprite is placed, and the colour that must show at
// one point. All the transforms leave the sprite's centre at the world origin, so the probe is a
// world point as well.
struct Orientation {
    const char* name;
    Affine transform;
    // The flips act on the picture before `transform` does. In "quarterTurnFlipped" the flip
    // brings blue to the top left and the turn takes it to the bottom left; the other order would
    // show green there.
    bool flipX, flipY;
    Vec2 probe;  // world units from the sprite's centre
    Rgba expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages in place
// of the struct's raw bytes. It has to stay in the namespace of the type.
void PrintTo(const Orientation& o, std::ostream* os) {
    *os << o.name;
}

class SpriteOrientation : public RenderTest, public ::testing::WithParamInterface<Orientation> {};

TEST_P(SpriteOrientation, ShowsTheQuadrantExpected) {
    const Orientation& o = GetParam();
    engine::DrawList list = referenceFrame();
    DrawItem item = spriteItem(&quad, o.transform);
    item.flipX = o.flipX;
    item.flipY = o.flipY;
    list.items.push_back(item);
    draw(list);
    EXPECT_TRUE(near(at(o.probe), o.expected)) << o.name;
}

// A quarter of a unit is the middle of a quadrant on a one-unit sprite, as far as possible from
// the seams between colours and from the outer edge.
const float kQ = 0.25f;
// Undoing the transform on the probe gives the quadrant. For "eighthTurn", (-0.3, 0) turned back
// by 45 degrees is (-0.21, 0.21): top left, red. Squashed to half its width the sprite ends at x =
// -0.25, so -0.2 is red and -0.3 is background. The last argument makes test names from `name`,
// which must therefore be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Render, SpriteOrientation,
    ::testing::Values(
        Orientation{"upright", {}, false, false, {-kQ, kQ}, kRed},
        Orientation{"uprightBottomRight", {}, false, false, {kQ, -kQ}, kYellow},
        Orientation{"flipX", {}, true, false, {-kQ, kQ}, kBlue},
        Orientation{"flipY", {}, false, true, {-kQ, kQ}, kGreen},
        Orientation{"flipBoth", {}, true, true, {-kQ, kQ}, kYellow},
        Orientation{"mirroredByScale", Affine::trs({}, 0, {-1, 1}), false, false, {-kQ, kQ}, kBlue},
        // A quarter turn counter-clockwise takes the top left corner to the bottom left.
        Orientation{"quarterTurn", Affine::trs({}, 90, {1, 1}), false, false, {-kQ, -kQ}, kRed},
        Orientation{"quarterTurnTop", Affine::trs({}, 90, {1, 1}), false, false, {-kQ, kQ}, kBlue},
        Orientation{
            "quarterTurnFlipped", Affine::trs({}, 90, {1, 1}), true, false, {-kQ, -kQ}, kBlue},
        Orientation{"halfTurn", Affine::trs({}, 180, {1, 1}), false, false, {-kQ, kQ}, kYellow},
        Orientation{
            "threeQuarterTurn", Affine::trs({}, 270, {1, 1}), false, false, {-kQ, kQ}, kGreen},
        Orientation{"eighthTurn", Affine::trs({}, 45, {1, 1}), false, false, {-0.3f, 0}, kRed},
        Orientation{"doubleSize", Affine::trs({}, 0, {2, 2}), false, false, {-0.7f, 0.7f}, kRed},
        // A card turned about y shows as a squash: half as wide, nothing beyond.
        Orientation{
            "squashedInside", Affine::trs({}, 0, {0.5f, 1}), false, false, {-0.2f, kQ}, kRed},
        Orientation{
            "squashedOutside", Affine::trs({}, 0, {0.5f, 1}), false, false, {-0.3f, kQ}, kBlack}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, LaterItemsDrawOnTop) {
    engine::DrawList list = referenceFrame();
    list.items.push_back(rectItem(DrawLayer::World, {-1, -1, 2, 2}, Color::hex(0xFF0000)));
    // This sprite covers 0.5 to 1.5 both ways, so it overlaps the red rectangle with its green
    // quadrant and the white one with its blue quadrant.
    list.items.push_back(spriteItem(&quad, Affine::trs({1, 1}, 0, {1, 1})));
    list.items.push_back(rectItem(DrawLayer::World, {1.25f, 1.25f, 1, 1}, Color::white()));
    // In reference pixels this is the top left quarter of the screen. It ends before column 540
    // and row 960, so the probe at world (0, 0), pixel (540, 960), is just outside and stays pure
    // red.
    list.items.push_back(rectItem(DrawLayer::UI, {0, 0, 540, 960}, Color::hex(0x0000FF, 0.5f)));
    draw(list);

    EXPECT_TRUE(near(at({0, 0}), kRed));
    EXPECT_TRUE(near(at({0.75f, 0.75f}), kGreen));  // the sprite's corner over the red rect
    EXPECT_TRUE(near(at({1.1f, 1.1f}), kBlue));     // the sprite where nothing covers it
    EXPECT_TRUE(near(at({1.4f, 1.4f}), kWhite));    // the white rect over the sprite
    // The UI draws over the world, here half transparent.
    EXPECT_TRUE(near(at({-2, 5}), {0, 0, 128, 255}, 2));
    // Half of red and half of blue: 255 * 0.5 = 127.5, rounded to 128 in both channels.
    EXPECT_TRUE(near(at({-0.5f, 0.5f}), {128, 0, 128, 255}, 2));
}

// A phone that shakes turns its picture by hundredths of a degree. Along a row the samples step
// in fixed point, whose rounding gathers over hundreds of pixels to more than the one-pixel margin
// of the rows near the picture's top and bottom edges, where a sample then reads the row beyond
// the picture (the sanitizer build sees the read past the texture).
TEST_F(RenderTest, ABarelyTurnedSpriteReadsOnlyItsOwnTexels) {
    for (float degrees : {0.003f, 0.007f, 0.01f, 0.013f, 0.02f, 0.05f, -0.01f, -0.02f}) {
        for (float scale : {5.f, 6.f, 7.f}) {
            engine::DrawList list = referenceFrame();
            list.items.push_back(
                spriteItem(&quad, Affine::trs({0.3f, 0}, degrees, {scale, scale})));
            draw(list);
            // The middle of a quadrant at this scale. Scale 6 gives q = 1.5 and probes at (-1.2,
            // 1.5) and (1.8, -1.5). Even the largest turn, 0.05 degrees, moves these points by
            // less than half a pixel, so the probes need not turn with the sprite.
            float q = scale / 4;
            EXPECT_TRUE(near(at({0.3f - q, q}), kRed)) << degrees << " degrees, scale " << scale;
            EXPECT_TRUE(near(at({0.3f + q, -q}), kYellow))
                << degrees << " degrees, scale " << scale;
        }
    }
}

TEST_F(RenderTest, ClipRectangleKeepsOnlyWhatIsInside) {
    engine::DrawList list = referenceFrame();
    // At twice its size the sprite covers -1 to 1 both ways. Without the clip, (0.5, 0.5) would be
    // blue and (-0.5, -0.5) green.
    DrawItem item = spriteItem(&quad, Affine::trs({}, 0, {2, 2}));
    item.clip = engine::Rect{-1, 0, 1, 1};  // the top left quadrant only
    list.items.push_back(item);
    list.items.push_back(rectItem(DrawLayer::World, {1, 1, 1, 1}, Color::white()));
    draw(list);

    EXPECT_TRUE(near(at({-0.5f, 0.5f}), kRed));
    EXPECT_TRUE(near(at({0.5f, 0.5f}), kBlack));
    EXPECT_TRUE(near(at({-0.5f, -0.5f}), kBlack));
    EXPECT_TRUE(near(at({1.5f, 1.5f}), kWhite));  // the clip ends with its item
}

// One point to look at on the L-shaped line that the test below draws, and whether the line's
// colour or the background must show there.
struct LineProbe {
    const char* name;
    int capVertices;
    Vec2 probe;
    bool covered;
};

void PrintTo(const LineProbe& p, std::ostream* os) {
    *os << p.name;
}

class LineShape : public RenderTest, public ::testing::WithParamInterface<LineProbe> {};

// An L of width 0.4: from the left to the centre, then up.
TEST_P(LineShape, CoversWhatItsWidthCapsAndJoinsCover) {
    const LineProbe& p = GetParam();
    engine::DrawList list = referenceFrame();
    Color kelp = Color::hex(0x5BBF4A);
    // The corner at (0, 0) is a point of its own, which makes a join there; the caps sit at (-1,
    // 0) and (0, 1).
    list.items.push_back(
        lineItem({{-1, 0}, {0, 0}, {0, 1}}, 0.4f, {kelp, kelp, kelp}, p.capVertices));
    draw(list);
    EXPECT_TRUE(near(at(p.probe), p.covered ? rgba(kelp) : kBlack)) << p.name;
}

INSTANTIATE_TEST_SUITE_P(
    Render, LineShape,
    ::testing::Values(LineProbe{"onTheLine", 8, {-0.5f, 0}, true},
                      LineProbe{"insideTheWidth", 8, {-0.5f, 0.17f}, true},
                      LineProbe{"beyondTheWidth", 8, {-0.5f, 0.23f}, false},
                      LineProbe{"roundCap", 8, {-1.15f, 0}, true},
                      LineProbe{"flatEnd", 0, {-1.1f, 0}, false},
                      LineProbe{"roundCapCorner", 8, {-1.15f, 0.15f}, false},
                      LineProbe{"outerCornerOfTheJoin", 8, {0.12f, -0.12f}, true},
                      LineProbe{"beyondTheRoundJoin", 8, {0.17f, -0.17f}, false},
                      LineProbe{"secondSegment", 8, {0.15f, 0.6f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A scribble of one opaque colour: every pixel whose centre is nearer to the line than half its
// width less half a pixel is painted, no pixel farther than half its width and half a pixel, and
// the pixels of the rim between take the colour by how near they are (an antialiased edge); with
// round caps and joins, however the line turns or doubles back (short, long, horizontal,
// vertical and repeated points included), and for lines long enough to be drawn in several runs,
// whose shared rims are blended once. Two lines blend over each other.
TEST_F(RenderTest, OpaqueRoundLinesCoverTheirWidthWithSmoothEdges) {
    // The first point is given twice, which makes a segment without length, and the step from
    // (0.3, -0.6) to (0.31, -0.6) is only 1.5 pixels long.
    std::vector<Vec2> points = {{-1.5f, 0},    {-1.5f, 0},     {-1.2f, 0.05f}, {-1.2f, 0.8f},
                                {-0.4f, 0.8f}, {-0.35f, 0.1f}, {0.3f, -0.6f},  {0.31f, -0.6f},
                                {1.2f, 0.4f},  {0.2f, 0.45f},  {1.4f, 0.5f}};
    // A wave of 200 short segments running left from x = 1.4 to about -0.99, between y = -1.55 and
    // -0.85. It belongs to the same line as the points above.
    for (int i = 0; i < 200; ++i) {
        float t = static_cast<float>(i) * 0.07f;
        points.push_back({1.4f - 0.012f * i, -1.2f + 0.35f * std::sin(t * 3)});
    }
    const std::vector<Vec2> hook = {{1.6f, 1.0f}, {0.8f, 1.1f}, {0.9f, 0.7f}};
    const float width = 0.2f;
    engine::DrawList list = referenceFrame();
    Color coral = Color::hex(0xFF6F59);
    for (const auto& line : {points, hook})
        list.items.push_back(lineItem(line, width, std::vector<Color>(line.size(), coral), 8));
    draw(list);

    // Pixels from the line's rim, outwards.
    auto rim = [&](const std::vector<Vec2>& line, Vec2 p) {
        // Takes the distance from `p` to the nearest segment. Using the minimum means that places
        // where the line crosses itself count as covered once.
        float best = 1e9f;
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            Vec2 a = line[i], d = line[i + 1] - a;
            float l2 = engine::dot(d, d);
            // The clamp keeps the nearest point on the segment; past an end the distance is
            // measured to the end point, which gives the shape of a round cap or join. A repeated
            // point has l2 = 0, and taking t = 0 there avoids dividing by zero.
            float t = l2 > 0 ? std::clamp(engine::dot(p - a, d) / l2, 0.f, 1.f) : 0;
            best = std::min(best, (p - (a + d * t)).length());
        }
        // Negative inside the line, zero on its rim, positive outside. A point 0.08 from the
        // middle of the line gives (0.08 - 0.1) * 150 = -3 pixels.
        return (best - width / 2) * 150;
    };
    // Turns the distance into cover over a ramp one pixel wide: -0.5 and below is 1, exactly on
    // the rim is 0.5, and 0.5 and above is 0.
    auto share = [](float rim) { return std::clamp(0.5f - rim, 0.f, 1.f); };
    Rgba full = rgba(coral);
    int inside = 0, edge = 0;
    // The scanned window is about 540 × 450 pixels and contains both lines with their full width,
    // so stray paint close around them is found too.
    for (int y = pixelOf({0, 1.2f}).second; y < pixelOf({0, -1.8f}).second; ++y) {
        for (int x = pixelOf({-1.8f, 0}).first; x < pixelOf({1.8f, 0}).first; ++x) {
            // The centre of pixel (x, y) in world units.
            Vec2 c{(static_cast<float>(x) + 0.5f) / 150 - 3.6f,
                   6.4f - (static_cast<float>(y) + 0.5f) / 150};
            // The two lines are separate items blended one after the other, so what stays
            // uncovered is multiplied: covers of 0.5 and 0.5 make 1 - 0.5 * 0.5 = 0.75. Adding
            // them would give 1.
            float a = 1 - (1 - share(rim(points, c))) * (1 - share(rim(hook, c)));
            // The background is black, so blending by `a` comes down to scaling the colour.
            Rgba want{static_cast<uint8_t>(std::lround(full.r * a)),
                      static_cast<uint8_t>(std::lround(full.g * a)),
                      static_cast<uint8_t>(std::lround(full.b * a)), 255};
            Rgba got = renderer->pixel(x, y);
            if (a >= 1) {
                // Fully covered pixels must match exactly, with no tolerance; a seam between two
                // runs of the line would show here. ASSERT stops at the first wrong pixel instead
                // of reporting thousands.
                ASSERT_EQ(got, full) << "pixel " << x << ", " << y;
                ++inside;
            } else if (a <= 0) {
                ASSERT_EQ(got, kBlack) << "pixel " << x << ", " << y;
            } else {
                ASSERT_TRUE(near(got, want, 3))
                    << "pixel " << x << ", " << y << " at " << rim(points, c) << " px from the rim";
                ++edge;
            }
        }
    }
    // Both counts follow from the geometry above, not from the picture. They make sure that the
    // loop compared a large body of pixels of either kind, should someone change the points or the
    // window.
    EXPECT_GT(inside, 50000);
    EXPECT_GT(edge, 3000);
}

TEST_F(RenderTest, ARoundLineOfOnePointIsADot) {
    engine::DrawList list = referenceFrame();
    // With a single point there is no segment, so only the round cap can paint anything. The
    // radius is 0.2: 0.18 above the point is white and 0.22 is black, and (0.65, 0.65) is 0.21
    // away although a square would contain it.
    list.items.push_back(lineItem({{0.5f, 0.5f}}, 0.4f, {Color::white()}, 8));
    draw(list);
    EXPECT_TRUE(near(at({0.5f, 0.5f}), kWhite));
    EXPECT_TRUE(near(at({0.5f, 0.68f}), kWhite));
    EXPECT_TRUE(near(at({0.5f, 0.72f}), kBlack));
    EXPECT_TRUE(near(at({0.65f, 0.65f}), kBlack)) << "round, not square";
}

TEST_F(RenderTest, LineColoursBlendFromPointToPoint) {
    engine::DrawList list = referenceFrame();
    list.items.push_back(
        lineItem({{-2, 0}, {2, 0}}, 0.3f, {Color::hex(0xFF0000), Color::hex(0x0000FF)}, 8));
    draw(list);
    Rgba start = at({-1.9f, 0}), middle = at({0, 0}), end = at({1.9f, 0});
    EXPECT_GT(start.r, 240);
    EXPECT_LT(start.b, 15);
    EXPECT_TRUE(near(middle, {128, 0, 128, 255}, 3));
    EXPECT_GT(end.b, 240);
    EXPECT_LT(end.r, 15);
}

// A screen size for the UI test; `name` becomes part of the test's name.
struct UiCase {
    const char* name;
    Vec2 screen;
};

void PrintTo(const UiCase& c, std::ostream* os) {
    *os << c.name;
}

class UiLayer : public RenderTest, public ::testing::WithParamInterface<UiCase> {};

// UI rectangles are reference pixels from the top left, scaled by the smaller screen ratio.
TEST_P(UiLayer, PlacesRectsAndImagesInReferencePixels) {
    const UiCase& c = GetParam();
    engine::DrawList list = referenceFrame(c.screen);
    list.items.push_back(rectItem(DrawLayer::UI, {100, 200, 300, 400}, Color::white()));
    // The transform is left at its default, since a UI image is placed by its `rect`. The list
    // stores copies, so the same variable can be altered and pushed again.
    DrawItem image = spriteItem(&quad);
    image.layer = DrawLayer::UI;
    image.rect = {600, 1000, 400, 200};  // stretched: twice as wide as high
    list.items.push_back(image);
    image.rect = {100, 1400, 200, 200};
    image.uv = {0.5f, 0, 0.5f, 1};  // the right half only: blue over yellow
    list.items.push_back(image);
    draw(list);

    // The smaller ratio decides, so that the layout fits both ways. For 540 × 1200 the ratios are
    // 0.5 and 0.625, and the white rectangle starts at pixel (50, 100).
    float s = std::min(c.screen.x / 1080, c.screen.y / 1920);
    auto ui = [&](float x, float y) {
        return renderer->pixel(static_cast<int>(x * s), static_cast<int>(y * s));
    };
    // `SetUp` made the renderer at 1080 × 1920, so for the other cases this shows that drawing a
    // list with another `screen` resizes the picture.
    EXPECT_EQ(renderer->size(), c.screen);
    EXPECT_TRUE(near(ui(110, 210), kWhite));
    EXPECT_TRUE(near(ui(390, 590), kWhite));
    EXPECT_TRUE(near(ui(90, 300), kBlack));
    EXPECT_TRUE(near(ui(200, 610), kBlack));
    // The probes lie 10 reference pixels inside or outside an edge, which is still 5 real pixels
    // at half size.
    EXPECT_TRUE(near(ui(610, 1010), kRed));
    EXPECT_TRUE(near(ui(990, 1010), kBlue));
    EXPECT_TRUE(near(ui(990, 1190), kYellow));
    EXPECT_TRUE(near(ui(1010, 1100), kBlack));
    EXPECT_TRUE(near(ui(110, 1410), kBlue));
    EXPECT_TRUE(near(ui(290, 1590), kYellow));
}

INSTANTIATE_TEST_SUITE_P(Render, UiLayer,
                         ::testing::Values(UiCase{"reference", {1080, 1920}},
                                           UiCase{"halfSize", {540, 960}},
                                           UiCase{"narrowerThanTheReference", {540, 1200}}),
                         [](const auto& info) { return std::string(info.param.name); });

/// Bounds of the lit pixels in the rows from `y0` to `y1`.
struct Lit {
    // Starts as an empty range, so the first lit pixel sets all four bounds. If nothing is lit,
    // the minimum stays above the maximum and the position checks fail by a wide margin.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};

// `y0` is included and `y1` is not. Rows are chosen so that each range holds one label only.
Lit litPixels(const painter::SurfaceRenderer& r, int y0, int y1) {
    Lit lit;
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < static_cast<int>(r.size().x); ++x) {
            // Half brightness is the limit for a lit pixel, so faint antialiased rims do not widen
            // the bounds.
            if (r.pixel(x, y).g < 128) continue;
            lit.minX = std::min(lit.minX, x), lit.maxX = std::max(lit.maxX, x);
            lit.minY = std::min(lit.minY, y), lit.maxY = std::max(lit.maxY, y);
        }
    }
    return lit;
}

TEST_F(RenderTest, TextIsPlacedInItsRectAndWorldTextOnItsObject) {
    // Without the font there is no text to measure, so the test reports itself as skipped and does
    // not fail.
    if (painter::findGameFont().empty()) GTEST_SKIP() << "fonts-comfortaa is not installed";
    engine::DrawList list = referenceFrame();
    DrawItem label;
    label.kind = DrawItem::Kind::Text;
    label.layer = DrawLayer::UI;
    label.text = "HELLO";
    label.fontSize = 120;
    label.color = Color::white();
    label.rect = {140, 400, 800, 200};  // centred both ways
    list.items.push_back(label);
    label.rect = {140, 700, 800, 200};  // right and bottom
    label.align = 2;
    label.verticalAlign = 2;
    list.items.push_back(label);
    // World text: a cap height of one unit, left aligned at (-3, -3).
    label.layer = DrawLayer::World;
    // The size of world text is in units, not in reference pixels as in the UI. The vertical
    // alignment is still 2 from the label before, yet the check below expects the text centred
    // vertically on its point.
    label.fontSize = 1;
    label.align = 0;
    label.transform = Affine::trs({-3, -3}, 0, {1, 1});
    list.items.push_back(label);
    draw(list);

    Lit centred = litPixels(*renderer, 400, 600), corner = litPixels(*renderer, 700, 900);
    // The first rectangle's middle is 140 + 800 / 2 = 540 across and 400 + 200 / 2 = 500 down; the
    // second one ends at 940 and 900.
    EXPECT_NEAR((centred.minX + centred.maxX) / 2.0, 540, 8);
    EXPECT_NEAR((centred.minY + centred.maxY) / 2.0, 500, 20);
    EXPECT_GT(centred.maxX - centred.minX, 300);
    EXPECT_NEAR(corner.maxX, 940, 12);
    EXPECT_GT(corner.maxY, 850);
    EXPECT_LT(corner.maxY, 900);
    Lit world = litPixels(*renderer, 960, 1920);
    auto [wx, wy] = pixelOf({-3, -3});
    EXPECT_NEAR(world.minX, wx, 20);
    EXPECT_NEAR((world.minY + world.maxY) / 2.0, wy, 6);
    // "HELLO" has capitals only and nothing below the baseline, so the height of the lit rows is
    // the cap height: 150 pixels for one unit.
    EXPECT_NEAR(world.maxY - world.minY, 150, 8);  // the cap height, one unit
}

TEST_F(RenderTest, UnreadableSpritesDrawAPlaceholderAndAreReportedOnce) {
    engine::Time time;
    engine::Log log(time);
    log.setStderr(false);
    // Recording lets the test count the messages at the end, while stderr stays quiet about errors
    // that are expected here.
    log.setRecording(true);
    renderer->setLog(&log);
    std::ofstream(dir.file("damaged.png")) << "not a png";
    engine::Sprite missing = fileSprite("test/missing", dir.file("missing.png"));
    engine::Sprite damaged = fileSprite("test/damaged", dir.file("damaged.png"));
    engine::Sprite known = fileSprite("test/known", dir.file("known.png"));
    // Marks the sprite as one already known to have no picture. Its file is absent too, but it
    // must not add to the count at the end.
    known.placeholder = true;
    engine::DrawList list = referenceFrame();
    // Tinted black on purpose: the check below still wants magenta and white, so the placeholder
    // has to ignore the tint.
    list.items.push_back(spriteItem(&missing, Affine::trs({-2, 0}, 0, {1, 1}), Color::black()));
    list.items.push_back(spriteItem(&damaged, Affine::trs({0, 0}, 0, {1, 1})));
    list.items.push_back(spriteItem(&known, Affine::trs({2, 0}, 0, {1, 1})));
    // Drawn small too, from a texture of another size: still one report a file.
    list.items.push_back(spriteItem(&missing, Affine::trs({-2, 3}, 0, {0.2f, 0.2f})));
    list.items.push_back(spriteItem(&damaged, Affine::trs({0, 3}, 0, {0.3f, 0.3f})));
    draw(list);
    // The second frame would raise the count if a failed file were reported each time it is drawn.
    draw(list);

    for (float x : {-2.f, 0.f, 2.f}) {
        bool magenta = false, white = false;
        // Takes ten samples across the sprite, 0.1 apart, so that the test finds both colours
        // without knowing the size of the checker's squares.
        for (float dx = -0.45f; dx < 0.5f; dx += 0.1f) {
            Rgba p = at({x + dx, 0.05f});
            magenta |= near(p, {255, 0, 255, 255});
            white |= near(p, kWhite);
        }
        EXPECT_TRUE(magenta && white) << "no checker at x = " << x;
    }
    // The asset loader reports a known placeholder; the renderer reports each file it failed.
    EXPECT_EQ(log.countAt(engine::LogLevel::Error), 2u);
}

// Fully transparent texels are skipped when a sprite is drawn; a sprite whose clear parts are
// instead barely visible (alpha 1 of 255) is drawn everywhere. The two pictures must agree.
TEST_F(RenderTest, ClearPartsOfAScaledSpriteAreSkippedWithoutChangingAPixel) {
    // Returns a pixel function for `writeImage`; `clear` is captured by value because the
    // parameter is gone when that function runs. The picture has blocks of 25 pixels plus a bar
    // only 3 pixels wide, x = 61 to 63, so there are wide and narrow runs of clear texels.
    auto blocks = [](uint8_t clear) {
        return [clear](int x, int y) {
            bool solid = (x / 25 + y / 25) % 3 == 0 || (x > 60 && x < 64);
            return solid ? Rgba{255, 201, 60, 255} : Rgba{0, 0, 0, clear};
        };
    };
    writeImage(dir.file("skipped.png"), 150, blocks(0));
    writeImage(dir.file("drawn.png"), 150, blocks(1));
    engine::Sprite skipped = fileSprite("test/skipped", dir.file("skipped.png"));
    engine::Sprite drawn = fileSprite("test/drawn", dir.file("drawn.png"));
    // Shrunk, stretched and mirrored, all upright.
    const Affine places[] = {Affine::trs({-1.5f, 1}, 0, {0.7f, 0.7f}),
                             Affine::trs({0.5f, 1}, 0, {1.6f, 0.9f}),
                             Affine::trs({-1, -1.5f}, 0, {-1.3f, 1.1f})};
    // Draws the same three placements with either sprite and returns the pixels of a region that
    // contains them all, in the same order for both, so that they can be compared by index.
    auto frame = [&](const engine::Sprite* sprite) {
        engine::DrawList list = referenceFrame();
        list.background = Color::hex(0x1E90B8);
        for (const Affine& m : places) list.items.push_back(spriteItem(sprite, m));
        renderer->render(list);
        std::vector<Rgba> px;
        for (int y = 600; y < 1500; ++y)
            for (int x = 150; x < 950; ++x) px.push_back(renderer->pixel(x, y));
        return px;
    };
    std::vector<Rgba> a = frame(&skipped), b = frame(&drawn);
    size_t worst = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int d = std::max(
            {std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b)});
        worst = std::max(worst, static_cast<size_t>(d));
    }
    // Black at alpha 1 of 255 can darken a channel by one at most: the background's blue of 184
    // becomes about 183.3. Any larger difference means that skipping has changed the picture.
    EXPECT_LE(worst, 1u);
    // Two frames without any sprite would agree as well, so the solid colour has to occur in one
    // of them.
    EXPECT_NE(std::count(a.begin(), a.end(), Rgba{255, 201, 60, 255}), 0);
}

// Takes the whole way from a world to a file: the screen's objects become a draw list, the
// renderer given to the headless backend paints it, and the capture is read back and probed.
TEST(RenderCapture, AFrameOfAWorldIsWrittenAsAPngOfTheScreensSize) {
    testkit::TempDir dir{"tidepool-render"};
    writeImage(dir.file("white.png"), 150, [](int, int) { return kWhite; });
    testkit::GameOptions options;
    options.registerScreens = false;
    testkit::Game game(options);
    std::string error;
    auto renderer = painter::SurfaceRenderer::create(game.backend().screenSize(), &error);
    ASSERT_NE(renderer, nullptr) << error;
    // The log has to be set before the next step, as the move leaves `renderer` null.
    renderer->setLog(&game.engine().log());
    game.backend().setRenderer(std::move(renderer));
    const engine::Sprite* white =
        game.engine().assets().addSprite(fileSprite("test/white", dir.file("white.png")));
    // The function runs when the screen is loaded, so it captures the sprite pointer by value; the
    // pointer is the one returned by the game's assets, not the temporary passed to them.
    game.engine().registerScreen("Capture", [white](engine::World& world) {
        world.createObject("Main Camera").addComponent<engine::Camera>().background =
            Color::hex(0x0B4F6C);
        auto& fish = world.createObject("Fish");
        fish.transform().setPosition({1, -2, 0});
        auto& sr = fish.addComponent<engine::SpriteRenderer>();
        sr.sprite = white;
        sr.color = Color::hex(0xFFC93C);
    });
    game.loadScreen("Capture");
    std::string shot = dir.file("shot.png");
    // This only asks for a picture; the file is read after the next frame has run.
    game.engine().requestCapture(shot);
    game.frame();

    EXPECT_EQ(game.errorCount(), 0u);
    testkit::Image image = testkit::readPng(shot, &error);
    ASSERT_FALSE(image.empty()) << error;
    EXPECT_EQ(image.width, 1080);
    EXPECT_EQ(image.height, 1920);
    // `pixelOf` assumes 1080 × 1920 pixels, which the two checks above have confirmed. The test
    // kit's pixel type is converted so that `near` can take it.
    auto pixel = [&](Vec2 world) {
        auto [x, y] = pixelOf(world);
        testkit::Rgba p = image.at(x, y);
        return Rgba{p.r, p.g, p.b, p.a};
    };
    EXPECT_TRUE(near(pixel({1, -2}), rgba(Color::hex(0xFFC93C))));
    EXPECT_TRUE(near(pixel({-1, 2}), rgba(Color::hex(0x0B4F6C))));
    // Only the shot and the source image: no temporary file was left behind.
    EXPECT_EQ(testkit::filesIn(dir.path()), 2u);
}

// The error must come back through the return value and `lastError`, without a throw or a crash.
// The view is squeezed into 64 × 64 pixels because the content does not matter here.
TEST(RenderCapture, AnUnwritableFolderFailsWithoutAFile) {
    auto renderer = painter::SurfaceRenderer::create({64, 64});
    ASSERT_NE(renderer, nullptr);
    renderer->render(referenceFrame({64, 64}));
    EXPECT_FALSE(renderer->writePng("/nonexistent-folder/shot.png"));
    EXPECT_FALSE(renderer->lastError().empty());
}

TEST(RenderCapture, AFullDiskKeepsTheLastPictureWhole) {
    testkit::TempDir dir{"tidepool-render"};
    auto renderer = painter::SurfaceRenderer::create({1080, 1920});
    ASSERT_NE(renderer, nullptr);
    renderer->render(referenceFrame({1080, 1920}));
    std::string shot = dir.file("shot.png");
    ASSERT_TRUE(renderer->writePng(shot)) << renderer->lastError();
    auto bytes = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The bytes of a good picture are kept, to be compared after a second write to the same path
    // has failed.
    std::string before = bytes(shot);
    // A file size limit fails writes the way a full disk does (EFBIG instead of ENOSPC).
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write call return an error that
    // the renderer can handle.
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    // Half the size of the same picture is sure to be too small, so the write breaks off partway.
    // Only the soft limit is lowered; the hard limit stays, which allows it to be raised again.
    tight.rlim_cur = before.size() / 2;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    // The result is only stored here. The limit and the signal handler belong to the whole
    // process, so they are put back before any check that could print or write a report.
    bool written = renderer->writePng(shot);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_FALSE(written);
    EXPECT_FALSE(renderer->lastError().empty());
    EXPECT_EQ(bytes(shot), before) << "the picture saved before is still whole";
    EXPECT_EQ(testkit::filesIn(dir.path()), 1u) << "no temporary file is left behind";
}

// Sprites made from downloaded bytes: they have no file, so both painters draw them from the
// pixels the sprite holds.

std::string readFile(const std::string& path) {
    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
    // not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// The accelerated path's painter (SDL's renderer), here on a software target so it runs
/// without a GPU.
class RendererTarget {
public:
    // Builds a chain in which each part uses the one before: surface, renderer, painter, canvas.
    // If a step fails the rest stays null and `ok` returns false.
    explicit RendererTarget(Vec2 size = {1080, 1920}) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(
            0, static_cast<int>(size.x), static_cast<int>(size.y), 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_) return;
        painter_ = std::make_unique<sdl::RendererPainter>(renderer_);
        canvas_ = std::make_unique<painter::Canvas>(*painter_);
    }
    ~RendererTarget() {
        // Taken down in the reverse order of building: the canvas refers to the painter, the
        // painter to the renderer, and the renderer draws into the surface. The default order
        // would leave the two SDL handles unreleased.
        canvas_.reset();
        painter_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    // The canvas is made last, so having one means that all the other parts exist.
    bool ok() const { return canvas_ != nullptr; }
    // The size comes from the list, so `list.screen` should match the size that the surface was
    // created with.
    void draw(const engine::DrawList& list) { canvas_->draw(list, list.screen); }
    Rgba pixel(int x, int y) const {
        // The pitch is in bytes and the pointer steps over 32-bit pixels, hence the division by 4.
        // The channels are taken out by shifting the value, so the order of the bytes in memory
        // does not matter.
        Uint32 p = static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
        return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24)};
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<sdl::RendererPainter> painter_;
    std::unique_ptr<painter::Canvas> canvas_;
};

// Adds a bare game, for its assets and services, and a second painter to the fixture, so that a
// sprite can be drawn by both and the results compared.
class DownloadedSprite : public RenderTest {
protected:
    void SetUp() override {
        // The base class has to run first: it makes the software renderer and writes
        // quadrants.png, which the tests below serve or read.
        RenderTest::SetUp();
        ASSERT_TRUE(accelerated.ok()) << SDL_GetError();
    }

    /// The colour at `world` on each painter, software first.
    std::pair<Rgba, Rgba> both(const engine::Sprite* sprite, Vec2 world) {
        // Draws a fresh frame with the sprite at the origin on both painters at each call, so a
        // change to the sprite between two calls has to show in the second.
        engine::DrawList list = referenceFrame();
        list.items.push_back(spriteItem(sprite));
        draw(list);
        accelerated.draw(list);
        auto [x, y] = pixelOf(world);
        return {renderer->pixel(x, y), accelerated.pixel(x, y)};
    }

    testkit::Game game{testkit::GameOptions::bare()};
    RendererTarget accelerated;
};

TEST_F(DownloadedSprite, APngFromTheServerIsDrawnByBothPainters) {
    // The server is given the fixture's folder, where `SetUp` has put quadrants.png.
    testkit::ServerProcess server(dir.path().string());
    ASSERT_TRUE(server.ok()) << server.error();
    services::WebRequest request = services::current().web->get(server.url("/quadrants.png"));
    // Runs frames while the download is under way. After 600 tries, at least 1.2 seconds, the loop
    // gives up and the check below fails, so a dead server cannot hang the test.
    for (int i = 0; i < 600 && !request->done(); ++i) {
        game.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(request->ok()) << request->error;
    std::string error;
    const engine::Sprite* icon =
        game.engine().assets().spriteFromImage("download/quadrants", request->body, error);
    ASSERT_NE(icon, nullptr) << error;
    EXPECT_EQ(icon->width, 150);
    EXPECT_EQ(icon->height, 150);
    // With no path there is no file to fall back on, so the colours below can only come from the
    // downloaded bytes.
    EXPECT_TRUE(icon->path.empty());
    EXPECT_EQ(game.engine().assets().sprite("download/quadrants"), icon);
    for (auto [probe, want] : {std::pair{Vec2{-kQ, kQ}, kRed},
                               {Vec2{kQ, kQ}, kBlue},
                               {Vec2{-kQ, -kQ}, kGreen},
                               {Vec2{kQ, -kQ}, kYellow}}) {
        auto [soft, gpu] = both(icon, probe);
        EXPECT_TRUE(near(soft, want)) << "software at " << probe.x << ", " << probe.y;
        EXPECT_TRUE(near(gpu, want)) << "accelerated at " << probe.x << ", " << probe.y;
    }
}

TEST_F(DownloadedSprite, ASpriteReplacedByNameDrawsItsNewPixels) {
    writeImage(dir.file("red.png"), 40, [](int, int) { return kRed; });
    writeImage(
        dir.file("blue.png"), 40, 40, [](int, int) { return kBlue; }, /*jpeg=*/true);
    engine::Assets& assets = game.engine().assets();
    std::string error;
    const engine::Sprite* first =
        assets.spriteFromImage("download/tile", readFile(dir.file("red.png")), error);
    ASSERT_NE(first, nullptr) << error;
    // This draw has to come before the replacement: it makes both painters use the red pixels
    // first, so anything they keep from that would show up as red afterwards.
    auto [softRed, gpuRed] = both(first, {0, 0});
    EXPECT_TRUE(near(softRed, kRed));
    EXPECT_TRUE(near(gpuRed, kRed));

    const engine::Sprite* second =
        assets.spriteFromImage("download/tile", readFile(dir.file("blue.png")), error);
    // The sprite is replaced in place and the pointer stays the same, so objects that already hold
    // it show the new picture. A painter therefore cannot tell old from new by the address alone.
    ASSERT_EQ(second, first) << error;
    auto [softBlue, gpuBlue] = both(second, {0, 0});
    // The blue tile is a JPEG, whose colours come back slightly changed, hence the tolerance of
    // 12.
    EXPECT_TRUE(near(softBlue, kBlue, 12));
    EXPECT_TRUE(near(gpuBlue, kBlue, 12));
}

TEST_F(DownloadedSprite, BytesThatAreNoImageAreRefusedAndTheOldSpriteKept) {
    engine::Assets& assets = game.engine().assets();
    std::string error;
    std::string png = readFile(dir.file("quadrants.png"));
    const engine::Sprite* kept = assets.spriteFromImage("download/icon", png, error);
    ASSERT_NE(kept, nullptr) << error;
    // One pixel wider than the limit of 2048 that the message names, and only 2 high, so it is the
    // width that gets it refused.
    writeImage(dir.file("wide.png"), 2049, 2, [](int, int) { return kWhite; });
    writeImage(
        dir.file("photo.jpg"), 64, 64, [](int x, int y) { return quadrants(x, y, 64); }, true);
    // Each row gives the bytes to load and a part of the message expected. 60 bytes of PNG hold
    // the 8-byte signature and the 25-byte header chunk but not the whole picture, so the type is
    // recognised and the content is not accepted; the same goes for 20 bytes of JPEG.
    struct Row {
        const char* name;
        std::string bytes;
        std::string says;
    } rows[] = {
        {"empty", "", "not an image"},
        {"text", "hello", "not an image"},
        {"error page", "<html><body>404 Not Found</body></html>", "not an image"},
        {"cut PNG", png.substr(0, 60), "damaged PNG"},
        {"PNG signature alone", png.substr(0, 8), "damaged PNG"},
        {"too wide", readFile(dir.file("wide.png")), "2048"},
        {"cut JPEG", readFile(dir.file("photo.jpg")).substr(0, 20), "damaged JPEG"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared for each row, so that a message left by the row before cannot satisfy the check.
        error.clear();
        EXPECT_EQ(assets.spriteFromImage("download/icon", row.bytes, error), nullptr);
        EXPECT_NE(error.find(row.says), std::string::npos) << error;
        // All rows use the name of the good sprite. A refused image must leave that entry alone,
        // and reading the width through the old pointer checks that the sprite was not emptied.
        EXPECT_EQ(assets.sprite("download/icon"), kept);
        EXPECT_EQ(kept->width, 150);
    }
}

TEST_F(DownloadedSprite, ItsAlphaTracesCollidersLikeAFilesAlpha) {
    // The left ten columns are opaque and the right ten are clear. The image is wider than high,
    // so a mask with its sides swapped would fail the size checks.
    writeImage(dir.file("half.png"), 20, 10, [](int x, int) {
        return x < 10 ? kWhite : Rgba{0, 0, 0, 0};
    });
    std::string error;
    const engine::Sprite* half = game.engine().assets().spriteFromImage(
        "download/half", readFile(dir.file("half.png")), error);
    ASSERT_NE(half, nullptr) << error;
    // The sprite has no file to read, so the mask has to be made from the pixels it holds. Columns
    // 3 and 15 lie well inside the opaque and the clear half.
    const engine::AlphaMask* mask = half->alphaMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->width, 20);
    EXPECT_EQ(mask->height, 10);
    EXPECT_EQ(mask->at(3, 5), 255);
    EXPECT_EQ(mask->at(15, 5), 0);
}

}  // namespace
