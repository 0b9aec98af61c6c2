#include "platform/backends/sdl/SdlWindow.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace Platform {

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Without XDG_RUNTIME_DIR no Wayland compositor can be found, unless WAYLAND_DISPLAY
// names its socket by its full path or WAYLAND_SOCKET hands one over; trying anyway,
// libwayland prints "error: XDG_RUNTIME_DIR is invalid or not set" on the console.
bool WaylandReachable() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return IsSet("XDG_RUNTIME_DIR") || IsSet("WAYLAND_SOCKET") || (display != nullptr && display[0] == '/');
}

// SDL's own order of video drivers, without Wayland where it cannot connect; nothing
// changes when SDL_VIDEODRIVER chooses.
void LeaveOutUnreachableWayland() {
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr || WaylandReachable()) return;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view name = SDL_GetVideoDriver(i);
        if (name == "wayland") continue;
        if (!drivers.empty()) drivers += ',';
        drivers += name;
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_DEFAULT);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height, std::string& whyNot) {
    // Touches arrive as touches; mouse events made up from them would tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    LeaveOutUnreachableWayland();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
        whyNot = "no display found";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        whyNot = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Without a display (offscreen, as asked for) a GPU renderer would be emulated on
    // every core: the software one is the honest choice there, drawing straight into the
    // window's memory rather than through an emulated GPU's texture.
    const bool offscreen = driver == "offscreen" || driver == "dummy";
    if (offscreen) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = offscreen ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        whyNot = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_StopTextInput();  // on only while an input field has the keyboard
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer) : _window(window), _renderer(renderer) {}

SdlWindow::~SdlWindow() {
    SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlWindow::rendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(_renderer, &info) == 0 && info.name != nullptr ? info.name : "unknown";
}

Viewport SdlWindow::ViewportFor(Vector2 screenSize) const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return Viewport::Fit(screenSize, w, h);
}

Vector2 SdlWindow::pixelsPerPoint() const {
    int pw = 0;
    int ph = 0;
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_renderer, &pw, &ph);
    SDL_GetWindowSize(_window, &w, &h);
    if (w <= 0 || h <= 0) return {1.0f, 1.0f};
    return {static_cast<float>(pw) / static_cast<float>(w), static_cast<float>(ph) / static_cast<float>(h)};
}

void SdlWindow::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::Present() { SDL_RenderPresent(_renderer); }

}  // namespace Platform
