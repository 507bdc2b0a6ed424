#include <png.h>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
#include <cstdio>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "platform/engine/files.h"
#include "platform/headless/headless.h"

namespace headless {

namespace {

// Sounds and pictures of the game are at most a few megabytes.
constexpr size_t kMaxMediaBytes = 64 * 1024 * 1024;
constexpr size_t kMaxPixels = 4096 * 4096;

}  // namespace

bool FileMedia::loadImage(const std::string& path, engine::AlphaMask& out) {
    engine::FileRead file = files_->read(path, kMaxMediaBytes);
    return file.ok() && pngAlpha(file.bytes, out);
}

bool FileMedia::pngAlpha(const std::string& bytes, engine::AlphaMask& out) {
    int width = 0, height = 0;
    // The header's size first: the buffer is made for what the header claims, before libpng
    // finds that the rows are not there.
    if (!pngSize(bytes, width, height) || static_cast<size_t>(width) * height > kMaxPixels)
        return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.alpha.resize(static_cast<size_t>(out.width) * out.height);
    for (size_t i = 0; i < out.alpha.size(); ++i) out.alpha[i] = rgba[i * 4 + 3];
    return true;
}

bool FileMedia::imageSize(const std::string& path, int& width, int& height) {
    engine::FileRead file = files_->readHead(path, kPngHeadBytes);
    return file.ok() && pngSize(file.bytes, width, height);
}

// The width and height stand in the IHDR chunk, which a PNG file must have first.
bool FileMedia::pngSize(const std::string& bytes, int& width, int& height) {
    if (bytes.size() < kPngHeadBytes) return false;
    const auto* head = reinterpret_cast<const unsigned char*>(bytes.data());
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [](const unsigned char* p) {
        return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
    };
    uint32_t w = be32(head + 16), h = be32(head + 20);
    if (w == 0 || h == 0 || w > 1u << 15 || h > 1u << 15) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

namespace {

std::string sizeRefused(unsigned width, unsigned height, int maxSide) {
    return "image of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels is over the " + std::to_string(maxSide) + " pixels a side allowed";
}

bool decodePng(const std::string& bytes, int maxSide, engine::Pixels& out, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = std::string("damaged PNG: ") + image.message;
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > static_cast<unsigned>(maxSide) ||
        image.height > static_cast<unsigned>(maxSide)) {
        error = sizeRefused(image.width, image.height, maxSide);
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        error = std::string("damaged PNG: ") + image.message;
        png_image_free(&image);
        out.rgba.clear();
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    return true;
}

// libjpeg reports errors by calling `error_exit`, which must not return: it jumps back here with
// the message kept, rather than printing it and ending the process.
struct JpegErrors {
    jpeg_error_mgr mgr;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

void jpegFailed(j_common_ptr info) {
    auto* e = reinterpret_cast<JpegErrors*>(info->err);
    e->mgr.format_message(info, e->message);
    std::longjmp(e->back, 1);
}

void jpegWarning(j_common_ptr, int) {}

enum class JpegRead { Ok, Damaged, TooLarge };

// The part under the jump: no object with a destructor is made between the setjmp and the end,
// so the jump skips no cleanup (and nothing the compiler keeps in registers can be clobbered);
// `out` and `errors` live in the caller.
JpegRead readJpeg(const std::string& bytes, int maxSide, engine::Pixels& out, JpegErrors& errors,
                  unsigned size[2]) {
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = jpegFailed;
    errors.mgr.emit_message = jpegWarning;
    errors.message[0] = '\0';
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&info);
        return JpegRead::Damaged;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    size[0] = info.image_width, size[1] = info.image_height;
    if (info.image_width > static_cast<unsigned>(maxSide) ||
        info.image_height > static_cast<unsigned>(maxSide)) {
        jpeg_destroy_decompress(&info);
        return JpegRead::TooLarge;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    size_t stride = static_cast<size_t>(info.output_width) * 4;
    out.rgba.assign(stride * info.output_height, 0);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.rgba.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return JpegRead::Ok;
}

bool decodeJpeg(const std::string& bytes, int maxSide, engine::Pixels& out, std::string& error) {
    JpegErrors errors;
    unsigned size[2] = {0, 0};
    switch (readJpeg(bytes, maxSide, out, errors, size)) {
        case JpegRead::Ok:
            return true;
        case JpegRead::TooLarge:
            error = sizeRefused(size[0], size[1], maxSide);
            return false;
        case JpegRead::Damaged:
            break;
    }
    error = std::string("damaged JPEG: ") + errors.message;
    out.rgba.clear();
    return false;
}

}  // namespace

bool FileMedia::decodeImage(const std::string& bytes, int maxSide, engine::Pixels& out,
                            std::string& error) {
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const unsigned char kJpeg[3] = {0xff, 0xd8, 0xff};
    if (bytes.size() >= sizeof kPng && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0)
        return decodePng(bytes, maxSide, out, error);
    if (bytes.size() >= sizeof kJpeg && std::memcmp(bytes.data(), kJpeg, sizeof kJpeg) == 0)
        return decodeJpeg(bytes, maxSide, out, error);
    error = "not an image (" + std::to_string(bytes.size()) + " bytes, neither PNG nor JPEG)";
    return false;
}

// An Ogg Vorbis file's length is the granule position (samples) of its last page over the sample
// rate in the identification header; no decoding is needed.
double FileMedia::clipLength(const std::string& path) {
    engine::FileRead file = files_->read(path, kMaxMediaBytes);
    return file.ok() ? oggLength(file.bytes) : -1;
}

double FileMedia::oggLength(const std::string& bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size < 58 || std::memcmp(data, "OggS", 4) != 0) return -1;
    // First page: header of 27 bytes + segment table, then the identification packet.
    size_t segs = data[26];
    size_t packet = 27 + segs;
    if (size < packet + 16 || std::memcmp(&data[packet + 1], "vorbis", 6) != 0) return -1;
    uint32_t rate = data[packet + 12] | (data[packet + 13] << 8) | (data[packet + 14] << 16) |
                    (static_cast<uint32_t>(data[packet + 15]) << 24);
    if (rate == 0) return -1;
    for (size_t i = size - 27; i > 0; --i) {
        if (std::memcmp(&data[i], "OggS", 4) != 0) continue;
        uint64_t granule = 0;
        for (int b = 7; b >= 0; --b) granule = (granule << 8) | data[i + 6 + b];
        if (granule == ~0ull) continue;
        return static_cast<double>(granule) / rate;
    }
    return -1;
}

}  // namespace headless
