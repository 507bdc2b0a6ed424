#include "platform/painter/png.h"

#include <png.h>

#include <bit>
#include <cerrno>
#include <cstring>

#include "platform/engine/settings.h"

namespace painter {

namespace {

// libpng's simplified formats name bytes in memory order; on a little-endian machine BGRA
// bytes are the ARGB8888 words the painter uses.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;
constexpr png_uint_32 kArgbFormat = kLittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

}  // namespace

bool decodePng(const std::string& bytes, Image& out, std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    auto fail = [&](const char* why) {
        if (error) *error = image.message[0] ? image.message : why;
        png_image_free(&image);
        return false;
    };
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return fail("not a PNG");
    // A sprite is a few thousand pixels a side at most; more is a damaged or hostile file.
    constexpr png_uint_32 kMaxSide = 16384;
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide)
        return fail("image size out of range");
    image.format = kArgbFormat;
    Image decoded(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr))
        return fail("damaged PNG");
    out = std::move(decoded);
    return true;
}

bool encodePng(const Image& image, std::vector<unsigned char>& out, std::string* error) {
    if (image.empty()) {
        if (error) *error = "nothing to write";
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = kArgbFormat;
    png.flags = PNG_IMAGE_FLAG_FAST;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(png, size, 0, image.pixels.data(), 0, nullptr)) {
        if (error) *error = png.message;
        return false;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(), 0, nullptr)) {
        if (error) *error = png.message;
        return false;
    }
    out.resize(size);
    return true;
}

bool writePngAtomically(const Image& image, const std::string& path, std::string* error) {
    std::vector<unsigned char> bytes;
    if (!encodePng(image, bytes, error)) return false;
    // A temporary file in the same folder, then one rename: a reader never sees half a file.
    if (!engine::writeFileAtomically(path, bytes.data(), bytes.size())) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace painter
