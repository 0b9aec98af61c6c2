/*
 * Joins a font set with a renderer that draws into memory, and passes each draw list on to it.
 */
#include "platform/backends/sdl/SdlSnapshot.h"

namespace Platform {

std::unique_ptr<SdlSnapshot> SdlSnapshot::Create(Log& log, int width, int height, std::string& error) {
    // Made on the heap first, as the renderer's text painter keeps a reference to the fonts inside
    // it.
    std::unique_ptr<SdlSnapshot> snapshot(new SdlSnapshot(log));
    snapshot->_renderer = SdlPictureRenderer::Create(width, height, snapshot->_fonts, error);
    if (!snapshot->_renderer) return nullptr;
    return snapshot;
}

Texture2D SdlSnapshot::Take(const DrawList& list) { return _renderer->Render(list); }

}  // namespace Platform
