// Sprite textures in memory: a texture keeps only its visible texels and draws exactly as the
// whole image did, turned, flipped, scaled or cut to a part; and the texture cache stays within
// its budget while a screen changes its pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/painter/canvas.h"
#include "platform/painter/png.h"
#include "platform/painter/sampling.h"
#include "platform/painter/soft_painter.h"
#include "platform/painter/textures.h"
#include "testkit/files.h"

namespace {

using engine::Affine;
using painter::Image;
using painter::Rect;
using painter::SoftPainter;
using painter::SoftTexture;

struct Placement {
    const char* name;
    Affine m;   // texture pixels to target pixels
    Rect part;  // empty: the whole texture
    painter::Color tint{255, 255, 255, 255};
};

// A target of 400 × 400 pixels; the image under test is about 300 pixels wide.
const Placement kPlacements[] = {
    {"upright, one texel a pixel", Affine::trs({37, 61}, 0, {1, 1}), {}},
    {"upright, between pixels", Affine::trs({37.5f, 60.25f}, 0, {1, 1}), {}},
    {"mirrored", Affine::trs({340, 20}, 0, {-1, 1}), {}},
    {"shrunk and tinted", Affine::trs({12, 30}, 0, {0.73f, 0.81f}), {}, {255, 140, 40, 200}},
    {"enlarged", Affine::trs({-120, -90}, 0, {1.9f, 1.7f}), {}},
    {"turned", Affine::trs({200, 10}, 33, {1, 1}), {}},
    {"turned and flipped", Affine::trs({150, 330}, -117, {-1.2f, 0.9f}), {}},
    {"barely turned", Affine::trs({40, 40}, 0.4f, {1, 1}), {}},
    {"a part across the content", Affine::trs({10, 10}, 20, {1.3f, 1.3f}), {150, 40, 90, 160}},
    {"a part of the margin only", Affine::trs({10, 10}, 0, {1, 1}), {0, 0, 60, 60}},
};

void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.name;
}

class Cropping : public ::testing::TestWithParam<Placement> {};

/// Draws `texture` with each placement on its own frame and returns all the frames' pixels.
std::vector<uint32_t> drawn(SoftTexture* texture, const Placement& p) {
    Image target(400, 400);
    SoftPainter painter(&target, 2);
    painter.clear({30, 144, 184, 255});
    Rect part = p.part.empty() ? Rect{0, 0, texture->width, texture->height} : p.part;
    painter.drawImage(texture, part, p.m, p.tint);
    painter.flush();
    return target.pixels;
}

// Far from the centre, on a wide clear margin, as a colouring region sits on its page: a soft
// disc with a hole, a gradient and a hard edge, so that every kind of texel is next to the cut.
Image marginedSprite() {
    Image s(300, 240, 0x00000000u);
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            float d = std::hypot(x - 205.5f, y - 70.5f);
            float a = std::clamp(45 - d, 0.f, 1.f) * (d < 12 ? 0.f : 1.f);
            if (x >= 150 && x < 170 && y >= 120 && y < 200) a = 1;  // a hard-edged bar
            auto alpha = static_cast<uint32_t>(a * 255);
            if (!alpha) continue;
            s.row(y)[x] = (alpha << 24) | (static_cast<uint32_t>(x) % 256 << 16) |
                          (static_cast<uint32_t>(y) << 8) | 0x40u;
        }
    }
    return s;
}

TEST_P(Cropping, ASpriteOnAWideClearMarginDrawsAsTheWholeImageDid) {
    Image image = marginedSprite();
    std::unique_ptr<SoftTexture> cut(painter::makeSoftTexture(image, true));
    std::unique_ptr<SoftTexture> whole(painter::makeSoftTexture(image, true, true));
    ASSERT_TRUE(cut && whole);
    EXPECT_EQ(cut->width, 300);
    EXPECT_EQ(cut->height, 240);
    EXPECT_EQ(drawn(cut.get(), GetParam()), drawn(whole.get(), GetParam()));
    // The disc and the bar take 101 × 174 texels of the 300 × 240.
    EXPECT_EQ(cut->kept, (Rect{150, 26, 101, 174}));
    EXPECT_LT(cut->bytes * 3, whole->bytes);
}

