// Files a test makes and reads back: a temporary folder that goes with the test, sounds as WAV
// files, and PNG pictures read into memory, so a test looks at what the game wrote without
// touching the desktop backend.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace testkit {

/// A fresh folder under the system's temporary folder, removed with everything in it at the end
/// of its scope.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "tidepool-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// Empty when the folder could not be made.
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    /// Writes `bytes` to the file `relative`, making its folders; replaces it atomically, so a
    /// server reading it meanwhile sees the old or the new contents.
    void write(const std::string& relative, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

/// How many plain files `folder` holds (not counting folders): a writer that leaves no temporary
/// file behind leaves only its own.
size_t filesIn(const std::filesystem::path& folder);

/// One pixel, 0-255 per channel.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
};

/// A picture in memory, rows from the top.
struct Image {
    int width = 0, height = 0;
    std::vector<Rgba> pixels;

    bool empty() const { return pixels.empty(); }
    /// The pixel at (x, y) from the top left; transparent outside the picture.
    Rgba at(int x, int y) const;
    Rgba at(engine::Vec2 topLeft) const {
        return at(static_cast<int>(topLeft.x), static_cast<int>(topLeft.y));
    }
};

/// A PNG of one orange pixel, for icons and pictures a test serves.
inline const std::string kOnePixelPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00"
    "\x00\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63"
    "\xf8\xdf\xc0\xf0\x1f\x00\x06\x80\x02\x7f\x10\x4c\x1b\xe1\x00\x00\x00\x00\x49\x45\x4e\x44"
    "\xae\x42\x60\x82",
    70);

/// A WAV file's bytes: 16-bit samples, interleaved when there are two channels or more.
std::string wavBytes(int rate, int channels, const std::vector<int16_t>& samples);

/// Reads a PNG file; an empty image, with the reason in `error`, when it cannot.
Image readPng(const std::string& path, std::string* error = nullptr);

}  // namespace testkit
