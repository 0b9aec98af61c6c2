#include "service/text/TextCase.h"

namespace Service {

namespace {

// Latin-1 letters are U+00C0 to U+00FE as the two bytes C3 80..C3 BE; the upper-case
// ones are 80..9E and their lower-case forms 0x20 higher, except × (97) and ÷ (B7),
// and ß (9F), which has no single upper-case form.
bool IsLatin1Upper(unsigned char second) { return second >= 0x80 && second <= 0x9E && second != 0x97; }
bool IsLatin1Lower(unsigned char second) { return second >= 0xA0 && second <= 0xBE && second != 0xB7; }

template <class Fn>
std::string MapLetters(std::string_view text, Fn map) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto& c = reinterpret_cast<unsigned char&>(out[i]);
        if (c == 0xC3 && i + 1 < out.size()) {
            map(reinterpret_cast<unsigned char&>(out[i + 1]), true);
            ++i;
        } else if (c < 0x80) {
            map(c, false);
        }
    }
    return out;
}

}  // namespace

std::string TextCase::ToLower(std::string_view text) {
    return MapLetters(text, [](unsigned char& c, bool latin1) {
        if (latin1 ? IsLatin1Upper(c) : (c >= 'A' && c <= 'Z')) c = static_cast<unsigned char>(c + 0x20);
    });
}

std::string TextCase::ToUpper(std::string_view text) {
    return MapLetters(text, [](unsigned char& c, bool latin1) {
        if (latin1 ? IsLatin1Lower(c) : (c >= 'a' && c <= 'z')) c = static_cast<unsigned char>(c - 0x20);
    });
}

std::string TextCase::Title(std::string_view text) {
    std::string title = ToLower(text);
    bool wordStart = true;
    for (std::size_t i = 0; i < title.size(); ++i) {
        const auto c = static_cast<unsigned char>(title[i]);
        if (c == ' ' || c == '-') {
            wordStart = true;
            continue;
        }
        // A continuation byte belongs to the letter before it.
        if ((c & 0xC0) == 0x80) continue;
        if (wordStart) {
            const std::size_t length = c == 0xC3 ? 2 : 1;
            title.replace(i, length, ToUpper(title.substr(i, length)));
        }
        wordStart = false;
    }
    return title;
}

}  // namespace Service
