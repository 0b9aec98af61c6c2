/*
 * Estimates how tall a label must be for its wrapped text and resizes it to that. FitHeight takes
 * the label's resolved width, HeightOf lays the text out at that width, and WidthOf supplies the
 * width of each piece. Nothing is kept between calls.
 */
#include "catalog/LabelFit.h"

#include "platform/engine/GameObject.h"
#include "platform/graphics/TextLayout.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/Text.h"

namespace Kelvo::Framework::UI {

// At size 20, "Hi ñ" is 1.0 + 0.70 + 0.32 + 1.2 = 3.22 ems, so 64.4.
float LabelFit::WidthOf(std::string_view text, int fontSize) {
    float ems = 0.0f;
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the range tests
        // below.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) continue;  // the rest of a character already counted
        if (byte == ' ')
            ems += SPACE_EM;
        else if (byte >= 0x80)
            ems += OTHER_EM;
        else if (byte < 0x20 || std::string_view(WIDE_ASCII).find(c) != std::string_view::npos)
            ems += WIDE_EM;
        else
            ems += NARROW_EM;
    }
    return ems * static_cast<float>(fontSize);
}

float LabelFit::HeightOf(const Platform::Toolkit::Text& label, float width) {
    if (label.text.empty()) return 0.0f;
    const float em = static_cast<float>(label.fontSize);
    const auto measure = [&label](const Platform::TextRun& run, std::string_view piece) {
        return WidthOf(piece, label.fontSize) * (run.bold ? BOLD_FACTOR : 1.0f);
    };
    const float lineHeight = LINE_EM * em;
    const auto pieces = Platform::TextLayout::Lay(Platform::TextMarkup::Parse(label.text, label.color), measure,
                                                  lineHeight, {width, 0.0f}, Platform::TextAnchor::UpperLeft, true);
    float bottom = 0.0f;
    for (const auto& piece : pieces) bottom = std::max(bottom, piece.at.y + lineHeight);
    return bottom;
}

void LabelFit::FitHeight(Platform::Toolkit::Text& label) {
    auto* rect = label.gameObject().GetComponent<Platform::Toolkit::RectTransform>();
    if (rect == nullptr) return;
    const float width = Platform::Toolkit::Resolve(label.gameObject()).local.width();
    // The top edge stays and the bottom moves: a top of -10 and a height of 48 give a bottom of
    // -58.
    rect->offsetMin.y = rect->offsetMax.y - HeightOf(label, width);
}

}  // namespace Kelvo::Framework::UI