INSTANTIATE_TEST_SUITE_P(Textures, Cropping, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST(Textures, AColouringPageDrawsTheSameFromItsCutRegions) {
    // The first page's thirteen regions, tinted as a child fills them, under its outline, at the
    // book's scale on screen and turned: the regions are full-page pictures, mostly clear.
    std::string dir = std::string(TIDEPOOL_TEST_ASSETS) + "/sprites/coloring/";
    std::vector<std::string> names;
    for (int k = 0; k < 13; ++k)
        names.push_back("page_00_r" + std::string(k < 10 ? "0" : "") + std::to_string(k));
    names.push_back("page_00_outline");
    std::vector<std::unique_ptr<SoftTexture>> cut, whole;
    size_t cutBytes = 0, wholeBytes = 0;
    for (const std::string& name : names) {
        engine::FileRead file = engine::LocalFiles().read(dir + name + ".png", 64u << 20);
        Image image;
        std::string error;
        ASSERT_TRUE(file.ok() && painter::decodePng(file.bytes, image, &error)) << name << error;
        cut.emplace_back(painter::makeSoftTexture(image, true));
        whole.emplace_back(painter::makeSoftTexture(image, true, true));
        cutBytes += cut.back()->bytes;
        wholeBytes += whole.back()->bytes;
    }
    const painter::Color fills[] = {{255, 111, 89, 255},
                                    {255, 201, 60, 255},
                                    {91, 191, 74, 255},
                                    {165, 127, 224, 255},
                                    {60, 196, 196, 255}};
    auto page = [&](const std::vector<std::unique_ptr<SoftTexture>>& textures, const Affine& m) {
        Image target(1080, 1920);
        SoftPainter painter(&target, 4);
        painter.clear({255, 246, 230, 255});
        for (size_t i = 0; i < textures.size(); ++i) {
            const SoftTexture& t = *textures[i];
            painter.drawImage(
                textures[i].get(), {0, 0, t.width, t.height}, m,
                i + 1 == textures.size() ? painter::Color{255, 255, 255, 255} : fills[i % 5]);
        }
        painter.flush();
        return target.pixels;
    };
    for (const Affine& m :
         {Affine::trs({45, 300}, 0, {1, 1}), Affine::trs({60, 420}, 0, {0.98f, 0.98f}),
          Affine::trs({900, 200}, 70, {-1, 1})}) {
        EXPECT_EQ(page(cut, m), page(whole, m));
    }
    // The background region and the outline cover the page; the other twelve are small.
    EXPECT_LT(cutBytes * 2, wholeBytes);
}

// A picture of one opaque colour drawn on black, as the top left `width` × `height` of `image`
// shows it: the pixels of the colour, and those between it and black (edges sampled, not copied).
constexpr uint32_t kPlain = 0xff3080c0u;
struct Coverage {
    int coloured = 0, blended = 0;
};
Coverage coverage(const Image& image, int width, int height) {
    Coverage c;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t p = image.row(y)[x];
            c.coloured += p == kPlain;
            c.blended += p != kPlain && p != 0xff000000u;
        }
    }
    return c;
}

// Opaque pictures of `side` × `side` pixels written as PNG files, one sprite each.
struct Pictures {
    testkit::TempDir dir{"tidepool-textures"};
    std::vector<engine::Sprite> sprites;

    Pictures(int count, int side) {
        for (int i = 0; i < count; ++i) {
            Image image(side, side, 0xff000000u | static_cast<uint32_t>(i * 0x102030));
            engine::Sprite s;
            s.name = "test/picture" + std::to_string(i);
            s.path = dir.file("picture" + std::to_string(i) + ".png");
            s.width = s.height = side;
            std::string error;
            EXPECT_TRUE(painter::writePngAtomically(image, s.path, &error)) << error;
            sprites.push_back(s);
        }
    }
};

