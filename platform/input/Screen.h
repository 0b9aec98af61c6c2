#pragma once

namespace Platform {

class Engine;

// The size of the app's screen (or window) in pixels, as the display backend reports it.
class Screen {
public:
    explicit Screen(Engine& /*engine*/) {}
    [[nodiscard]] static Screen& Of(Engine& engine);

    [[nodiscard]] int width() const noexcept { return _width; }
    [[nodiscard]] int height() const noexcept { return _height; }
    // Sizes below one pixel are taken as one.
    void SetSize(int width, int height) noexcept;

private:
    int _width = 1280;
    int _height = 720;
};

}  // namespace Platform
