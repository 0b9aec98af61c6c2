#pragma once

#include "platform/graphics/DrawList.h"
#include "platform/graphics/Viewport.h"

// Decides whether a frame is drawn into the window: only when it shows something other
// than what the window shows already (another draw list, or the same one placed
// otherwise), or when the window lost its picture (uncovered, resized).
class DesktopPlayerPresenter {
public:
    // True when `list` at `viewport` is to be drawn now; it is then what the window shows.
    bool Take(Platform::DrawList list, const Platform::Viewport& viewport, bool windowLostPicture);
    [[nodiscard]] const Platform::DrawList& shown() const noexcept { return _shown; }

private:
    Platform::DrawList _shown;
    Platform::Viewport _at;
    bool _any = false;
};
