#pragma once

#include <string>
#include <string_view>

namespace Service {

// Letter case over UTF-8 text for the letters of ASCII and Latin-1 (enough for the
// names children type in Spanish, English and French); other characters pass as they are.
class TextCase {
public:
    [[nodiscard]] static std::string ToLower(std::string_view text);
    [[nodiscard]] static std::string ToUpper(std::string_view text);
    // Every word with its first letter in upper case and the others in lower case: one
    // way of writing for every recovery choice, whatever case it was typed in.
    [[nodiscard]] static std::string Title(std::string_view text);
};

}  // namespace Service