TEST(Textures, TurningAPageFreesTheOldPicturesBeforeTheNewOnesPassTheBudget) {
    // Two pages of four pictures, each page about 60 % of the budget: drawn one after the
    // other, the old page must make room while the new one comes in, not after the frame.
    int side = static_cast<int>(std::sqrt(painter::TextureCache::kBudgetBytes * 0.15 / 4));
    Pictures pictures(8, side);
    Image target(64, 64);
    SoftPainter soft(&target, 1);
    painter::Diagnostics diagnostics;
    painter::TextureCache cache(soft, diagnostics);
    size_t most = 0;
    for (int frame = 0; frame < 4; ++frame) {
        int page = frame % 2;
        for (int i = 0; i < 4; ++i) {
            painter::TextureCache::Entry e = cache.get(pictures.sprites[page * 4 + i]);
            ASSERT_FALSE(e.placeholder);
            most = std::max(most, cache.bytes());
        }
        cache.endFrame();
    }
    EXPECT_LE(most, painter::TextureCache::kBudgetBytes);
    EXPECT_GT(most, painter::TextureCache::kBudgetBytes / 2);
}

TEST(Textures, ShrinkingAveragesEachBlockWeightedByItsAlpha) {
    struct Case {
        const char* name;
        int width, height, factor;
        std::vector<uint32_t> in, out;
    };
    const Case cases[] = {
        {"opaque block",
         2,
         2,
         2,
         {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu},
         {0xff808080u}},
        // Clear pixels lend no colour: the red stays red, a quarter as opaque.
        {"one opaque pixel among clear ones",
         2,
         2,
         2,
         {0xffff0000u, 0, 0x00ffffffu, 0},
         {0x40ff0000u}},
        {"half-clear weighting", 2, 1, 2, {0xffff0000u, 0x550000ffu}, {0xaabf0040u}},
        // The last column and row average the pixels they have.
        {"odd edges",
         3,
         3,
         2,
         {0xff000000u, 0xff000000u, 0xffffffffu, 0xff000000u, 0xff000000u, 0xffffffffu, 0x80ff0000u,
          0x80ff0000u, 0xff00ff00u},
         {0xff000000u, 0xffffffffu, 0x80ff0000u, 0xff00ff00u}},
        {"factor 1 changes nothing",
         2,
         1,
         1,
         {0x12345678u, 0x9abcdef0u},
         {0x12345678u, 0x9abcdef0u}},
        {"a quarter each way", 4, 4, 4, std::vector<uint32_t>(16, 0xff204060u), {0xff204060u}},
    };
    for (const Case& c : cases) {
        Image image(c.width, c.height);
        image.pixels = c.in;
        Image small = painter::shrunk(image, c.factor);
        EXPECT_EQ(small.width, (c.width + c.factor - 1) / c.factor) << c.name;
        EXPECT_EQ(small.height, (c.height + c.factor - 1) / c.factor) << c.name;
        EXPECT_EQ(small.pixels, c.out) << c.name;
    }
}

TEST(Textures, APictureDrawnSmallIsDrawnFromATextureOfItsSize) {
    // The sprite keeps its size on the screen; only its texture is smaller, one for each size it
    // is drawn at, each going on its own. On a target that shows the art at 0.52, the levels are
    // that and its halves.
    struct Case {
        float base, scale, texture;
    };
    const Case cases[] = {
        {1, 2, 1},
        {1, 1, 1},
        {1, 0.6f, 1},
        {1, 0.5f, 0.5f},
        {1, 0.5004f, 0.5f},
        {1, 0.3f, 0.5f},
        {1, 0.25f, 0.25f},
        {1, 0.13f, 0.25f},
        {1, 0.01f, 0.0625f},
        {0.52f, 1, 1},
        {0.52f, 0.6f, 1},
        {0.52f, 0.52f, 0.52f},
        {0.52f, 0.3f, 0.52f},
        {0.52f, 0.26f, 0.26f},
        {0.52f, 0.01f, 0.065f},
    };
    Image target(64, 64);
    SoftPainter soft(&target, 1);
    painter::Diagnostics diagnostics;
    painter::TextureCache cache(soft, diagnostics);
    for (const Case& c : cases) {
        cache.setBase(c.base);
        EXPECT_FLOAT_EQ(cache.textureScale(c.scale), c.texture) << c.base << ", at " << c.scale;
    }
    cache.setBase(1);

    Pictures pictures(1, 200);
    painter::TextureCache::Entry half = cache.get(pictures.sprites[0], 0.5f);
    EXPECT_EQ(half.texture->width, 100);
    EXPECT_EQ(half.texture->height, 100);
    size_t halfBytes = cache.bytes();
    painter::TextureCache::Entry whole = cache.get(pictures.sprites[0], 1);
    EXPECT_EQ(whole.texture->width, 200);
    EXPECT_LT(halfBytes * 3, cache.bytes() - halfBytes) << "texels a quarter, beside their runs";
    EXPECT_EQ(cache.get(pictures.sprites[0], 0.4f).texture, half.texture);
    EXPECT_EQ(cache.get(pictures.sprites[0], 0.1f).texture->width, 25);
    Pictures small(1, 20);
    EXPECT_EQ(cache.get(small.sprites[0], 0.1f).texture->width, 4)
        << "a small picture drawn tiny keeps four texels, not all of its own";
    cache.endFrame();
    cache.setBase(0.52f);
    EXPECT_EQ(cache.bytes(), whole.texture->bytes)
        << "the textures of the old scale went, the one at the picture's own size stayed";
    EXPECT_EQ(cache.get(pictures.sprites[0], 0.52f).texture->width, 104);
}

