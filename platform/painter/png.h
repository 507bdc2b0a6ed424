// PNG in and out for the painter: decoding sprite files from their bytes, and writing a frame so
// that a reader never sees half a file (the image goes to a temporary file in the same folder,
// which then replaces the target in one rename).
#pragma once

#include <string>
#include <vector>

#include "platform/painter/types.h"

namespace painter {

/// Decodes PNG bytes into `out` (straight alpha); false with the reason in `error`.
bool decodePng(const std::string& bytes, Image& out, std::string* error);

/// Encodes `image` as PNG; opaque images are written without their alpha channel.
bool encodePng(const Image& image, std::vector<unsigned char>& out, std::string* error);

/// Writes `image` to `path` atomically; on any failure, a full disk included, returns false with
/// the reason in `error` and leaves the old file as it was.
bool writePngAtomically(const Image& image, const std::string& path, std::string* error);

}  // namespace painter
