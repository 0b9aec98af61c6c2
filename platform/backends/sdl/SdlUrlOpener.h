#pragma once

#include "platform/input/UrlOpener.h"

namespace Platform {

// The desktop's own handler for an address (its browser), through SDL_OpenURL.
class SdlUrlOpener : public UrlOpener {
public:
    [[nodiscard]] std::string Open(const std::string& url) override;
};

}  // namespace Platform
