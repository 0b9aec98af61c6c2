#pragma once

#include <string>
#include <string_view>

namespace Service {

enum class LetterCase { Lower, Upper, Mixed };

// Letter case over UTF-8 text for the letters of ASCII and Latin-1 (enough for the
// names children type in Spanish, English and French); other characters pass as they are.
class TextCase {
public:
    // Lower when the text has letters and none upper case, Upper the other way round.
    [[nodiscard]] static LetterCase CaseOf(std::string_view text);
    [[nodiscard]] static std::string ToLower(std::string_view text);
    [[nodiscard]] static std::string ToUpper(std::string_view text);
    // The text written in `letterCase`; Mixed leaves it as it is.
    [[nodiscard]] static std::string InCase(std::string_view text, LetterCase letterCase);
};

}  // namespace Service
