// Writes a surface as a PNG so that a reader never sees half a file: the image goes to a
// temporary file in the same folder, which then replaces the target in one rename.
#pragma once

#include <SDL.h>

#include <string>

namespace sdl {

/// Writes `surface` to `path` atomically; on any failure, a full disk included, returns false with
/// the reason in `error` and leaves the old file as it was.
bool writePngAtomically(SDL_Surface* surface, const std::string& path, std::string* error);

}  // namespace sdl
