#pragma once

#include "platform/graphics/Texture2D.h"
#include "platform/toolkit/Graphic.h"

#include <memory>
#include <string>

namespace Platform::Toolkit {

// An image control: a sprite from the resource folder, named by its resource path, or a
// texture in memory; the texture wins when both are set. The colour tints it.
class Image : public Graphic {
public:
    std::string sprite;
    std::shared_ptr<const Texture2D> texture;
};

}  // namespace Platform::Toolkit
