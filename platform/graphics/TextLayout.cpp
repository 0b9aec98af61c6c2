/*
 * Breaks styled runs into lines and places each piece in a box. The runs are first cut into words,
 * spaces and breaks; these fill lines greedily, with widths from the caller's measure function.
 * Alignment comes last, because the vertical offset needs the number of lines and the horizontal
 * one each line's trimmed width. Until then a piece's position holds only its offset within its
 * line.
 */
#include "platform/graphics/TextLayout.h"

namespace Platform {

namespace {

// `text` points into the run's string, so the runs must outlive the tokens.
struct Token {
    std::size_t run;
    std::string_view text;
    enum Kind { Word, Space, Break } kind;
};

std::vector<Token> Tokens(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::string_view text = runs[r].text;
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '\n') {
                tokens.push_back({r, text.substr(i, 1), Token::Break});
                ++i;
                continue;
            }
            // A token is all spaces or has none, and never crosses a run: "a  b" gives a word, one
            // two-space token and a word.
            const bool space = text[i] == ' ';
            std::size_t end = i;
            while (end < text.size() && text[end] != '\n' && (text[end] == ' ') == space) ++end;
            tokens.push_back({r, text.substr(i, end - i), space ? Token::Space : Token::Word});
            i = end;
        }
    }
    return tokens;
}

struct Line {
    std::vector<TextPiece> pieces;
    float width = 0.0f;
    bool wrapped = false;  // begun by a break to fit, not by '\n'

    // Text of the same run joins the last piece, so a line holds one piece per stretch of a run,
    // not one per word. A new piece starts at the line's width so far.
    void Add(std::size_t run, std::string_view text, float width_) {
        if (!pieces.empty() && pieces.back().run == run) {
            pieces.back().text += text;
            pieces.back().width += width_;
        } else {
            pieces.push_back({run, std::string(text), {width, 0.0f}, width_});
        }
        width += width_;
    }
    // Spaces left at the end of a line take no room.
    void TrimEnd(const std::vector<TextRun>& runs, const TextLayout::Measure& measure) {
        while (!pieces.empty()) {
            TextPiece& last = pieces.back();
            const auto keep = last.text.find_last_not_of(' ');
            // A piece of nothing but spaces goes entirely, and the loop then looks at the one
            // before it, as trailing spaces can span several runs.
            if (keep == std::string::npos) {
                width -= last.width;
                pieces.pop_back();
                continue;
            }
            if (keep + 1 < last.text.size()) {
                last.text.erase(keep + 1);
                // Measured again as a whole, since the piece's width was a sum over its tokens.
                const float trimmed = measure(runs[last.run], last.text);
                width -= last.width - trimmed;
                last.width = trimmed;
            }
            break;
        }
    }
};

}  // namespace

std::vector<TextPiece> TextLayout::Lay(const std::vector<TextRun>& runs, const Measure& measure, float lineHeight,
                                       Vector2 box, TextAnchor alignment, bool wrap) {
    std::vector<Line> lines(1);
    for (const Token& token : Tokens(runs)) {
        if (token.kind == Token::Break) {
            lines.back().TrimEnd(runs, measure);
            lines.emplace_back();
            continue;
        }
        const float width = measure(runs[token.run], token.text);
        Line& line = lines.back();
        if (token.kind == Token::Space) {
            // Spaces that open a wrapped line belong to the break and are dropped; those after
            // '\n' or at the start of the text stay as indentation.
            if (!(line.wrapped && line.pieces.empty())) line.Add(token.run, token.text, width);
            continue;
        }
        // In a box 100 wide, a 40 word, a 10 space and a 60 word make 110, so the last word moves
        // down and the first line is trimmed to 40. An empty line takes a word of any width.
        if (wrap && !line.pieces.empty() && line.width + width > box.x) {
            line.TrimEnd(runs, measure);
            // A line of spaces alone is empty once trimmed, and the word takes it over instead of
            // leaving a blank line. Adding a line can invalidate `line`, hence lines.back() below.
            if (!line.pieces.empty()) lines.emplace_back().wrapped = true;
        }
        lines.back().Add(token.run, token.text, width);
    }
    lines.back().TrimEnd(runs, measure);

    const bool left = alignment == TextAnchor::UpperLeft || alignment == TextAnchor::MiddleLeft;
    const float total = lineHeight * static_cast<float>(lines.size());
    float top = 0.0f;
    if (alignment == TextAnchor::MiddleLeft || alignment == TextAnchor::MiddleCenter) top = (box.y - total) * 0.5f;
    if (alignment == TextAnchor::LowerCenter) top = box.y - total;

    std::vector<TextPiece> out;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        // Goes negative for a line wider than the box: 140 in 100 starts at -20 and overflows
        // evenly on both sides.
        const float start = left ? 0.0f : (box.x - lines[l].width) * 0.5f;
        for (TextPiece piece : lines[l].pieces) {
            piece.at = {start + piece.at.x, top + lineHeight * static_cast<float>(l)};
            out.push_back(std::move(piece));
        }
    }
    return out;
}

}  // namespace Platform
