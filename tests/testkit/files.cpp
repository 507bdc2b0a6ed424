/*
 * Gives tests a scratch folder tied to the life of an object, WAV bytes built in memory and PNG
 * files decoded to RGBA pixels. A folder that cannot be made or a picture that cannot be read
 * shows as an empty path or image, which the caller has to check.
 */
#include "testkit/files.h"

#include <png.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

namespace testkit {

namespace fs = std::filesystem;

TempDir::TempDir(const std::string& prefix) {
    // mkdtemp writes the final name over the six X's, so it needs this writable string.
    std::string tmpl = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(tmpl.data())) path_ = tmpl;
}

TempDir::~TempDir() {
    if (path_.empty()) return;
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

void TempDir::write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path target = file(relative);
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::path temporary = target;
    temporary += ".partial";
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // the rename.
    std::ofstream(temporary, std::ios::binary) << bytes;
    std::filesystem::rename(temporary, target);
}

size_t filesIn(const fs::path& folder) {
    std::error_code ec;
    size_t n = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        n += it->is_regular_file(ec);
    return n;
}

Rgba Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

std::string wavBytes(int rate, int channels, const std::vector<int16_t>& samples) {
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    const auto frameBytes = static_cast<uint16_t>(2 * channels);
    std::string out;
    auto put = [&](const void* p, size_t n) { out.append(static_cast<const char*>(p), n); };
    auto u32 = [&](uint32_t v) { put(&v, 4); };
    auto u16 = [&](uint16_t v) { put(&v, 2); };
    out += "RIFF";
    // 36 is the header after this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data
    // header. 100 samples are 200 bytes, so 236 is stored.
    u32(36 + bytes);
    out += "WAVEfmt ";
    u32(16), u16(1), u16(static_cast<uint16_t>(channels)), u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * frameBytes), u16(frameBytes), u16(16);
    out += "data";
    u32(bytes);
    put(samples.data(), bytes);
    return out;
}

Image readPng(const std::string& path, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    Image out;
    if (png_image_begin_read_from_file(&png, path.c_str())) {
        png.format = PNG_FORMAT_RGBA;
        std::vector<Rgba> pixels(static_cast<size_t>(png.width) * png.height);
        static_assert(sizeof(Rgba) == 4);
        if (png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
            out.width = static_cast<int>(png.width);
            out.height = static_cast<int>(png.height);
            // Filled only after a full decode, so a file that breaks off halfway still returns an
            // empty image.
            out.pixels = std::move(pixels);
            return out;
        }
    }
    if (error) *error = path + ": " + png.message;
    png_image_free(&png);
    return out;
}

}  // namespace testkit
