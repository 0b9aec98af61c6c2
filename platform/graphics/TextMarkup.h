#pragma once

#include "platform/graphics/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// A stretch of a label's text in one style.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextRun&) const = default;
};

// The rich-text markup of text labels: <color=NAME> or <color=#RRGGBB[AA]> ... </color>,
// <b> ... </b>, <i> ... </i>, nested. A tag it does not know, or a closing tag with
// nothing open, is shown as written, as is a '<' that starts no tag.
class TextMarkup {
public:
    [[nodiscard]] static std::vector<TextRun> Parse(std::string_view text, Color base);
    // A colour name (red, cyan, ...) or #RRGGBB / #RRGGBBAA.
    [[nodiscard]] static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace Platform
