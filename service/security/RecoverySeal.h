#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Service {

// Encrypts what the recovery keeps (each list's choices, the answer's hash) with a key
// of its own, kept beside the database but never in it: a copied database then yields
// neither the candidates nor a hash to try them on. XChaCha20-Poly1305 with a random
// nonce; what a text is for is bound in, so a sealed choice cannot pass for a hash.
class RecoverySeal {
public:
    static constexpr std::string_view CHOICE = "recovery choice";
    static constexpr std::string_view ANSWER_HASH = "recovery answer hash";

    // `key`: the secret of the key file (any length; it is hashed to the cipher's key).
    explicit RecoverySeal(std::string_view key);

    [[nodiscard]] std::string Seal(std::string_view purpose, std::string_view text) const;
    // The text that Seal sealed; a text stored before sealing comes back as it is. None
    // when it was sealed with another key or for another purpose, or was altered.
    [[nodiscard]] std::optional<std::string> Open(std::string_view purpose, std::string_view stored) const;
    [[nodiscard]] static bool IsSealed(std::string_view stored);

private:
    std::string _key;
};

}  // namespace Service
