/*
 * Turns marked-up text into runs of one style each. Parse scans once, keeping a stack of styles
 * whose top applies to the text being gathered; a recognised tag first flushes that text, then
 * pushes or pops. Tags it cannot use fall through as ordinary characters. ParseColor serves the
 * colour tag and decides whether it counts as a tag at all.
 */
#include "platform/graphics/TextMarkup.h"

#include <array>
#include <charconv>
#include <utility>

namespace Platform {

namespace {

struct Style {
    Color color;
    bool bold = false;
    bool italic = false;
};

constexpr std::array<std::pair<std::string_view, Color>, 14> NAMED{{
    {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
    {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
    {"brown", {0.647f, 0.165f, 0.165f, 1.0f}},
    {"cyan", {0.0f, 1.0f, 1.0f, 1.0f}},
    {"darkblue", {0.0f, 0.0f, 0.627f, 1.0f}},
    {"green", {0.0f, 0.502f, 0.0f, 1.0f}},
    {"grey", {0.502f, 0.502f, 0.502f, 1.0f}},
    {"gray", {0.502f, 0.502f, 0.502f, 1.0f}},
    {"lime", {0.0f, 1.0f, 0.0f, 1.0f}},
    {"magenta", {1.0f, 0.0f, 1.0f, 1.0f}},
    {"orange", {1.0f, 0.647f, 0.0f, 1.0f}},
    {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
    {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"yellow", {1.0f, 0.922f, 0.016f, 1.0f}},
}};

}  // namespace

// Names match exactly, in lower case, and are tried before the hex form. "#ff8000" gives 1,
// 128/255 and 0, with alpha left at 1 as there is no fourth pair.
std::optional<Color> TextMarkup::ParseColor(std::string_view value) {
    for (const auto& [name, color] : NAMED)
        if (name == value) return color;
    if (value.size() != 7 && value.size() != 9) return std::nullopt;
    if (value.front() != '#') return std::nullopt;
    std::array<float, 4> channels{1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i * 2 + 1 < value.size(); ++i) {
        unsigned byte = 0;
        const char* first = value.data() + 1 + i * 2;
        const auto [end, ec] = std::from_chars(first, first + 2, byte, 16);
        // Both characters must be hex digits: from_chars stops after the first in "0g", and the
        // end check refuses it.
        if (ec != std::errc() || end != first + 2) return std::nullopt;
        channels[i] = static_cast<float>(byte) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::vector<TextRun> TextMarkup::Parse(std::string_view text, Color base) {
    // Starts with the base style, which no tag closes, so `open` is always one longer than `kinds`
    // and back() is valid.
    std::vector<Style> open{{base}};
    std::vector<char> kinds;  // 'c', 'b' or 'i' per open tag, innermost last
    std::vector<TextRun> runs;
    std::string pending;
    const auto flush = [&] {
        if (pending.empty()) return;
        const Style& s = open.back();
        // Joins neighbours of equal style, so "a<b></b>b" comes out as the single run "ab".
        if (!runs.empty() && runs.back().color == s.color && runs.back().bold == s.bold &&
            runs.back().italic == s.italic) {
            runs.back().text += pending;
        } else {
            runs.push_back({pending, s.color, s.bold, s.italic});
        }
        pending.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        // Stays npos for an ordinary character as well as for a '<' with no '>' after it; both are
        // copied as they are.
        const std::size_t close = text[i] == '<' ? text.find('>', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            pending += text[i++];
            continue;
        }
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        // Copied from the enclosing style, so a nested tag changes one property and keeps the
        // others.
        Style next = open.back();
        char kind = 0;
        if (tag.starts_with("color=")) {
            if (const auto color = ParseColor(tag.substr(6))) {
                next.color = *color;
                kind = 'c';
            }
        } else if (tag == "b") {
            next.bold = true;
            kind = 'b';
        } else if (tag == "i") {
            next.italic = true;
            kind = 'i';
        }
        // Only the innermost open tag can be closed: in "<b><i>x</b>" the "</b>" is shown as text
        // and both styles run on to the end.
        const bool closes =
            !kinds.empty() && ((tag == "/color" && kinds.back() == 'c') || (tag == "/b" && kinds.back() == 'b') ||
                               (tag == "/i" && kinds.back() == 'i'));
        if (kind == 0 && !closes) {
            // Takes only the '<' and scans on from the next character, so in "<<b>x</b>" the first
            // '<' is text and the "<b>" after it still works.
            pending += text[i++];
            continue;
        }
        flush();
        if (closes) {
            open.pop_back();
            kinds.pop_back();
        } else {
            open.push_back(next);
            kinds.push_back(kind);
        }
        i = close + 1;
    }
    flush();
    return runs;
}

}  // namespace Platform
