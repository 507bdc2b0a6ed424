#include "platform/sdl/png_file.h"

#include <SDL_image.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>

namespace sdl {

bool writePngAtomically(SDL_Surface* surface, const std::string& path, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!surface) return fail("nothing to write");
    static std::atomic<unsigned> counter{0};
    // Same folder, so the rename never crosses file systems; pid and counter keep two writers
    // of one name apart.
    std::string tmp =
        path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    if (IMG_SavePNG(surface, tmp.c_str()) != 0) {
        std::string why = IMG_GetError();
        std::remove(tmp.c_str());
        return fail(why);
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::remove(tmp.c_str());
        return fail(ec.message());
    }
    return true;
}

}  // namespace sdl
