#include "platform/backends/sdl/SdlSnapshot.h"

#include "platform/render/SceneDrawing.h"

namespace Platform {

std::unique_ptr<SdlSnapshot> SdlSnapshot::Create(Log& log, int width, int height, std::string& error) {
    std::unique_ptr<SdlSnapshot> snapshot(new SdlSnapshot(log));
    snapshot->_renderer = SdlPictureRenderer::Create(width, height, snapshot->_fonts, error);
    if (!snapshot->_renderer) return nullptr;
    return snapshot;
}

Toolkit::Texture2D SdlSnapshot::Take(Engine& engine) { return _renderer->Render(DrawScene(engine)); }

}  // namespace Platform
