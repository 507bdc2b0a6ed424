// Frames written as PNG read back (with libpng) as the very pixels drawn, whatever their size,
// with or without transparency, on one thread or several.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/painter/band_pool.h"
#include "platform/painter/png.h"

namespace {

using painter::Image;

// A xorshift generator, so a seed gives the same picture on every run. Its state must not start at
// zero, where it would stay; the seeds used here, at most 1080 * 1920 = 2073600, cannot cancel the
// constant.
Image noise(int width, int height, bool opaque, uint32_t seed) {
    Image image(width, height);
    uint32_t r = 2463534242u ^ seed;
    for (uint32_t& p : image.pixels) {
        // Two bits of the state choose: only when both are clear, about one pixel in four, is the
        // colour random.
        r ^= r << 13, r ^= r >> 17, r ^= r << 5;
        // Flat runs and noise both, as a screen has.
        p = (r & 0x300) ? 0x2a6f97u : (r & 0xffffff);
        // Colour is not scaled by alpha, so even a pixel of alpha 0 must keep its colour through
        // the file.
        p |= (opaque ? 255u : (r >> 24)) << 24;
    }
    return image;
}

struct Case {
    const char* name;
    int width, height;
    bool opaque;
};

TEST(Png, WrittenFramesReadBackAsDrawn) {
    const Case cases[] = {
        {"one pixel", 1, 1, true},          {"one translucent pixel", 1, 1, false},
        {"odd, opaque", 37, 211, true},     {"odd, translucent", 53, 129, false},
        {"one row", 300, 1, true},          {"one column, many bands", 1, 500, false},
        {"a band and a row", 64, 65, true}, {"screen", 1080, 1920, true},
    };
    painter::BandPool pool(4);
    for (const Case& c : cases) {
        Image image = noise(c.width, c.height, c.opaque, static_cast<uint32_t>(c.width * c.height));
        // The cast gives both list entries one type, which the loop needs to deduce its own. Only
        // the decoded pixels are compared, not the bytes of the two encodings.
        for (painter::BandPool* threads : {static_cast<painter::BandPool*>(nullptr), &pool}) {
            std::vector<unsigned char> bytes;
            std::string error;
            ASSERT_TRUE(painter::encodePng(image, bytes, &error, threads)) << c.name << error;
            Image back;
            ASSERT_TRUE(painter::decodePng(std::string(bytes.begin(), bytes.end()), back, &error))
                << c.name << ": " << error;
            // Pixels are one flat run, so equal contents alone would not tell 37 by 211 from 211
            // by 37.
            ASSERT_EQ(back.width, c.width) << c.name;
            ASSERT_EQ(back.height, c.height) << c.name;
            EXPECT_TRUE(back.pixels == image.pixels) << c.name;
        }
    }
}

TEST(Png, NothingToWriteIsRefused) {
    std::vector<unsigned char> bytes;
    std::string error;
    EXPECT_FALSE(painter::encodePng(Image(), bytes, &error));
    // Returning false is not enough: the caller must also get a message.
    EXPECT_FALSE(error.empty());
}

}  // namespace
