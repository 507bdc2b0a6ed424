#include "platform/sdl/png_file.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/engine/settings.h"

namespace sdl {

namespace {

// SDL_image's encoder ignores the results of its writes and of the final close, so a full disk
// would pass for success and leave a truncated picture behind. Encoding into memory first and
// writing with checked writes and an fsync keeps every failure visible.
struct Growing {
    std::vector<unsigned char> bytes;
    bool failed = false;
};

size_t growWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* g = static_cast<Growing*>(rw->hidden.unknown.data1);
    size_t n = size * count;
    try {
        const auto* p = static_cast<const unsigned char*>(data);
        g->bytes.insert(g->bytes.end(), p, p + n);
    } catch (const std::bad_alloc&) {
        g->failed = true;
        return 0;
    }
    return count;
}

Sint64 growSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<Growing*>(rw->hidden.unknown.data1)->bytes.size());
}

// The encoder only appends; seeking is refused so that a change of that shows up as a failure.
Sint64 growSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return growSize(rw);
    return SDL_SetError("seeking is not supported");
}

size_t growRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

int growClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

bool writePngAtomically(SDL_Surface* surface, const std::string& path, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!surface) return fail("nothing to write");
    Growing png;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return fail(SDL_GetError());
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &png;
    rw->size = growSize;
    rw->seek = growSeek;
    rw->read = growRead;
    rw->write = growWrite;
    rw->close = growClose;
    int encoded = IMG_SavePNG_RW(surface, rw, /*freedst=*/1);
    if (encoded != 0) return fail(IMG_GetError());
    if (png.failed || png.bytes.empty()) return fail("out of memory while encoding");
    // A temporary file in the same folder, then one rename: a reader never sees half a file.
    if (!engine::writeFileAtomically(path, png.bytes.data(), png.bytes.size()))
        return fail(std::strerror(errno));
    return true;
}

}  // namespace sdl
