#pragma once

#include <cstdint>
#include <filesystem>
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
    // BLAKE2b-256 of the text keyed with `key`: without the key, a stored digest of
    // something typed cannot be matched against guesses of what was typed.
    [[nodiscard]] static std::string KeyedDigest(std::string_view key, std::string_view text);
    // A positive 63-bit number.
    [[nodiscard]] static std::int64_t RandomId();
    // The secret key kept in `file`, made (0600) when there is none. Throws
    // std::runtime_error when it can be neither read nor written.
    [[nodiscard]] static std::string KeyFrom(const std::filesystem::path& file);
};

}  // namespace Service
