#pragma once

#include "platform/graphics/TextAnchor.h"
#include "platform/graphics/TextMarkup.h"
#include "platform/math/Vector2.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// One piece of a laid-out label: a stretch of one run on one line, placed from the
// top-left corner of the label's box (pixels, y down).
struct TextPiece {
    std::size_t run = 0;
    std::string text;
    Vector2 at;
    float width = 0.0f;
    bool operator==(const TextPiece&) const = default;
};

// Lines of a label: broken at '\n' and, when wrapping, at spaces so that each line fits
// the box's width (a word wider than the box stands alone and overflows); then aligned
// in the box as the label's anchor says. Spaces at a break are dropped.
class TextLayout {
public:
    // The width of `text` in the style of `run`, in pixels.
    using Measure = std::function<float(const TextRun& run, std::string_view text)>;

    [[nodiscard]] static std::vector<TextPiece> Lay(const std::vector<TextRun>& runs, const Measure& measure,
                                                    float lineHeight, Vector2 box, TextAnchor alignment, bool wrap);
};

}  // namespace Platform
