// The software painter's image sampling reads only the texels of the part it was asked to draw:
// whatever the turn, scale or flip, and wherever that part lies on the texture. The texels
// around the part are red and the part is green, so a read outside the part shows as red; a
// read outside the texture is caught by the sanitizer build, which runs these too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/painter/soft_painter.h"

namespace {

using engine::Affine;
using painter::Image;
using painter::Rect;

struct Transform {
    const char* name;
    float degrees;
    float sx, sy;          // negative flips
    float dx = 0, dy = 0;  // sub-pixel offsets of the centre
};

const Transform kTransforms[] = {
    {"upright", 0, 1, 1},
    {"upright, half a pixel off", 0, 1, 1, 0.5f, 0.5f},
    {"flipped across", 0, -1, 1},
    {"flipped upside down", 0, 1, -1, 0.25f, 0.75f},
    {"flipped both ways", 0, -1, -1},
    {"a hair under one", 0, 0.9995f, 0.9995f},
    {"a hair under one, offset", 0, 0.9992f, 1.0007f, 0.3f, 0.6f},
    {"a hair over one", 0, 1.0009f, 1.0009f},
    {"a hair under one, flipped", 0, -0.9995f, 0.9995f, 0.4f, 0},
    {"tiny turn", 0.01f, 1, 1},
    {"tiny turn back", -0.04f, 1, 1, 0.5f, 0.2f},
    {"shake", 2, 1, 1},
    {"shake back", -2, 1, 1, 0.3f, 0.7f},
    {"shake, flipped", 1.3f, -1, 1},
    {"eighth turn", 45, 1, 1},
    {"near a quarter", 89.99f, 1, 1},
    {"quarter", 90, 1, 1},
    {"past a quarter", 90.02f, 1, 1, 0.5f, 0.5f},
    {"half turn", 180, 1, 1},
    {"magnified", 0, 2.5f, 2.5f},
    {"magnified and turned", 30, 3.7f, 1.9f},
    {"shrunk", 0, 0.37f, 0.37f},
    {"shrunk and turned", -63, 0.41f, 0.23f},
    {"sub-pixel", 12, 0.05f, 0.05f},
    {"sub-pixel, flat", 0, 0.02f, 0.5f},
    {"stretched thin", 77, 6, 0.01f},
};

struct Texture {
    const char* name;
    int width, height;
    Rect part;
};

const Texture kTextures[] = {
    {"whole odd", 37, 23, {0, 0, 37, 23}},     {"bottom right corner", 41, 29, {30, 21, 11, 8}},
    {"last row", 33, 17, {0, 16, 33, 1}},      {"last column", 19, 31, {18, 0, 1, 31}},
    {"middle", 45, 45, {10, 12, 21, 19}},      {"one texel", 7, 5, {6, 4, 1, 1}},
    {"top edge, wide", 101, 9, {3, 0, 97, 4}},
};

constexpr uint32_t kRed = 0xffff0000u, kGreen = 0xff00ff00u;

// Drawn as it is, and tinted translucent.
const painter::Color kTints[] = {{255, 255, 255, 255}, {200, 255, 90, 140}};

Image texture(const Texture& t) {
    Image image(t.width, t.height, kRed);
    for (int y = t.part.y; y < t.part.y + t.part.h; ++y) {
        for (int x = t.part.x; x < t.part.x + t.part.w; ++x) {
            // A ramp of alpha, so blended and exact texels differ from one another.
            uint32_t alpha = 128 + static_cast<uint32_t>((x * 7 + y * 13) % 128);
            image.row(y)[x] = (alpha << 24) | (kGreen & 0xffffffu);
        }
    }
    return image;
}

// Texture pixels to target pixels: the part's centre lands on the target's centre (plus the
// offsets), turned and scaled about it.
Affine placed(const Transform& tf, const Rect& part, float targetSize) {
    float cx = static_cast<float>(part.x) + static_cast<float>(part.w) / 2;
    float cy = static_cast<float>(part.y) + static_cast<float>(part.h) / 2;
    Affine toOrigin{1, 0, 0, 1, -cx, -cy};
    Affine scale{tf.sx, 0, 0, tf.sy, 0, 0};
    Affine turn = Affine::trs({targetSize / 2 + tf.dx, targetSize / 2 + tf.dy}, tf.degrees, {1, 1});
    return turn * scale * toOrigin;
}

TEST(Sampling, EveryTransformReadsOnlyThePartItDraws) {
    constexpr int kSize = 160;
    Image target(kSize, kSize);
    painter::SoftPainter painter(&target, 2);
    for (const Texture& tex : kTextures) {
        Image pixels = texture(tex);
        for (bool smooth : {true, false}) {
            painter::PaintTexture* t = painter.createTexture(pixels, smooth);
            ASSERT_NE(t, nullptr);
            for (const Transform& tf : kTransforms) {
                for (painter::Color tint : kTints) {
                    painter.clear({0, 0, 0, 255});
                    painter.drawImage(t, tex.part, placed(tf, tex.part, kSize), tint);
                    painter.flush();
                    int red = 0, green = 0;
                    for (uint32_t p : target.pixels) {
                        red += ((p >> 16) & 0xff) != 0;
                        green += ((p >> 8) & 0xff) != 0;
                    }
                    std::string what = std::string(tex.name) + ", " + tf.name +
                                       (smooth ? ", smooth" : ", sharp") +
                                       (tint.a == 255 ? "" : ", tinted");
                    EXPECT_EQ(red, 0) << what << ": texels outside the part were read";
                    // Anything at least two pixels across each way covers a pixel's centre.
                    float across = std::min(std::abs(tf.sx) * static_cast<float>(tex.part.w),
                                            std::abs(tf.sy) * static_cast<float>(tex.part.h));
                    if (across >= 2) {
                        EXPECT_GT(green, 0) << what << ": the part is not drawn";
                    }
                }
            }
            painter.destroyTexture(t);
        }
    }
}

// Scaled and turned smooth images give, away from their edges, the bilinear mix of their four
// nearest texels blended over what was there: a sample taken from the wrong column or row, or
// mixed with the wrong weights, is off by far more than the rounding allowed here.
TEST(Sampling, ScaledPicturesMixTheirFourNearestTexels) {
    constexpr int kSize = 160;
    constexpr uint32_t kUnder = 0xff1428c8u;
    const Rect part{3, 2, 61, 47};
    Image pixels(67, 53);
    uint32_t seed = 12345;
    for (uint32_t& p : pixels.pixels) {
        seed = seed * 1664525u + 1013904223u;
        // Mostly opaque, as pictures are, with translucent and clear texels among them.
        uint32_t alpha = (seed >> 29) == 0 ? 0 : (seed >> 29) == 1 ? (seed >> 8) & 0xff : 255;
        p = (alpha << 24) | (seed & 0xffffffu);
    }
    const Transform transforms[] = {
        {"a tenth smaller", 0, 0.9f, 0.9f},
        {"a tenth smaller, off the grid", 0, 0.9f, 0.9f, 0.3f, 0.45f},
        {"squashed", 0, 0.37f, 0.55f, 0.1f, 0.8f},
        {"magnified", 0, 1.6f, 2.3f, 0.5f, 0},
        {"smaller, flipped across", 0, -0.9f, 0.9f, 0.2f, 0.1f},
        {"smaller, flipped upside down", 0, 0.8f, -0.95f},
        {"smaller, turned", 7, 0.9f, 0.9f},
    };
    Image target(kSize, kSize);
    painter::SoftPainter painter(&target, 2);
    painter::PaintTexture* t = painter.createTexture(pixels, true);
    ASSERT_NE(t, nullptr);
    for (const Transform& tf : transforms) {
        for (painter::Color tint : kTints) {
            painter.clear({0x14, 0x28, 0xc8, 255});
            Affine m = placed(tf, part, kSize);
            painter.drawImage(t, part, m, tint);
            painter.flush();
            std::string what = std::string(tf.name) + (tint.a == 255 ? "" : ", tinted");
            Affine inverse = m.inverse();
            int checked = 0, wrong = 0;
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) {
                    engine::Vec2 at =
                        inverse.apply({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                    float u = at.x - 0.5f, v = at.y - 0.5f;
                    int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
                    // Clear of the part's edge by a little, so rounding cannot move it across.
                    if (x0 < part.x + 1 || y0 < part.y + 1 || x0 + 2 >= part.x + part.w ||
                        y0 + 2 >= part.y + part.h) {
                        continue;
                    }
                    float fx = u - static_cast<float>(x0), fy = v - static_cast<float>(y0);
                    // Premultiplied channels a, r, g, b of the mix, then tinted.
                    float mixed[4] = {};
                    for (int k = 0; k < 4; ++k) {
                        int tx = x0 + k % 2, ty = y0 + k / 2;
                        float w = (k % 2 ? fx : 1 - fx) * (k / 2 ? fy : 1 - fy);
                        uint32_t p = pixels.row(ty)[tx];
                        float alpha = static_cast<float>(p >> 24);
                        mixed[0] += w * alpha;
                        for (int c = 1; c < 4; ++c)
                            mixed[c] +=
                                w * static_cast<float>((p >> (24 - 8 * c)) & 0xff) * alpha / 255;
                    }
                    const float tints[4] = {static_cast<float>(tint.a) / 255,
                                            static_cast<float>(tint.r) * tint.a / (255.f * 255),
                                            static_cast<float>(tint.g) * tint.a / (255.f * 255),
                                            static_cast<float>(tint.b) * tint.a / (255.f * 255)};
                    for (int c = 0; c < 4; ++c) mixed[c] *= tints[c];
                    uint32_t got = target.row(y)[x];
                    for (int c = 1; c < 4; ++c) {
                        float under = static_cast<float>((kUnder >> (24 - 8 * c)) & 0xff);
                        float expected = mixed[c] + under * (1 - mixed[0] / 255);
                        float drawn = static_cast<float>((got >> (24 - 8 * c)) & 0xff);
                        wrong += std::abs(drawn - expected) > 3;
                    }
                    ++checked;
                }
            }
            EXPECT_GT(checked, 500) << what;
            EXPECT_EQ(wrong, 0) << what << ": of " << checked << " pixels";
        }
    }
    painter.destroyTexture(t);
}

}  // namespace

