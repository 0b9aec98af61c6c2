/*
 * Hands an address to SDL and returns an empty string on success, otherwise a reason that is never
 * empty.
 */
#include "platform/backends/sdl/SdlUrlOpener.h"

#include <SDL.h>

namespace Platform {

std::string SdlUrlOpener::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return {};
    const char* reason = SDL_GetError();
    return reason != nullptr && *reason != '\0' ? reason : "SDL_OpenURL failed";
}

}  // namespace Platform
