#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Service {

// Caseless keys, the Unicode way: full case folding between canonical decomposition and
// composition (NFC), so "Марко", "МАРКО" and "марко" give one key, as do "Straße" and
// "STRASSE", and an accent typed as a letter of its own or combined.
class TextFold {
public:
    // None when the text is not valid UTF-8.
    [[nodiscard]] static std::optional<std::string> Caseless(std::string_view text);
};

}  // namespace Service
