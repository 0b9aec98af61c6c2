#pragma once

#include "platform/graphics/Viewport.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace Platform {

// The app's window and its renderer (the GPU's, in step with the screen, when there is
// one; SDL's software one otherwise), resizable and sharp on high-density screens. SDL falls back on its
// offscreen driver when it finds no display; unless that driver was asked for by
// SDL_VIDEODRIVER, that counts as no display. Wayland is not tried where no compositor
// can be found, so the lookup prints nothing of its own.
class SdlWindow {
public:
    // None, with the reason in `whyNot`, when there is no display or no window can be made.
    [[nodiscard]] static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height,
                                                         std::string& whyNot);
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    [[nodiscard]] SDL_Renderer* renderer() const noexcept { return _renderer; }
    [[nodiscard]] std::string rendererName() const;
    // Where a screen of `screenSize` units shows in the window's pixels now.
    [[nodiscard]] Viewport ViewportFor(Vector2 screenSize) const;
    // Window coordinates are points; the drawable may have more pixels than that.
    [[nodiscard]] Vector2 pixelsPerPoint() const;
    void ToggleFullscreen();
    void Present();

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer);

    SDL_Window* _window;
    SDL_Renderer* _renderer;
};

}  // namespace Platform
