/*
 * Passes web addresses on to SDL, whose zero return means success.
 */
#include "platform/sdl/url_opener.h"

#include <SDL.h>

namespace sdl {

bool UrlOpener::open(const std::string& address) {
    return services::isWebAddress(address) && SDL_OpenURL(address.c_str()) == 0;
}

}  // namespace sdl
