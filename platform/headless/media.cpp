#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/headless/headless.h"

namespace headless {

bool FileMedia::loadImage(const std::string& path, engine::AlphaMask& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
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

// The width and height stand in the IHDR chunk, which a PNG file must have first.
bool FileMedia::imageSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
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

// An Ogg Vorbis file's length is the granule position (samples) of its last page over the sample
// rate in the identification header; no decoding is needed.
double FileMedia::clipLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1;
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), {});
    if (data.size() < 58 || std::memcmp(data.data(), "OggS", 4) != 0) return -1;
    // First page: header of 27 bytes + segment table, then the identification packet.
    size_t segs = data[26];
    size_t packet = 27 + segs;
    if (data.size() < packet + 16 || std::memcmp(&data[packet + 1], "vorbis", 6) != 0) return -1;
    uint32_t rate = data[packet + 12] | (data[packet + 13] << 8) | (data[packet + 14] << 16) |
                    (static_cast<uint32_t>(data[packet + 15]) << 24);
    if (rate == 0) return -1;
    for (size_t i = data.size() - 27; i > 0; --i) {
        if (std::memcmp(&data[i], "OggS", 4) != 0) continue;
        uint64_t granule = 0;
        for (int b = 7; b >= 0; --b) granule = (granule << 8) | data[i + 6 + b];
        if (granule == ~0ull) continue;
        return static_cast<double>(granule) / rate;
    }
    return -1;
}

}  // namespace headless
