#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Service {

// Small cryptographic helpers over libsodium.
class Secrets {
public:
    // Compares in time that depends only on the lengths.
    [[nodiscard]] static bool Equal(std::string_view a, std::string_view b);
    // `bytes` random bytes as lowercase hexadecimal.
    [[nodiscard]] static std::string RandomHex(std::size_t bytes);
    // Uniform in [0, upperBound).
    [[nodiscard]] static std::uint32_t RandomBelow(std::uint32_t upperBound);
    // BLAKE2b-256 of the text, as lowercase hexadecimal.
    [[nodiscard]] static std::string Digest(std::string_view text);
};

}  // namespace Service
