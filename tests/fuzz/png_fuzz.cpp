// Pictures: a downloaded icon (PNG or JPEG) decoded within its size limit, and the probes of a
// PNG asset's size and alpha.
#include "fuzz.h"
#include "platform/headless/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = fuzz::text(data, size);
    headless::FileMedia media;
    engine::Pixels pixels;
    std::string error;
    if (media.decodeImage(bytes, 256, pixels, error)) {
        fuzz::require(pixels.width > 0 && pixels.height > 0, "a decoded image has pixels");
        fuzz::require(pixels.width <= 256 && pixels.height <= 256, "within its size limit");
        fuzz::require(pixels.rgba.size() == size_t(pixels.width) * pixels.height * 4,
                      "all of them");
    }
    int width = 0, height = 0;
    bool sized = headless::FileMedia::pngSize(bytes, width, height);
    engine::AlphaMask mask;
    if (headless::FileMedia::pngAlpha(bytes, mask)) {
        fuzz::require(sized && mask.width == width && mask.height == height, "the size it says");
        fuzz::require(mask.alpha.size() == size_t(width) * height, "an alpha a pixel");
    }
    return 0;
}