// Kept samples (a backdrop sampled once and blended again under each changed part) must give the
// pixels of sampling afresh, under any clip, and never outlive what they were taken from: the
// same image drawn another way, or another texture made where a destroyed one was.
TEST(Sampling, KeptSamplesGiveThePixelsOfSamplingAfresh) {
    constexpr int kSize = 160;
    Image kept(kSize, kSize), fresh(kSize, kSize);
    painter::SoftPainter keeping(&kept, 2), sampling(&fresh, 2);
    keeping.setKeptSamples({1, false});
    sampling.setKeptSamples({0, false});
    // Flushes in turn: each clipped (as a changed part is redrawn), the image moved by a
    // fraction of a pixel part way through.
    struct Step {
        Rect clip;
        float dx;
    };
    const Step steps[] = {{{0, 0, kSize, kSize}, 0},     {{37, 20, 61, 90}, 0},
                          {{0, 81, kSize, 7}, 0},        {{100, 0, 60, kSize}, 0.25f},
                          {{0, 0, kSize, kSize}, 0.25f}, {{0, 0, kSize, kSize}, 0.25f}};
    bool everKept = false;
    for (const Texture& tex : kTextures) {
        Image green = texture(tex), blue = green;
        for (uint32_t& p : blue.pixels) p = (p & 0xff000000u) | ((p >> 8) & 0xffu);
        for (bool smooth : {true, false}) {
            for (const Image* pixels : {&green, &blue}) {
                painter::PaintTexture* a = keeping.createTexture(*pixels, smooth);
                painter::PaintTexture* b = sampling.createTexture(*pixels, smooth);
                for (const Transform& tf : kTransforms) {
                    for (painter::Color tint : kTints) {
                        std::string what = std::string(tex.name) + ", " + tf.name +
                                           (smooth ? ", smooth" : ", sharp") +
                                           (pixels == &blue ? ", blue" : "") +
                                           (tint.a == 255 ? "" : ", tinted");
                        for (const Step& step : steps) {
                            const Rect& clip = step.clip;
                            Affine m = Affine{1, 0, 0, 1, step.dx, 0} * placed(tf, tex.part, kSize);
                            for (painter::SoftPainter* p : {&keeping, &sampling}) {
                                p->setClip(&clip);
                                // Something translucent under it, so the blend shows.
                                p->fillRect({0, 0, kSize, kSize}, {20, 40, 200, 255});
                                p->fillRect({10, 10, 90, 120}, {250, 200, 0, 120});
                                p->drawImage(p == &keeping ? a : b, tex.part, m, tint);
                                p->setClip(nullptr);
                                p->flush();
                            }
                            everKept = everKept || keeping.keptBytes() > 0;
                            ASSERT_EQ(kept.pixels, fresh.pixels)
                                << what << ", clipped to " << clip.x << "," << clip.y << " "
                                << clip.w << "×" << clip.h;
                        }
                    }
                }
                keeping.destroyTexture(a);
                sampling.destroyTexture(b);
            }
        }
    }
    EXPECT_TRUE(everKept) << "no samples were ever kept, so nothing above was compared";
}
