// PNG in and out for the painter: decoding sprite files from their bytes with libpng, and writing
// frames. A frame is written fast, with zlib's fastest level on bands of rows at once (libpng
// compresses one stream on one thread, several times slower than a screenshot may take), and so
// that a reader never sees half a file: it goes to a temporary file in the same folder, which
// then replaces the target in one rename.
#pragma once

#include <string>
#include <vector>

#include "platform/painter/band_pool.h"
#include "platform/painter/types.h"

namespace painter {

/// Decodes PNG bytes into `out` (straight alpha); false with the reason in `error`.
bool decodePng(const std::string& bytes, Image& out, std::string* error);

/// Encodes `image` as PNG, fast: bands of rows are compressed on their own (on `pool`'s threads
/// when given) and joined into one stream; opaque images are written without their alpha.
bool encodePng(const Image& image, std::vector<unsigned char>& out, std::string* error,
               BandPool* pool = nullptr);

/// Writes `image` to `path` atomically; on any failure, a full disk included, returns false with
/// the reason in `error` and leaves the old file as it was.
bool writePngAtomically(const Image& image, const std::string& path, std::string* error,
                        BandPool* pool = nullptr);

}  // namespace painter
