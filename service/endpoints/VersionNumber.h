#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace Service {

// A dotted version ("1.2.10"), compared part by part as numbers, missing parts as 0.
class VersionNumber {
public:
    // None unless the text is decimal numbers joined by single dots.
    [[nodiscard]] static std::optional<VersionNumber> Parse(std::string_view text);

    [[nodiscard]] bool IsNewerThan(const VersionNumber& other) const;

private:
    std::vector<long> _parts;
};

}  // namespace Service
