#pragma once

#include "platform/backends/sdl/SdlFonts.h"
#include "platform/backends/sdl/SdlPictureRenderer.h"
#include "platform/graphics/DrawList.h"
#include "platform/graphics/Texture2D.h"

#include <memory>
#include <string>

namespace Platform {

// Pictures of draw lists (what an engine's scenes show), `width` x `height` pixels,
// drawn with SDL's software renderer: no display needed.
class SdlSnapshot {
public:
    // None, with the reason in `error`, when SDL cannot draw.
    [[nodiscard]] static std::unique_ptr<SdlSnapshot> Create(Log& log, int width, int height, std::string& error);

    [[nodiscard]] Texture2D Take(const DrawList& list);

private:
    explicit SdlSnapshot(Log& log) : _fonts(SdlFonts::DefaultPath(), log) {}

    SdlFonts _fonts;
    std::unique_ptr<SdlPictureRenderer> _renderer;
};

}  // namespace Platform
