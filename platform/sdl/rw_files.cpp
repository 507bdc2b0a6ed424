#include "platform/sdl/rw_files.h"

#include <SDL.h>
#include <sys/stat.h>

namespace sdl {

namespace {

engine::FileRead refused(engine::FileRead::Status status, std::string reason) {
    engine::FileRead r;
    r.status = status;
    r.reason = std::move(reason);
    return r;
}

// Opens `path` for reading, or leaves `refusal` saying why not (and returns null).
SDL_RWops* openRw(const std::string& path, engine::FileRead& refusal) {
    using Status = engine::FileRead::Status;
    // A path the file system does not know may still be inside the package, so only what it
    // does know and is not a regular file is refused here.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        refusal = refused(Status::NotAFile,
                          S_ISDIR(st.st_mode) ? "is a directory" : "is not a regular file");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) refusal = refused(Status::Missing, std::string("is missing (") + SDL_GetError() + ")");
    return rw;
}

}  // namespace

engine::FileRead RwFiles::readHead(const std::string& path, size_t n) {
    engine::FileRead r;
    SDL_RWops* rw = openRw(path, r);
    if (!rw) return r;
    r.bytes.resize(n);
    size_t got = 0;
    while (got < n) {
        size_t k = SDL_RWread(rw, r.bytes.data() + got, 1, n - got);
        if (k == 0) break;
        got += k;
    }
    SDL_RWclose(rw);
    r.bytes.resize(got);
    r.status = engine::FileRead::Status::Ok;
    return r;
}

engine::FileRead RwFiles::read(const std::string& path, size_t maxBytes) {
    using Status = engine::FileRead::Status;
    engine::FileRead r;
    SDL_RWops* rw = openRw(path, r);
    if (!rw) return r;
    const std::string tooLarge = "is over " + std::to_string(maxBytes) + " bytes";
    Sint64 size = SDL_RWsize(rw);
    if (size > 0 && static_cast<unsigned long long>(size) > maxBytes) {
        SDL_RWclose(rw);
        return refused(Status::TooLarge, tooLarge);
    }
    if (size > 0) r.bytes.reserve(static_cast<size_t>(size));
    char buffer[65536];
    for (;;) {
        size_t n = SDL_RWread(rw, buffer, 1, sizeof buffer);
        if (n == 0) break;
        // The cap holds for what is read, whatever the size said.
        if (r.bytes.size() + n > maxBytes) {
            SDL_RWclose(rw);
            return refused(Status::TooLarge, tooLarge);
        }
        r.bytes.append(buffer, n);
    }
    SDL_RWclose(rw);
    r.status = Status::Ok;
    return r;
}

}  // namespace sdl
