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
    /// SDL reads the desktop's assets from the file system, which lists them; SDL cannot list
    /// inside a phone's package, so there a folder lists nothing (until the package carries an
    /// index of its files).
    std::vector<std::string> list(const std::string& dir) override {
        return engine::listLocalFiles(dir);
    }
};

}  // namespace sdl