TEST(Textures, ResamplingAveragesTheAreaEachTexelStandsFor) {
    struct Case {
        const char* name;
        int width, height, toWidth, toHeight;
        std::vector<uint32_t> in, out;
    };
    const Case cases[] = {
        // Three pixels into two: each texel is one pixel and half the middle one.
        {"thirds", 3, 1, 2, 1, {0xffff0000u, 0xff00ff00u, 0xff0000ffu}, {0xffaa5500u, 0xff0055aau}},
        // A clear pixel lends no colour, only clearness.
        {"half a clear pixel",
         3,
         1,
         2,
         1,
         {0xffff0000u, 0, 0xff0000ffu},
         {0xaaff0000u, 0xaa0000ffu}},
        {"down the rows too",
         1,
         3,
         1,
         2,
         {0xffff0000u, 0xff00ff00u, 0xff0000ffu},
         {0xffaa5500u, 0xff0055aau}},
        {"one colour stays", 7, 5, 3, 2, std::vector<uint32_t>(35, 0xff204060u),
         std::vector<uint32_t>(6, 0xff204060u)},
        {"its own size changes nothing",
         2,
         1,
         2,
         1,
         {0x12345678u, 0x9abcdef0u},
         {0x12345678u, 0x9abcdef0u}},
    };
    for (const Case& c : cases) {
        Image image(c.width, c.height);
        image.pixels = c.in;
        Image small = painter::resampled(image, c.toWidth, c.toHeight);
        EXPECT_EQ(small.width, c.toWidth) << c.name;
        EXPECT_EQ(small.height, c.toHeight) << c.name;
        EXPECT_EQ(small.pixels, c.out) << c.name;
    }
}

