#include "platform/backends/sdl/AlsaQuiet.h"

#include <dlfcn.h>

namespace Platform {

namespace {

// ALSA's error handler type, declared here so that the app needs no ALSA headers.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void Silent(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/, const char* /*fmt*/, ...) {}

}  // namespace

void QuietAlsaErrors() {
    // The library SDL opens itself: dlopen hands out the same one, so its handler is SDL's too.
    static void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (alsa == nullptr) return;
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(Silent);
}

}  // namespace Platform
