#pragma once

#include "platform/graphics/TextAnchor.h"
#include "platform/toolkit/Graphic.h"

#include <string>

namespace Platform::Toolkit {

// A text label. The text is kept as given, colour markup such as <color=cyan>...</color>
// included; the renderer interprets the markup.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 24;
    TextAnchor alignment = TextAnchor::MiddleCenter;

    Text() { color = Color{0.196f, 0.196f, 0.196f, 1.0f}; }
};

}  // namespace Platform::Toolkit