TEST(Textures, APictureOfOddSizeDrawnAtHalfIsACopyOfItsHalfSizeTexture) {
    // 2 × 2 blocks of one colour each, so that each texel of the half-size texture is its block's
    // colour: copied, every block shows as exactly one pixel; sampled, they would blend.
    constexpr int kSide = 75;
    testkit::TempDir dir{"tidepool-odd-picture"};
    auto colour = [](int bx, int by) {
        return 0xff000040u | static_cast<uint32_t>(bx * 6) << 16 |
               static_cast<uint32_t>(by * 6) << 8;
    };
    Image image(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) image.row(y)[x] = colour(x / 2, y / 2);
    std::vector<uint32_t> blocks;
    for (int by = 0; by < (kSide + 1) / 2; ++by)
        for (int bx = 0; bx < (kSide + 1) / 2; ++bx) blocks.push_back(colour(bx, by));
    engine::Sprite sprite;
    sprite.name = "test/odd";
    sprite.path = dir.file("odd.png");
    sprite.width = sprite.height = kSide;
    std::string error;
    ASSERT_TRUE(painter::writePngAtomically(image, sprite.path, &error)) << error;

    Image target(540, 960);
    SoftPainter soft(&target, 2);
    painter::Canvas canvas(soft);
    engine::DrawList list;
    list.background = engine::Color::black();
    engine::DrawItem item;
    item.layer = engine::DrawLayer::UI;
    item.sprite = &sprite;
    for (float x : {200.f, 201.3f, 202.7f}) {
        item.rect = {x, 300.4f, kSide, kSide};  // reference units: half a pixel each on the target
        list.items = {item};
        canvas.draw(list, {540, 960});
        std::map<uint32_t, int> seen;
        for (uint32_t p : target.pixels)
            if (p != 0xff000000u) ++seen[p];
        EXPECT_EQ(seen.size(), blocks.size()) << "at " << x;
        for (uint32_t b : blocks) EXPECT_EQ(seen[b], 1) << std::hex << b << " at " << x;
    }
    // On a target of any size, art at its own size is drawn from a texture of that size,
    // copied: an opaque picture of one colour keeps hard edges, whatever its size against the
    // target's whole fractions (a third, a quarter).
    for (int picture : {75, 76, 77}) {
        Image plain(picture, picture, kPlain);
        engine::Sprite one = sprite;
        one.path = dir.file("plain" + std::to_string(picture) + ".png");
        one.width = one.height = picture;
        ASSERT_TRUE(painter::writePngAtomically(plain, one.path, &error)) << error;
        item.sprite = &one;
        for (engine::Vec2 size : {engine::Vec2{562, 999}, engine::Vec2{777, 1381},
                                  engine::Vec2{360, 640}, engine::Vec2{270, 480}}) {
            Image drawn(static_cast<int>(size.x), static_cast<int>(size.y));
            SoftPainter soft2(&drawn, 2);
            painter::Canvas canvas2(soft2);
            int side = static_cast<int>(std::lround(static_cast<float>(picture) * size.x / 1080));
            for (float x : {200.f, 201.3f, 202.7f}) {
                item.rect = {x, 300.4f, static_cast<float>(picture), static_cast<float>(picture)};
                list.items = {item};
                canvas2.draw(list, size);
                Coverage c = coverage(drawn, drawn.width, drawn.height);
                std::string what = std::to_string(picture) + " px on " +
                                   std::to_string(static_cast<int>(size.x)) + " wide, at " +
                                   std::to_string(x);
                EXPECT_LE(std::abs(c.coloured - side * side), side) << what;
                EXPECT_EQ(c.blended, 0) << what;
            }
        }
    }
}

TEST(Textures, AResizedTargetTakesItsNewScaleOnceItHolds) {
    // While a window is dragged to a new size its scale changes every frame; the textures are
    // made again for the new one only after it has held, and drawn from the old ones till then
    // (sampled, so their edges blend), then copied again.
    testkit::TempDir dir{"tidepool-resized"};
    engine::Sprite sprite;
    sprite.name = "test/plain";
    sprite.path = dir.file("plain.png");
    sprite.width = sprite.height = 76;
    std::string error;
    ASSERT_TRUE(painter::writePngAtomically(Image(76, 76, kPlain), sprite.path, &error)) << error;
    engine::DrawList list;
    list.background = engine::Color::black();
    engine::DrawItem item;
    item.layer = engine::DrawLayer::UI;
    item.sprite = &sprite;
    item.rect = {200, 300, 76, 76};
    list.items = {item};
    Image target(600, 1100);
    SoftPainter soft(&target, 2);
    painter::Canvas canvas(soft);
    auto blended = [&](engine::Vec2 size) {
        canvas.draw(list, size);
        return coverage(target, static_cast<int>(size.x), static_cast<int>(size.y)).blended;
    };
    EXPECT_EQ(blended({562, 999}), 0) << "the first frame takes its scale at once";
    int sampled = 0;
    for (int frame = 0; frame < 30; ++frame) {
        int n = blended({577, 1026});
        if (n > 0) ++sampled;
        if (frame >= 20) {
            EXPECT_EQ(n, 0) << "frame " << frame << " of the new size";
        }
    }
    EXPECT_GT(sampled, 5) << "the textures were made again at once";
}

}  // namespace
