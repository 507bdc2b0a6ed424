// The desktop's file layer: assets read through SDL's RWops, which on a phone read from inside the
// package (a relative path) and on the desktop from the file system.
#pragma once

#include "platform/engine/files.h"

namespace sdl {

class RwFiles : public engine::FileSource {
public:
    /// Where the file system can say so first, a directory, a FIFO or a device is refused without
    /// being opened (an open FIFO with no writer would block the frame).
    engine::FileRead read(const std::string& path, size_t maxBytes) override;
    /// Reads `n` bytes through SDL_RWread, with the same refusals as `read`.
    engine::FileRead readHead(const std::string& path, size_t n) override;
};

}  // namespace sdl
