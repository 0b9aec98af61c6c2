#pragma once

#include <string_view>

namespace Platform::Toolkit {
class Text;
}

namespace Kelvo::Framework::UI {

// Gives a label hung from the top of a scroll area the height its wrapped text needs at
// its current width, so the scroll area can show all of it. The font is not at hand
// here: each character counts at least as wide as the desktop's font (DejaVu Sans)
// draws it in the scripts the catalog's texts use, so the height errs on the tall side.
class LabelFit {
public:
    static constexpr float SPACE_EM = 0.32f;
    static constexpr float NARROW_EM = 0.70f;  // ASCII but for the wide letters and signs below
    static constexpr const char* WIDE_ASCII = "#%&+<=>@DGHMNOQUW^mw~";
    static constexpr float WIDE_EM = 1.0f;
    static constexpr float OTHER_EM = 1.2f;  // every character beyond ASCII
    static constexpr float BOLD_FACTOR = 1.15f;
    static constexpr float LINE_EM = 1.2f;

    [[nodiscard]] static float WidthOf(std::string_view text, int fontSize);
    [[nodiscard]] static float HeightOf(const Platform::Toolkit::Text& label, float width);
    static void FitHeight(Platform::Toolkit::Text& label);
};

}  // namespace Kelvo::Framework::UI
