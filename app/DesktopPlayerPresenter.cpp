/*
 * Remembers the last accepted draw list and viewport, and refuses a frame that would only repeat
 * them.
 */
#include "app/DesktopPlayerPresenter.h"

using namespace Platform;

namespace {

bool SameViewport(const Viewport& a, const Viewport& b) {
    return a.screenSize == b.screenSize && a.pixelWidth == b.pixelWidth && a.pixelHeight == b.pixelHeight &&
           a.scale == b.scale && a.origin == b.origin;
}

}  // namespace

bool DesktopPlayerPresenter::Take(DrawList list, const Viewport& viewport, bool windowLostPicture) {
    // The list comparison comes last, so it runs only when nothing else forces a draw.
    if (_any && !windowLostPicture && SameViewport(viewport, _at) && list == _shown) return false;
    _shown = std::move(list);
    _at = viewport;
    _any = true;
    return true;
}
